/*
 * Connects the names of animated properties to the code that reads them from a node and writes
 * them back, and finds the node that a track moves. The table pairs each name with a kind, a
 * reader and a writer, which pass values as a `KeyValue`: numbers, or a name for a picture. A
 * timeline reads a property once when it binds a track, and afterwards only writes it. Nodes of a
 * type that a picture or emitter property does not suit are left alone.
 */
#include "Engine/Animation/TimelineScript.h"

#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

using Kind = AnimatedProperty::Kind;

// The cast lets flags and whole numbers into the braces, which refuse a narrowing conversion.
// Numbers that are not given are zero.
template <typename... Numbers>
KeyValue valueOf(Numbers... numbers)
{
    return {{static_cast<float>(numbers)...}};
}

// An ease such as `BackOut` overshoots, so a blend can leave the range: 270 becomes 255 and -8
// becomes 0. The clamp comes first, as the narrow type could not hold such a number.
std::uint8_t channel(float number)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(number, 0.0f, 255.0f)));
}

KeyValue readFrame(const Node& node)
{
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
        return {.name = std::string(sprite->picture().name())};
    }
    const auto* image = dynamic_cast<const Image*>(&node);
    return {.name = std::string(image != nullptr ? image->picture().name() : "")};
}

void writeFrame(Node& node, const KeyValue& value)
{
    // A node that had no named picture when it was bound has an empty name to go back to, and so
    // keeps the picture it shows.
    if (value.name.empty()) {
        return;
    }
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        sprite->setFrame(value.name);
    } else if (auto* image = dynamic_cast<Image*>(&node)) {
        image->setFrame(value.name);
    }
}

void writeEmitting(Node& node, const KeyValue& value)
{
    if (auto* particles = dynamic_cast<ParticleSystem*>(&node)) {
        value.numbers[0] != 0 ? particles->start() : particles->stop();
    }
}

// clang-format off
constexpr std::array<AnimatedProperty, 12> kProperties{{
    {"at", Kind::Pair,
     [](const Node& node) { return valueOf(node.position().x, node.position().y); },
     [](Node& node, const KeyValue& value) { node.setPosition({value.numbers[0], value.numbers[1]}); }},
    {"x", Kind::Number,
     [](const Node& node) { return valueOf(node.position().x); },
     [](Node& node, const KeyValue& value) { node.setX(value.numbers[0]); }},
    {"y", Kind::Number,
     [](const Node& node) { return valueOf(node.position().y); },
     [](Node& node, const KeyValue& value) { node.setY(value.numbers[0]); }},
    {"scale", Kind::Pair,
     [](const Node& node) { return valueOf(node.scaleX(), node.scaleY()); },
     [](Node& node, const KeyValue& value) { node.setScale(value.numbers[0], value.numbers[1]); }},
    {"scaleX", Kind::Number,
     [](const Node& node) { return valueOf(node.scaleX()); },
     [](Node& node, const KeyValue& value) { node.setScale(value.numbers[0], node.scaleY()); }},
    {"scaleY", Kind::Number,
     [](const Node& node) { return valueOf(node.scaleY()); },
     [](Node& node, const KeyValue& value) { node.setScale(node.scaleX(), value.numbers[0]); }},
    {"rotation", Kind::Number,
     [](const Node& node) { return valueOf(node.rotation()); },
     [](Node& node, const KeyValue& value) { node.setRotation(value.numbers[0]); }},
    {"opacity", Kind::Number,
     [](const Node& node) { return valueOf(node.opacity()); },
     [](Node& node, const KeyValue& value) { node.setOpacity(channel(value.numbers[0])); }},
    {"color", Kind::Color,
     [](const Node& node) { return valueOf(node.color().r, node.color().g, node.color().b); },
     [](Node& node, const KeyValue& value) {
         node.setColor({channel(value.numbers[0]), channel(value.numbers[1]), channel(value.numbers[2])});
     }},
    {"visible", Kind::Flag,
     [](const Node& node) { return valueOf(node.isVisible()); },
     [](Node& node, const KeyValue& value) { node.setVisible(value.numbers[0] != 0); }},
    {"frame", Kind::Frame, readFrame, writeFrame},
    // An emitter that a timeline commands is at rest until its first key.
    {"emitting", Kind::Flag, [](const Node&) { return valueOf(false); }, writeEmitting},
}};
// clang-format on

} // namespace

// Answers an entry of a table that lasts as long as the program, so the pointer can be kept; null
// for a name that is not in it.
const AnimatedProperty* AnimatedProperty::named(std::string_view name)
{
    const auto* found = std::ranges::find(kProperties, name, &AnimatedProperty::name);
    return found != kProperties.end() ? found : nullptr;
}

// A node below the root comes first, even if the root has the same name. A path that fits neither
// gives null, and `Timeline::start` then leaves the track out.
Node* TimelineScript::Track::nodeBelow(Node& root) const
{
    if (Node* below = root.find(nodePath)) {
        return below;
    }
    return nodePath == "." || nodePath == root.name() || nodePath == root.customProperty() ? &root : nullptr;
}

} // namespace engine
