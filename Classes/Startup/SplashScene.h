#pragma once

#include "Engine/Scene/Layer.h"

namespace tavrun {

/// The first thing on screen, at every start and after every full reload. Entering it starts the state machine; half a
/// second later it opens the game page, which waits for the rest of start-up.
class SplashScene final : public engine::Layer {
public:
    SplashScene();

    /// Each call counts as one opening of the app, and expires the cached profile pictures that are due.
    [[nodiscard]] static engine::Ref<engine::Scene> createScene();

    void onEnter() override;
};

} // namespace tavrun
