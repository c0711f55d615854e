#pragma once

#include "Benchmarks/Figure.h"

namespace bench {

/// The instructions of one call of `work`, after a first call that is not counted. To count them, the program starts
/// itself under callgrind for the figure of that name alone, which arrives here again.
[[nodiscard]] Reading countInstructions(const std::string& figureName, const std::function<void()>& work);

} // namespace bench
