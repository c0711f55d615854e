/*
 * Plays keyed animations on one or more nodes by working out, for the current animation and time,
 * what each track holds and writing it to the node. Running it on a new node binds the tracks
 * below that node and notes the values found there; playing or rewinding changes the shared
 * position and shows its pose at once. From then on `advance` moves the position, once for all
 * nodes in a pass, shows the new pose and calls back at an animation's end.
 */
#include "Engine/Animation/Timeline.h"

#include "Engine/Animation/TimelineScript.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Scene/Node.h"

#include <algorithm>
#include <cmath>

namespace engine {

using ScriptKey = TimelineScript::Key;

struct Timeline::BoundTrack {
    const TimelineScript::Track* track = nullptr;
    /// Null for the node that runs the timeline: holding that one would keep it alive for ever.
    Ref<Node> node;
    /// What the node had when it was bound, which holds until the first key.
    KeyValue rest;
    /// The value that was written last, if it was no blend of two.
    const KeyValue* written = nullptr;

    // Needs the keys in order of animation, then time. For a property that glides, keys at 0.2 and
    // 0.6 and a time of 0.3 give a share of 0.25, shaped by the later key's ease. Otherwise the
    // last key passed holds, even one of an earlier animation, and before the first key of all
    // `rest` does.
    void apply(Node& target, int animation, float time)
    {
        const auto& keys = track->keys;
        const auto next = std::ranges::find_if(keys, [&](const ScriptKey& key) {
            return key.animation > animation || (key.animation == animation && key.time > time + kTimeSlack);
        });
        const ScriptKey* last = next == keys.begin() ? nullptr : &*std::prev(next);
        const bool between = last != nullptr && next != keys.end() && last->animation == next->animation;

        if (between && track->property->glides()) {
            const float t = eased(next->ease, (time - last->time) / (next->time - last->time));
            KeyValue blend;
            std::ranges::transform(last->value.numbers, next->value.numbers, blend.numbers.begin(),
                                   [t](float from, float to) { return mix(from, to, t); });
            track->property->write(target, blend);
            written = nullptr;
        } else if (const KeyValue* held = last != nullptr ? &last->value : &rest; held != written) {
            track->property->write(target, *held);
            // A held value is written once only, so what the game sets on the node afterwards
            // stays until another key or a `seek`.
            written = held;
        }
    }
};

/// A node that the timeline runs on, while that lives, with the tracks bound below it.
struct Timeline::Target {
    std::weak_ptr<Node*> life;
    const Node* node = nullptr;
    std::vector<BoundTrack> tracks;
    bool running = true;

    /// A node off stage is paused, as are all its actions.
    void apply(int animation, float time, bool onStageOnly)
    {
        const std::shared_ptr<Node*> root = life.lock();
        if (onStageOnly && (!root || !(*root)->isOnStage())) {
            return;
        }
        for (BoundTrack& bound : tracks) {
            if (bound.node || root) {
                bound.apply(bound.node ? *bound.node : **root, animation, time);
            }
        }
    }
};

Timeline::Timeline(std::shared_ptr<const TimelineScript> script) : script(std::move(script)) {}

Timeline::~Timeline() = default;

void Timeline::start(Node& node)
{
    // A new node may have the address of a destroyed one, and would be taken for it below.
    std::erase_if(targets, [](const Target& target) { return target.life.expired(); });
    if (const auto known = std::ranges::find(targets, &node, &Target::node); known != targets.end()) {
        known->running = true;
        return;
    }
    // Asked before the new target is added, as that one counts as running. While others run, the
    // newcomer joins at their time; otherwise the current animation starts over.
    const bool othersRun = std::ranges::any_of(targets, &Target::running);
    Target& target = targets.emplace_back(Target{node.lifeline(), &node});
    for (const TimelineScript::Track& track : script->tracks) {
        if (Node* animated = track.nodeBelow(node)) {
            target.tracks.push_back({&track, animated == &node ? nullptr : animated, track.property->read(*animated)});
        }
    }
    if (othersRun) {
        target.apply(current, time, false);
    } else {
        seek(current);
    }
}

void Timeline::stop(const Node& node)
{
    const auto target = std::ranges::find(targets, &node, &Target::node);
    if (target != targets.end()) {
        target->running = false;
    }
}

void Timeline::play(std::string_view animation, Playback playback)
{
    const auto found = std::ranges::find(script->animations, animation, &TimelineScript::Animation::name);
    if (found == script->animations.end()) {
        log::error("no animation is named \"{}\"", animation);
        return;
    }
    playing = true;
    looping = playback == Playback::Loop;
    seek(static_cast<int>(found - script->animations.begin()));
}

void Timeline::rewind()
{
    // `advance` uses `current` as an index while `playing` is set, so it must be off once that is
    // -1.
    playing = false;
    seek(-1);
}

bool Timeline::has(std::string_view animation) const
{
    return std::ranges::count(script->animations, animation, &TimelineScript::Animation::name) > 0;
}

std::string_view Timeline::playingAnimation() const
{
    return playing ? std::string_view(script->animations[current].name) : "";
}

void Timeline::onEnd(std::string_view animation, std::function<void()> callback)
{
    if (!has(animation)) {
        log::error("no animation is named \"{}\"", animation);
    }
    endCallbacks.insert_or_assign(std::string(animation), std::move(callback));
}

void Timeline::seek(int animation)
{
    current = animation;
    time = 0;
    for (Target& target : targets) {
        for (BoundTrack& bound : target.tracks) {
            bound.written = nullptr;
        }
    }
    // Even a node on which the timeline was stopped shows the pose that is asked for, as it always has.
    applyPose(false);
}

void Timeline::applyPose(bool runningOnly)
{
    for (Target& target : targets) {
        if (target.running || !runningOnly) {
            target.apply(current, time, runningOnly);
        }
    }
}

Leftover Timeline::advance(const ActionRun& run, float seconds)
{
    // Each node that runs the timeline brings its own call with the same pass number; only the
    // first one moves the time on.
    if (!playing || std::exchange(lastPass, run.pass) == run.pass) {
        return std::nullopt;
    }
    const TimelineScript::Animation& animation = script->animations[current];
    const float reached = time + seconds;
    const bool over = reached + kTimeSlack >= animation.duration;
    time = over ? animation.duration : reached;
    applyPose(true);
    if (!over) {
        return std::nullopt;
    }

    // Settled before the callback, which may `play` another animation and must have the last word.
    playing = looping;
    if (looping && animation.duration > 0) {
        // With a duration of 2, a time of 4.5 goes on at 0.5. The lower bound is for an end
        // reached within the slack, where the difference is below zero.
        time = std::fmod(std::max(reached - animation.duration, 0.0f), animation.duration);
        applyPose(true);
    }
    if (const auto found = endCallbacks.find(animation.name); found != endCallbacks.end()) {
        // Calls a copy, as the callback may replace its own entry through `onEnd`.
        std::function(found->second)();
    }
    return std::nullopt;
}

} // namespace engine
