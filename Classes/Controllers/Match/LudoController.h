#pragma once

#include "Controllers/Match/TurnController.h"
#include "Core/Singleton.h"

namespace tavrun {

/// The turns of Ludo. A player rolls until no six earns another roll, and only then plays the numbers, in any order.
/// A capture, and a token that reaches the goal, earn a roll too.
class LudoController final : public TurnController, public Singleton<LudoController> {
public:
    void onGameOver() override;

private:
    /// Starts the next move or choice, and answers whether there is one. Without one the turn ends, unless it has to
    /// wait for the undo window.
    bool tryMove(const Turn& turn, bool waitForUndo);
    bool trySelect(const Turn& turn, int token, const DynamicValueIntKeyMap& options, bool sendMove,
                   bool waitForUndo) override;

    [[nodiscard]] int diceCount() const override { return 1; }
    [[nodiscard]] LocalBot& localServer() const override;
    void playRoll(const Turn& turn, bool waitForUndo) override;
    void playHeldRoll(const Turn& turn) override;
    void resumeTurn(const Turn& turn) override;
    void completeMove(const Turn& turn, int token, int fromSquare) override;

    static void grantExtraRoll(const Turn& turn);
    static void announceLastArrival(const Turn& turn, int token);
};

} // namespace tavrun
