#pragma once

#include "Engine/Scene/Node.h"
#include "Views/Kit/CustomButtonEvent.h"
#include "Views/Kit/Listening.h"

#include <functional>

namespace engine {
class RadialProgress;
class Widget;
} // namespace engine

namespace tavrun {

/// Drives a button of another view's layout that spends the player's potions: it shows the count on the button, locks
/// the button for a cool-down after each use under a dark sweep, unlocks it with a bounce, and may pulse it to draw
/// the eye. It hears of potion changes from its construction on, whether or not it is ever added to a scene, until it
/// leaves the screen or goes.
class PotionLayer final : public Listening<engine::Node> {
public:
    using Callback = std::function<void(engine::Widget* button, CustomButtonEvent event)>;
    static constexpr float kCoolDownSeconds = 3.0f;

    PotionLayer();

    /// The container holds "usePotionBtn" (with its count "countSpell"), "timeNode" and, to allow the pulse,
    /// "helperText". The callback spends; it may be empty.
    void initialise(engine::Node* container, Callback callback);
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event);
    void onUserPotionUpdate();

    void animateTillNextUse();
    void stopAnimation();
    [[nodiscard]] bool isAnimateSet() const { return pulsing; }
    void toggle(bool show);
    /// Ends a cool-down at once; one that is under way still finishes on the next frame.
    void reset();
    void start() {}
    void stop() {}

    void onEnter() override;
    void update(float seconds) override;

private:
    [[nodiscard]] static int potions();

    Callback onUse;
    engine::Widget* useButton = nullptr;
    engine::RadialProgress* timer = nullptr;
    float elapsed = kCoolDownSeconds;
    engine::Node* container = nullptr;
    engine::Node* hint = nullptr;
    bool pulsing = false;
};

} // namespace tavrun
