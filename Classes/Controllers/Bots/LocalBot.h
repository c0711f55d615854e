#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Match/Bot.h"
#include "Models/Match/Messages/GameMessages.h"

#include <string_view>

namespace tavrun {

class Game;

/// The server of a match on this device, as far as it is the same for both games. It keeps nothing but its timers:
/// each answer comes on a later frame, to whatever match is current then, and a request is dropped while one of its
/// kind is pending. Its computer players take the highest token that can move, and then the highest number.
class LocalBot : public Bot {
public:
    /// No pending answer outlasts it.
    ~LocalBot() override;

    int addBot() final;
    void rollDice(int seat) final;
    void selectToken(const board::SelectToken& choice) final;
    void moveToken(int seat, const DynamicValue& movableTokens) final;
    /// Passes the turn on, or ends a match that is over. `timedOutSeat` is -1 unless a seat's time ran out.
    void switchTurn(int timedOutSeat);
    void removePlayer(int seat);

protected:
    /// Passes the turn on if it was that seat's. The seat's leaving is still in the queue.
    virtual void afterRemoval(Game& game, int seat);

private:
    /// The seat's leaving waits in the match's queue, and a turn given to the seat may come before it or after: once
    /// it has left and the queue is through, a turn that rests with it is passed on.
    void passOverOnceGone(int seat);
    /// The dice, as the server's message has them.
    [[nodiscard]] virtual msg::Dice throwDice() const = 0;
    void playHighest(std::string_view timer, int seat, int token, const DynamicValueIntKeyMap& options);
};

} // namespace tavrun
