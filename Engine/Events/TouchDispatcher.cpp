/*
 * Turns the raw presses, moves and releases of one finger into calls on the listeners of the node
 * trees. `press` gathers the listeners from front to back, asks which of them claim the touch, and
 * fixes the list of receivers until the touch ends. Moves and the end go to that same list, but
 * each receiver is checked again just before its handler runs, because handlers may change the
 * scene. `release` and `cancel` both end in `finish`, which empties the list.
 */
#include "Engine/Events/TouchDispatcher.h"

#include "Engine/Core/BetweenCallbacks.h"
#include "Engine/Core/Immortal.h"
#include "Engine/Widgets/TextField.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

/// The longest stretch of a drag, in units, that goes without a point of its own.
constexpr float kLongestStep = 6;
/// More than any drag across the screen needs.
constexpr float kMostSteps = 200;

} // namespace

bool TouchDispatcher::Receiver::isListening() const
{
    betweenCallbacks();
    return node->isOnStage() && std::ranges::count(node->touchListeners(), listener) > 0;
}

// Walks in the reverse of drawing order: children of z-order 0 and up, the node itself, then the
// negative ones. Children at -1, 0 and 2 give 2, 0, the node, -1. It needs `children()` sorted by
// rising z-order, since the first negative child ends the first loop.
void TouchDispatcher::collect(Node& node, std::vector<Receiver>& frontToBack)
{
    auto child = node.children().rbegin();
    for (; child != node.children().rend() && (*child)->zOrder() >= 0; ++child) {
        collect(**child, frontToBack);
    }
    for (const auto& listener : node.touchListeners()) {
        frontToBack.push_back({&node, listener});
    }
    for (; child != node.children().rend(); ++child) {
        collect(**child, frontToBack);
    }
}

std::vector<TouchDispatcher::Receiver> TouchDispatcher::everyListener() const
{
    std::vector<Receiver> frontToBack;
    betweenCallbacks();
    for (Node* root : roots ? roots() : std::vector<Node*>{}) {
        if (root != nullptr) {
            collect(*root, frontToBack);
        }
    }
    return frontToBack;
}

std::vector<TouchDispatcher::Receiver> TouchDispatcher::receiversAt(const Touch& touch, bool& swallows) const
{
    std::vector<Receiver> found;
    swallows = false;
    // The whole list is made before any `claims` runs, so one that changes the tree cannot upset
    // the walk.
    const std::vector<Receiver> candidates = everyListener();
    for (const Receiver& candidate : candidates) {
        // A claim that does not swallow lets those behind claim too. After one that swallows
        // nobody else is asked or added, so the swallower is the last in the list.
        if (!swallows && candidate.listener->claims && candidate.isListening() && candidate.listener->claims(touch)) {
            found.push_back(candidate);
            swallows = candidate.listener->swallows;
        }
    }
    if (!swallows) {
        std::ranges::copy_if(candidates, std::back_inserter(found),
                             [](const Receiver& candidate) { return !candidate.listener->claims; });
    }
    return found;
}

void TouchDispatcher::press(Vec2 location)
{
    // A press without a release before it ends the old touch as cancelled, so its receivers are
    // not left waiting.
    cancel();
    touch = {location, location};
    pressed = true;
    receivers = receiversAt(touch, swallowed);
    deliver(&TouchListener::began);
}

void TouchDispatcher::moveTo(Vec2 location)
{
    const Vec2 from = touch.location;
    // A drag of 20 units gives 4 points, 5 apart; one of 3000 is held to 200 points, 15 apart. The
    // limit comes before the cast, which a huge distance would overflow. No distance gives no
    // steps and no call.
    const int steps = static_cast<int>(std::fmin(std::ceil((location - from).length() / kLongestStep), kMostSteps));
    // A handler may cancel the touch, and then the remaining points are dropped.
    for (int step = 1; step <= steps && pressed; ++step) {
        touch.location = mix(from, location, static_cast<float>(step) / static_cast<float>(steps));
        deliver(&TouchListener::moved);
    }
}

void TouchDispatcher::release()
{
    // Both are read before `finish`, which forgets the swallower and whose handlers may move the
    // focus.
    const bool onFocusedField = swallower() == TextField::focused();
    const Ref<TextField> field = TextField::focused();
    finish(&TouchListener::ended);
    // Only now, since a sheet that follows the keyboard would move the button from under the finger.
    if (field && !onFocusedField) {
        field->detachKeyboard();
    }
}

void TouchDispatcher::cancel()
{
    finish(&TouchListener::cancelled);
}

void TouchDispatcher::finish(TouchListener::Handler TouchListener::*phase)
{
    // Cleared first, so that a handler that calls `cancel` or `release` does not end the touch
    // twice. The receivers stay until all have heard, so `reaches` and `swallower` still answer
    // inside the handlers.
    if (std::exchange(pressed, false)) {
        deliver(phase);
        receivers.clear();
        swallowed = false;
    }
}

void TouchDispatcher::deliver(TouchListener::Handler TouchListener::*phase)
{
    // By index, with the size read each time, because a handler that cancels the touch empties the
    // list under the loop.
    for (std::size_t index = 0; index < receivers.size(); ++index) {
        // A copy, which holds the node and its handler whatever the handler does.
        const Receiver receiver = receivers[index];
        const TouchListener::Handler& handler = (*receiver.listener).*phase;
        if (handler && receiver.isListening()) {
            handler(touch);
        }
    }
    betweenCallbacks();
}

bool TouchDispatcher::reaches(const Node& node) const
{
    return std::ranges::any_of(receivers, [&node](const Receiver& receiver) { return receiver.node.get() == &node; });
}

bool TouchDispatcher::wouldReach(const Node& node, Vec2 location) const
{
    // A local flag, so that asking leaves the touch in progress as it is.
    bool swallows = false;
    return std::ranges::any_of(receiversAt({location, location}, swallows),
                               [&node](const Receiver& receiver) { return receiver.node.get() == &node; });
}

Node* TouchDispatcher::swallower() const
{
    return swallowed ? receivers.back().node.get() : nullptr;
}

TouchDispatcher& touches()
{
    return immortal<TouchDispatcher>();
}

} // namespace engine
