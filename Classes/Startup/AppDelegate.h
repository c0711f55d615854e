#pragma once

#include "Engine/Runtime/App.h"

namespace tavrun {

/// The game as the engine sees it. Launching fits the stage and the resources to the screen, and shows the splash,
/// which starts everything else.
class AppDelegate final : public engine::App {
public:
    [[nodiscard]] engine::SurfaceFormat surfaceFormat() const override;
    bool onLaunch() override;
    /// These only stop and restart the frame loop: sound, data and the connection are left alone.
    void onEnterBackground() override;
    void onEnterForeground() override;
};

/// The native start hook, which a host calls once it has loaded the library. The app lasts until the next call, or
/// until the process ends.
[[nodiscard]] engine::App& onNativeStart();

} // namespace tavrun
