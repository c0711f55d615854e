#pragma once

#include "Engine/Animation/Action.h"
#include "Engine/Animation/Ease.h"
#include "Engine/Core/Geometry.h"

#include <functional>
#include <string>
#include <vector>

/// The actions that a node can run:
///
///     using namespace engine::actions;
///     coin->run(sequence({moveBy(0.25f, {0, 50}, Ease::BackOut), delay(0.5f), call([this] { credit(); })}));
///
/// Times are in seconds. A step takes its starting value when it begins and ends exactly on its target; the time that
/// it leaves over goes to the next step.
namespace engine::actions {

using engine::Ease;

[[nodiscard]] Ref<Action> moveTo(float seconds, Vec2 position, Ease ease = Ease::Linear);
[[nodiscard]] Ref<Action> moveBy(float seconds, Vec2 offset, Ease ease = Ease::Linear);
[[nodiscard]] Ref<Action> scaleTo(float seconds, float scale, Ease ease = Ease::Linear);
[[nodiscard]] Ref<Action> scaleTo(float seconds, Vec2 scale, Ease ease = Ease::Linear);
[[nodiscard]] Ref<Action> scaleBy(float seconds, float factor, Ease ease = Ease::Linear);
/// Turns the shorter way round.
[[nodiscard]] Ref<Action> rotateTo(float seconds, float degrees, Ease ease = Ease::Linear);
[[nodiscard]] Ref<Action> rotateBy(float seconds, float degrees, Ease ease = Ease::Linear);
[[nodiscard]] Ref<Action> fadeTo(float seconds, int opacity, Ease ease = Ease::Linear);
[[nodiscard]] Ref<Action> fadeIn(float seconds);
[[nodiscard]] Ref<Action> fadeOut(float seconds);

/// Shows the frames one after another, each for `secondsPerFrame`, on a sprite or an image; names that the atlases lack
/// are left out. It ends on the last frame, and does not go back to the picture it found.
[[nodiscard]] Ref<Action> animateFrames(std::vector<std::string> frameNames, float secondsPerFrame);
/// Fills a `RadialProgress` from one percentage to another.
[[nodiscard]] Ref<Action> progressFromTo(float seconds, float fromPercent, float toPercent);

[[nodiscard]] Ref<Action> delay(float seconds);
[[nodiscard]] Ref<Action> call(std::function<void()> callback);
/// A delay, then a call.
[[nodiscard]] Ref<Action> after(float seconds, std::function<void()> callback);

[[nodiscard]] Ref<Action> sequence(std::vector<Ref<Action>> steps);
/// All at once; over when the longest is.
[[nodiscard]] Ref<Action> parallel(std::vector<Ref<Action>> strands);
[[nodiscard]] Ref<Action> forever(Ref<Action> round);

} // namespace engine::actions
