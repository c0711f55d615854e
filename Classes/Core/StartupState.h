#pragma once

namespace tavrun {

/// The stages of start-up, named here so that what waits for one need not know the machine that runs them
/// (Startup/StateMachineController.h). The road is Start, Login, DeltaSync, PlayerLoad, ConfigLoad, RoomCheck, Steady.
/// Reload leads back to its beginning.
enum class State { NoNetwork, Start, Login, DeltaSync, PlayerLoad, ConfigLoad, Steady, Reload, RoomCheck, None };

} // namespace tavrun
