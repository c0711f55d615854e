#pragma once

#include "Core/Singleton.h"

#include <string_view>

namespace tavrun {

/// The vendor's event log.
class FabricAnswersInterface final : public Singleton<FabricAnswersInterface> {
public:
    void logEvent(std::string_view name, std::string_view key, int value) const;

    /// Levels are not reported to it.
    void startLevel(std::string_view /*level*/) const {}
    void endLevel(std::string_view /*level*/, int /*score*/) const {}
};

} // namespace tavrun
