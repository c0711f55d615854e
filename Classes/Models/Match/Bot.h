#pragma once

#include "Models/Match/BoardEvents.h"

namespace tavrun {

/// Stands in for the game server in a match on this device, and answers with the messages that the server would send.
class Bot {
public:
    virtual ~Bot() = default;

    /// Has a computer player join, and answers its seat; -1 if none is free.
    virtual int addBot() = 0;
    virtual void rollDice(int seat) = 0;
    /// Has a computer player choose among the numbers of one token, as a person would in the move chooser.
    virtual void selectToken(const board::SelectToken& choice) = 0;
    /// Has a computer player choose among several tokens: token → steps → kind.
    virtual void moveToken(int seat, const DynamicValue& movableTokens) = 0;
};

} // namespace tavrun
