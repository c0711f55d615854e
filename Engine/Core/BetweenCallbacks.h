#pragma once

#include <functional>

namespace engine {

/// The point between two calls into the game. A change that one call asks for and that must not land inside a call,
/// such as a change of scene, takes effect here, before the next call runs. The systems that call the game (timers,
/// actions, touches, posted functions) stop here before each call; what happens here is installed by the owner of such
/// changes, the stage, so that those systems need not know it.
void betweenCallbacks();
void setBetweenCallbacks(std::function<void()> hook);

} // namespace engine
