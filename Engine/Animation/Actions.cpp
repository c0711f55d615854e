/*
 * Builds the ready-made actions, which are started on a node and then advanced by the seconds of
 * each frame. Most are tweens: one function looks at the node at the start and answers a second,
 * which poses the node for a progress. The others run a callback or combine further actions.
 * `advance` answers the time left over, and a sequence or an endless action hands it to what comes
 * next, which keeps a chain from falling behind by part of a frame at each step.
 */
#include "Engine/Animation/Actions.h"

#include "Engine/Core/Time.h"
#include "Engine/Graphics/Picture.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::actions {

namespace {

/// Something that takes a fixed time. `begin` looks at the node and answers the function that poses it for a progress.
template <typename Begin>
class Tween final : public Action {
public:
    Tween(float seconds, Ease ease, Begin begin) : duration(seconds), ease(ease), begin(begin) {}

    void start(Node& node) override
    {
        elapsed = 0;
        // A closure with captures cannot be assigned, hence `emplace`. The node is looked at on
        // every start, so a second run begins from where the node is by then.
        pose.emplace(begin(node));
    }

    Leftover advance(const ActionRun& run, float seconds) override
    {
        elapsed += seconds;
        // With a duration of 0.25 and steps of 0.1, the third step reaches 0.3, poses the node for
        // a progress of 1 and leaves about 0.05 over. A duration of zero is over on the first
        // step, so the division below is not reached.
        const bool over = elapsed + kTimeSlack >= duration;
        (*pose)(*run.node, over ? 1 : eased(ease, elapsed / duration));
        return over ? Leftover(elapsed - duration) : std::nullopt;
    }

private:
    float duration;
    Ease ease;
    Begin begin;
    std::optional<std::invoke_result_t<Begin, Node&>> pose;
    float elapsed = 0;
};

template <typename Begin>
Ref<Action> tween(float seconds, Ease ease, Begin begin)
{
    return makeRef<Tween<Begin>>(seconds, ease, begin);
}

auto moving(const Node& node, Vec2 to)
{
    return [from = node.position(), to](Node& moved, float t) { moved.setPosition(mix(from, to, t)); };
}

auto scaling(const Node& node, Vec2 to)
{
    return [from = Vec2{node.scaleX(), node.scaleY()}, to](Node& scaled, float t) {
        const Vec2 scale = mix(from, to, t);
        scaled.setScale(scale.x, scale.y);
    };
}

auto turning(float from, float to)
{
    return [from, to](Node& turned, float t) { turned.setRotation(mix(from, to, t)); };
}

class Call final : public Action {
public:
    explicit Call(std::function<void()> callback) : callback(std::move(callback)) {}

    void start(Node& /*node*/) override {}

    Leftover advance(const ActionRun& /*run*/, float seconds) override
    {
        if (callback) {
            callback();
        }
        return seconds;
    }

private:
    std::function<void()> callback;
};

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<Ref<Action>> steps) : steps(std::move(steps)) {}

    void start(Node& node) override
    {
        current = 0;
        begun = !steps.empty();
        if (begun) {
            steps.front()->start(node);
        }
    }

    // Runs as many steps as fit into the time. If a delay of 0.5 stands at 0.48 and the frame
    // brings 0.05, the next step starts at once and gets 0.03. It is started only then, so that it
    // sees the node as the steps before left it. Without steps, all the time is left over.
    Leftover advance(const ActionRun& run, float seconds) override
    {
        while (current < steps.size()) {
            if (!std::exchange(begun, true)) {
                steps[current]->start(*run.node);
            }
            const Leftover left = steps[current]->advance(run, seconds);
            if (!left.isOver()) {
                return std::nullopt;
            }
            seconds = left.time();
            begun = false;
            // The step that ended may have called the game. `current` and `begun` already stand
            // for the next step, so if the node was only off stage, that step starts when the
            // sequence is advanced again.
            if (++current < steps.size() && run.isInterrupted()) {
                return std::nullopt;
            }
        }
        return seconds;
    }

private:
    std::vector<Ref<Action>> steps;
    std::size_t current = 0;
    bool begun = false;
};

class Parallel final : public Action {
public:
    explicit Parallel(std::vector<Ref<Action>> strands) : strands(std::move(strands)) {}

    void start(Node& node) override
    {
        finished.assign(strands.size(), false);
        for (Action* strand : strands) {
            strand->start(node);
        }
    }

    // Each unfinished strand gets the full step. The strand that ends last has the least to spare,
    // and that is the answer: 0.03 and 0.01 give 0.01. A strand that still runs counts as 0.
    Leftover advance(const ActionRun& run, float seconds) override
    {
        float least = seconds;
        bool allOver = true;
        for (std::size_t index = 0; index < strands.size(); ++index) {
            // A strand that ended on an earlier step must not be advanced again, or a call would
            // run a second time.
            if (finished[index]) {
                continue;
            }
            if (run.isInterrupted()) {
                return std::nullopt;
            }
            const Leftover left = strands[index]->advance(run, seconds);
            finished[index] = left.isOver();
            allOver = allOver && left.isOver();
            least = std::min(least, left.isOver() ? left.time() : 0);
        }
        return allOver ? Leftover(least) : std::nullopt;
    }

private:
    std::vector<Ref<Action>> strands;
    std::vector<bool> finished;
};

class Forever final : public Action {
public:
    explicit Forever(Ref<Action> round) : round(std::move(round)) {}

    void start(Node& node) override
    {
        round->start(node);
        betweenRounds = false;
    }

