#pragma once

#include "Controllers/Match/TurnController.h"
#include "Core/Singleton.h"

namespace tavrun {

/// The turns of Parcheesi. A player plays both dice, and rolls again after a double; the third double in a row sends a
/// token home. A capture earns 20 more steps and a token on the goal 10, which are played at once or not at all.
class ParcheesiController final : public TurnController, public Singleton<ParcheesiController> {
public:
    void onGameOver() override;

private:
    /// Starts the next move or choice with a bonus or, for 0, with the dice, and answers whether there is one. Dice
    /// that nothing can use lead on to `trySwitch`, unless that has to wait for the undo window.
    bool tryMove(const Turn& turn, int bonusSteps, bool waitForUndo);
    bool trySelect(const Turn& turn, int token, const DynamicValueIntKeyMap& options, bool sendMove,
                   bool waitForUndo) override;
    /// Grants the roll that a double has earned, or ends the turn.
    void trySwitch(const Turn& turn);

    [[nodiscard]] int diceCount() const override { return 2; }
    [[nodiscard]] LocalBot& localServer() const override;
    void playRoll(const Turn& turn, bool waitForUndo) override;
    void playHeldRoll(const Turn& turn) override;
    /// Plays the bonus that the mover's state tells of, and else the dice that are left.
    void resumeTurn(const Turn& turn) override;
    void completeMove(const Turn& turn, int token, int fromSquare) override;

    static void punish(const Turn& turn);
};

} // namespace tavrun
