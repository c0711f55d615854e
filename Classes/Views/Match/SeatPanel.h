#pragma once

#include "Views/Kit/View.h"

#include <string_view>

namespace tavrun {

class PlayerInfo;

/// The screen corner that a seat panel lays itself out for.
enum class Location { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3 };

/// What the board page asks of the panel that it shows for a seat: the player's picture and name, the dice, the turn
/// timer, rank and messages. The board holds one per seat that has a panel and reaches a seat's only through
/// `GameBoard::seatPanel`, which answers null for any other seat.
class SeatPanel : public Listening<engine::Node>, public NodeCallback {
public:
    virtual void initChildren() = 0;
    virtual void initWithIndexAndDice(Location corner, int seat, int ownSeat, int diceCount, bool privateTable,
                                      bool teamRoom) = 0;
    virtual void updateOrientation(Location corner, int seat, int ownSeat) = 0;
    virtual void setPlayerInfo(PlayerInfo* player) = 0;
    virtual void removePlayerInfo(bool keepsSeat) = 0;
    virtual void setOffline(bool offline) = 0;

    /// The turn: whether the dice can be pressed, and whether the turn sound plays.
    virtual void activate(int secondsLeft, int fullSeconds, bool diceOn, bool playsSound) = 0;
    virtual void deactivate() = 0;
    virtual void resetTimer(int milliseconds) = 0;
    virtual void pauseTimer() = 0;
    virtual void resumeTimer() = 0;
    virtual void toggleLifeline(bool on, int missedTurns, int allowedMisses) = 0;

    virtual void rollDice() = 0;
    /// The second die is 0 on a one-die panel.
    virtual void setDice(int first, int second) = 0;
    virtual void showDice(int first, int second) = 0;
    virtual void useDice(int value) = 0;
    virtual void updateRolledNumbers() = 0;
    virtual void showRewardDice(int steps) = 0;
    virtual void hideRewardDice() = 0;
    virtual void toggleDiceSharing(bool on) = 0;
    virtual void hideUndo() = 0;

    virtual void showRank(int rank) = 0;
    virtual void togglePlayerLeft(bool left) = 0;
    virtual void animatePlayerLeft(bool animated) = 0;
    virtual void toggleAuto(bool on) = 0;
    virtual void showChatMessage(std::string_view text) = 0;
    virtual void showTaunt(int kind, int id) = 0;
};

} // namespace tavrun
