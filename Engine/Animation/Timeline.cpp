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
            written = held;
        }
    }
};

Timeline::Timeline(std::shared_ptr<const TimelineScript> script) : script(std::move(script)) {}

Timeline::~Timeline() = default;

void Timeline::start(Node& node)
{
    if (root.lock() == node.lifeline()) {
        return;
    }
    root = node.lifeline();
    tracks.clear();
    for (const TimelineScript::Track& track : script->tracks) {
        if (Node* target = track.nodeBelow(node)) {
            tracks.push_back({&track, target == &node ? nullptr : target, track.property->read(*target)});
        }
    }
    seek(current);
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
    for (BoundTrack& bound : tracks) {
        bound.written = nullptr;
    }
    applyPose();
}

void Timeline::applyPose()
{
    const std::shared_ptr<Node*> runner = root.lock();
    for (BoundTrack& bound : tracks) {
        if (bound.node || runner) {
            bound.apply(bound.node ? *bound.node : **runner, current, time);
        }
    }
}

std::optional<float> Timeline::advance(const ActionRun& /*run*/, float seconds)
{
    if (!playing) {
        return std::nullopt;
    }
    const TimelineScript::Animation& animation = script->animations[current];
    const float reached = time + seconds;
    const bool over = reached + kTimeSlack >= animation.duration;
    time = over ? animation.duration : reached;
    applyPose();
    if (!over) {
        return std::nullopt;
    }

    playing = looping;
    if (looping && animation.duration > 0) {
        time = std::fmod(std::max(reached - animation.duration, 0.0f), animation.duration);
        applyPose();
    }
    if (const auto found = endCallbacks.find(animation.name); found != endCallbacks.end()) {
        std::function(found->second)();
    }
    return std::nullopt;
}

} // namespace engine
