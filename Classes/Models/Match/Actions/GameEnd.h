#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Match/Actions/GameAction.h"

#include <string>

namespace tavrun {

class PlayerInfo;

namespace msg {
struct GameOver;
}

/// The last action of a match: the seats get their ranks, and the result popup opens.
class GameEnd final : public GameAction {
public:
    /// Has the match controller queue the end of a match on this device, which no server will declare.
    static void declareLocally(Game& game);
    /// One seat, as the result popup takes it.
    [[nodiscard]] static DynamicValueMap resultRow(const PlayerInfo& player, const DynamicValue& coinsWon);

    /// A `msg::GameOver`: the server's words, and rank → the seat's `msg::Outcome`.
    DynamicValueMap result;

private:
    [[nodiscard]] std::string_view name() const override { return "GameEnd"; }
    Outcome applyTo(Game& game, bool moreToCome) override;
    /// The server's message, unless the player was put out of the match before it ended.
    [[nodiscard]] static std::string headline(const Game& game, const msg::GameOver& over);
};

} // namespace tavrun
