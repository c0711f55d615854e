/*
 * Fixes a small palette at compile time. The first six colours form three pairs, the second darker
 * in every channel, as 232, 76, 60 against 193, 59, 44.
 */
#pragma once

#include "Engine/Core/Color.h"

/// Named colours.
namespace tavrun::FlatColor {

inline constexpr engine::Color ALIZARIN{232, 76, 60};
inline constexpr engine::Color POME{193, 59, 44};
inline constexpr engine::Color PETER_RIVER{55, 151, 211};
inline constexpr engine::Color BELIZE_HOLE{35, 129, 187};
inline constexpr engine::Color EMERALD{74, 186, 110};
inline constexpr engine::Color NEPHRITIS{33, 175, 96};
inline constexpr engine::Color DARK_GRAY{68, 75, 84};
inline constexpr engine::Color DARK_GREEN{37, 114, 42};

} // namespace tavrun::FlatColor