    // Starts further rounds while time is left: a round of 0.3 in a step of 1 ends with 0.7, 0.4
    // and 0.1 to spare, and the fourth is then under way. As each round is started afresh, a
    // `moveBy` carries on from where the last one ended.
    Leftover advance(const ActionRun& run, float seconds) override
    {
        while (true) {
            const bool fresh = betweenRounds;
            if (fresh) {
                start(*run.node);
            }
            const Leftover left = round->advance(run, seconds);
            betweenRounds = left.isOver();
            // A round that takes no time runs once a frame, not without end.
            if (!left.isOver() || (fresh && left.time() >= seconds) || run.isInterrupted()) {
                return std::nullopt;
            }
            seconds = left.time();
        }
    }

private:
    Ref<Action> round;
    bool betweenRounds = false;
};

} // namespace

Ref<Action> moveTo(float seconds, Vec2 position, Ease ease)
{
    return tween(seconds, ease, [position](Node& node) { return moving(node, position); });
}

Ref<Action> moveBy(float seconds, Vec2 offset, Ease ease)
{
    return tween(seconds, ease, [offset](Node& node) { return moving(node, node.position() + offset); });
}

Ref<Action> scaleTo(float seconds, float scale, Ease ease)
{
    return scaleTo(seconds, Vec2{scale, scale}, ease);
}

Ref<Action> scaleTo(float seconds, Vec2 scale, Ease ease)
{
    return tween(seconds, ease, [scale](Node& node) { return scaling(node, scale); });
}

Ref<Action> scaleBy(float seconds, float factor, Ease ease)
{
    return tween(seconds, ease, [factor](Node& node) {
        return scaling(node, Vec2{node.scaleX(), node.scaleY()} * factor);
    });
}

Ref<Action> rotateTo(float seconds, float degrees, Ease ease)
{
    return tween(seconds, ease, [degrees](Node& node) {
        // The start is replaced by the same angle within half a turn of the target. From 350 to
        // 10, the remainder of -340 is 20, so the node turns from -10 up to 10.
        return turning(degrees - std::remainder(degrees - node.rotation(), 360.0f), degrees);
    });
}

Ref<Action> rotateBy(float seconds, float degrees, Ease ease)
{
    return tween(seconds, ease, [degrees](Node& node) { return turning(node.rotation(), node.rotation() + degrees); });
}

Ref<Action> fadeTo(float seconds, int opacity, Ease ease)
{
    return tween(seconds, ease, [to = static_cast<float>(opacity)](Node& node) {
        return [from = static_cast<float>(node.opacity()), to](Node& faded, float t) {
            faded.setOpacity(static_cast<int>(std::lround(mix(from, to, t))));
        };
    });
}

// Starts from the opacity that the node has, so a node that is already at 255 shows no change.
Ref<Action> fadeIn(float seconds)
{
    return fadeTo(seconds, 255);
}

Ref<Action> fadeOut(float seconds)
{
    return fadeTo(seconds, 0);
}

Ref<Action> animateFrames(std::vector<std::string> frameNames, float secondsPerFrame)
{
    std::vector<Picture> frames;
    for (const std::string& name : frameNames) {
        if (Picture::hasFrame(name)) {
            frames.push_back(Picture::frame(name));
        }
    }
    // Counts only the frames that were found, and must come before the list is moved away. With
    // none, the action is over on its first step.
    const float seconds = secondsPerFrame * static_cast<float>(frames.size());
    return tween(seconds, Ease::Linear, [frames = std::move(frames)](Node&) {
        // Refers to the list inside the tween's own `begin`, which spares a copy of it on every
        // start.
        return [&frames](Node& shown, float t) {
            if (frames.empty()) {
                return;
            }
            // With 4 frames, a progress of 0.6 gives index 2. A progress of 1 would give 4, so it
            // is held to the last.
            const auto index =
                std::min(static_cast<std::size_t>(t * static_cast<float>(frames.size())), frames.size() - 1);
            if (auto* sprite = dynamic_cast<Sprite*>(&shown)) {
                sprite->setPicture(frames[index]);
            } else if (auto* image = dynamic_cast<Image*>(&shown)) {
                image->setPicture(frames[index]);
            }
        };
    });
}

Ref<Action> progressFromTo(float seconds, float fromPercent, float toPercent)
{
    return tween(seconds, Ease::Linear, [fromPercent, toPercent](Node&) {
        return [fromPercent, toPercent](Node& node, float t) {
            if (auto* progress = dynamic_cast<RadialProgress*>(&node)) {
                progress->setPercent(mix(fromPercent, toPercent, t));
            }
        };
    });
}

Ref<Action> delay(float seconds)
{
    return tween(seconds, Ease::Linear, [](Node&) { return [](Node&, float) {}; });
}

Ref<Action> call(std::function<void()> callback)
{
    return makeRef<Call>(std::move(callback));
}

Ref<Action> after(float seconds, std::function<void()> callback)
{
    // The call hands on the time that the delay left over, as it takes none itself.
    return sequence({delay(seconds), call(std::move(callback))});
}

Ref<Action> sequence(std::vector<Ref<Action>> steps)
{
    return makeRef<Sequence>(std::move(steps));
}

Ref<Action> parallel(std::vector<Ref<Action>> strands)
{
    return makeRef<Parallel>(std::move(strands));
}

Ref<Action> forever(Ref<Action> round)
{
    return makeRef<Forever>(std::move(round));
}

} // namespace engine::actions
