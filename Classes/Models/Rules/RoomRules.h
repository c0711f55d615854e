#pragma once

#include "Models/Rules/BoardHelper.h"

#include <memory>

namespace tavrun {

class GameConfig;

/// The rules of that game and room, on an empty board; null for a game type that has none. Only Parcheesi's custom
/// room reads `customRules`.
[[nodiscard]] std::unique_ptr<BoardHelper> makeBoardHelper(const GameConfig& config,
                                                           const DynamicValueMap& customRules = {});

} // namespace tavrun
