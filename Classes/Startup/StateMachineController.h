#pragma once

#include "Core/Singleton.h"
#include "Network/Packets/Packet.h"
#include "Startup/BaseState.h"

#include <map>

namespace tavrun {

/// Walks the app through its start-up to the steady state, and back to the splash in a full reload, which it outlives.
/// A move enters the new state at once, so states that have nothing to wait for are passed within the one call. A move
/// to a state without an object is ignored.
class StateMachineController final : public Singleton<StateMachineController> {
public:
    /// Builds the states and enters the first. Later calls do nothing.
    void initializeStateMachines();
    [[nodiscard]] bool isInitialized() const { return !states.empty(); }

    [[nodiscard]] State getCurrentState() const { return currentState; }
    /// Enters nothing.
    void setCurrentState(State state) { currentState = state; }
    /// Null before the machine is initialised.
    [[nodiscard]] BaseState* getCurrentStateObject() const;
    [[nodiscard]] bool verifyStateValidity(State state) const { return states.contains(state); }
    /// Whether the app is under way, and in that state.
    [[nodiscard]] bool validateCurrentState(State state) const;

    /// These two do nothing unless `from` is the current state, which makes a late or repeated request harmless. All
    /// three answer true.
    bool next(const BaseState* from);
    bool jumpToState(const BaseState* from, State target);
    bool fallback();

    /// For a page whose preload has run but whose start state missed the event: ends that state by hand.
    void endStartState();

    void reconnectRoom();
    void addPendingConnectRoomPkt(Packet* packet);

    /// Destroys the controllers of the running game, with every timer and listener, and starts again from the splash.
    /// From inside an event or a touch, post it to the main thread instead.
    void reloadGame();
    void reloadGame(engine::RefCounted* /*sender*/) { reloadGame(); }

private:
    void enter(State state);

    std::map<State, engine::Ref<BaseState>> states;
    State currentState = State::None;
    engine::Ref<Packet> pendingRoomPacket;
};

} // namespace tavrun
