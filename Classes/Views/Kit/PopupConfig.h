#pragma once

#include "Engine/Core/Color.h"

namespace tavrun {

/// How a popup stands towards what lies under it.
struct PopupConfig {
    bool swallowTouches = false;
    /// Otherwise every open popup is closed first.
    bool keepOpenPopups = false;
    engine::Color overlayColor = engine::kTransparent;
    bool closeOnOverlayTap = false;
};

/// The configurations in use. An opener also turns `closeOnOverlayTap` off for a stubborn popup.
namespace PopupPolicy {

inline constexpr PopupConfig kDefault{true, true, {0, 0, 0, 150}, true};
inline constexpr PopupConfig kDark{true, true, {0, 0, 0, 190}, true};
inline constexpr PopupConfig kExclusive{true, false, {0, 0, 0, 180}, true};
inline constexpr PopupConfig kSeeThrough{false, true, engine::kTransparent, true};
inline constexpr PopupConfig kInvitation{false, true, engine::kTransparent, false};

} // namespace PopupPolicy
} // namespace tavrun
