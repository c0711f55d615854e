#pragma once

#include "Startup/BaseState.h"

namespace tavrun {

/// Preloads, and waits for the game page to see that this is done.
class StateStart final : public BaseState {
public:
    using BaseState::BaseState;
    void initialize() override;
};

/// Waits for the player to log in or to play as a guest. Leaving it opens the connection.
class StateLogin final : public BaseState {
public:
    using BaseState::BaseState;
    void initialize() override;
    void clean(const DynamicValue& value) override;
};

/// Has nothing to send, as the game is never played offline.
class StateDeltaSync final : public BaseState {
public:
    using BaseState::BaseState;
    void initialize() override;
};

/// Waits for the server's user record.
class StatePlayerLoad final : public BaseState {
public:
    using BaseState::BaseState;
    void initialize() override;
};

/// Waits for the configuration sections that the record names to be downloaded, if any are missing.
class StateConfigLoad final : public BaseState {
public:
    using BaseState::BaseState;
    void initialize() override;
    void clean(const DynamicValue& value) override;
};

/// Rejoins the match that the last run left unfinished, unless an invitation is waiting.
class StateRoomCheck final : public BaseState {
public:
    using BaseState::BaseState;
    void initialize() override;
};

/// The running game. It has the store deliver unfinished purchases again, and has no successor.
class StateSteady final : public BaseState {
public:
    using BaseState::BaseState;
    void initialize() override;
    void clean(const DynamicValue& value) override;
};

/// Puts a new splash on screen.
class StateReloadStart final : public BaseState {
public:
    using BaseState::BaseState;
    void initialize() override;
};

/// Nothing enters it: the game page deals with a missing network itself.
class StateNoNetwork final : public BaseState {
public:
    using BaseState::BaseState;
    void initialize() override {}
};

} // namespace tavrun
