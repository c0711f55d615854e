/*
 * Turns the "animations" object of a layout into the animations, tracks and keys of a
 * TimelineScript. Control goes down one level of JSON at a time, from animation to node to
 * property to key. The inner steps write to the last animation of the script, so it has to be
 * added before its keys are read. The first problem ends the reading, and what was added until
 * then stays in the script.
 */
#include "Engine/Layout/AnimationKeys.h"

#include <fmt/core.h>

#include <algorithm>

namespace engine::layouts {

namespace {

using Kind = AnimatedProperty::Kind;

std::optional<KeyValue> toKeyValue(const Json& value, Kind kind)
{
    // Each conversion counts only together with its kind, so a value of another shape is refused,
    // not reinterpreted.
    if (const auto number = toNumber(value); number && kind == Kind::Number) {
        return KeyValue{{*number}};
    }
    if (const auto pair = toPair(value); pair && kind == Kind::Pair) {
        return KeyValue{{pair->x, pair->y}};
    }
    if (const auto color = toColor(value); color && kind == Kind::Color) {
        return KeyValue{{static_cast<float>(color->r), static_cast<float>(color->g), static_cast<float>(color->b)}};
    }
    if (const auto flag = toFlag(value); flag && kind == Kind::Flag) {
        return KeyValue{{*flag ? 1.0f : 0.0f}};
    }
    if (kind == Kind::Frame && toFrameName(value)) {
        return KeyValue{.name = std::string(*toText(value))};
    }
    return std::nullopt;
}

// A key is [time, value] or [time, value, ease]: [0.5, 10, "out"] reaches 10 at 0.5. The
// animation's index is 0 only until readKeys sets it.
std::optional<TimelineScript::Key> toKey(const Json& given, Kind kind)
{
    const std::span<const Json> parts = oneOrMany(given);
    if (parts.size() != 2 && parts.size() != 3) {
        return std::nullopt;
    }
    const auto time = toNumber(parts[0]);
    const auto value = toKeyValue(parts[1], kind);
    const auto ease = parts.size() == 2
        ? Ease::Linear
        : toChoice<Ease>(parts[2], {"linear", "in", "out", "inOut", "backIn", "backOut", "bounceOut"});
    return time && value && ease ? std::optional(TimelineScript::Key{0, *time, *value, *ease}) : std::nullopt;
}

// Animations that move the same property of the same node share one track, where each key tells
// its animation by index.
TimelineScript::Track& trackOf(TimelineScript& script, std::string_view nodePath, const AnimatedProperty* property)
{
    const auto found = std::ranges::find_if(script.tracks, [&](const TimelineScript::Track& track) {
        return track.nodePath == nodePath && track.property == property;
    });
    return found != script.tracks.end()
        ? *found
        : script.tracks.emplace_back(TimelineScript::Track{std::string(nodePath), property, {}});
}

/// Adds keys to the script's last animation.
bool readKeys(const Json& keys, TimelineScript::Track& track, TimelineScript& script)
{
    const int animation = static_cast<int>(script.animations.size()) - 1;
    // Tried before the list of keys, so an array that is itself a valid value is taken as one. It
    // becomes a single key at time 0 and leaves the duration alone.
    if (const auto bare = toKeyValue(keys, track.property->kind)) {
        track.keys.push_back({animation, 0, *bare});
        return true;
    }
    float time = 0;
    for (const Json& given : oneOrMany(keys)) {
        auto key = toKey(given, track.property->kind);
        // Times may repeat but not go back: 0, 0.5, 0.5 passes, while 0, 0.5, 0.2 fails. A
        // negative first time fails too, as the count starts at 0.
        if (!key || key->time < time) {
            return false;
        }
        time = key->time;
        key->animation = animation;
        track.keys.push_back(*key);
    }
    script.animations.back().duration = std::max(script.animations.back().duration, time);
    return true;
}

Problem readTracks(std::string_view nodePath, const Json& properties, TimelineScript& script)
{
    if (!properties.IsObject()) {
        return badValue(nodePath, properties);
    }
    for (const auto& each : properties.GetObject()) {
        const std::string_view name = *toText(each.name);
        const AnimatedProperty* property = AnimatedProperty::named(name);
        if (property == nullptr) {
            return fmt::format("\"{}\" of \"{}\" cannot be animated", name, nodePath);
        }
        if (!readKeys(each.value, trackOf(script, nodePath, property), script)) {
            return fmt::format("\"{}\" of \"{}\" has a bad key", name, nodePath);
        }
    }
    return std::nullopt;
}

Problem readAnimation(const Json& nodes, TimelineScript& script)
{
    if (!nodes.IsObject()) {
        return "it must be an object";
    }
    for (const auto& each : nodes.GetObject()) {
        // "duration" stands among the node paths, so it is passed over here.
        if (toText(each.name) != "duration") {
            if (Problem problem = readTracks(*toText(each.name), each.value, script)) {
                return problem;
            }
        }
    }
    // Read after all tracks, since it is measured against the latest key. With that key at 1.5, a
    // duration of 2 is taken and 1 is refused.
    if (const Json* duration = member(nodes, "duration")) {
        if (toNumber(*duration).value_or(-1) < script.animations.back().duration) {
            return "its duration is shorter than its keys";
        }
        script.animations.back().duration = *toNumber(*duration);
    }
    return std::nullopt;
}

} // namespace

Problem readAnimations(const Json& animations, TimelineScript& script)
{
    if (!animations.IsObject()) {
        return badValue("animations", animations);
    }
    for (const auto& each : animations.GetObject()) {
        script.animations.push_back({std::string(*toText(each.name))});
        if (const Problem problem = readAnimation(each.value, script)) {
            return fmt::format("animation \"{}\": {}", script.animations.back().name, *problem);
        }
    }
    return std::nullopt;
}

} // namespace engine::layouts
