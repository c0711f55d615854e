/*
 * Closes a match, whether the server or this device declared it over. A local end is packed into
 * the same message that the server sends and handed to the match controller, so both kinds are
 * read by the one `applyTo`. That marks the match as over, gives each known seat its rank, and
 * passes the rows to the result popup.
 */
#include "Models/Match/Actions/GameEnd.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/UserController.h"
#include "Core/Language/LocalizedString.h"
#include "Models/Match/Game.h"
#include "Models/Match/MatchOutcomes.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/Numbers.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"

namespace tavrun {
namespace {

/// Experience is counted on the device and on the server alike, and we want to hear of it when the two disagree.
void reportXpMismatch(const Game& game, const msg::Outcome& outcome)
{
    // Without a user, or when the message carries no experience, there is nothing to compare.
    const User* const user = UserController::sharedController()->getCurrentUser();
    if (user == nullptr || !outcome.xp || *outcome.xp == user->getXP()) {
        return;
    }
    const std::int64_t serverXp = *outcome.xp;
    // The device's count comes first: 120 here against 150 on the server is sent as "c120 s150".
    AnalyticsController::sharedController()->logFbEventWithUserData(
        "xpMisMatch",
        {{"diff", "c" + std::to_string(user->getXP()) + " s" + std::to_string(serverXp)},
         {"game", game.getTrackingData()}});
}

} // namespace

// `coinsWon` goes into the row as it came, without being converted to a number.
DynamicValueMap GameEnd::resultRow(const PlayerInfo& player, const DynamicValue& coinsWon)
{
    return {{"index", player.getIndex()},           {"coinWin", coinsWon},        {"name", player.getName()},
            {"profilePic", player.getProfilePic()}, {"snuid", player.getSNUID()}, {"avatarId", player.getAvatarId()}};
}

void GameEnd::declareLocally(Game& game)
{
    GameController::sharedController()->onGameOver(
        writeFields(msg::GameOver{.text = "Good Game!", .ranks = game.getEndResultOffline()}));
}

std::string GameEnd::headline(const Game& game, const msg::GameOver& over)
{
    // The only way out of a match that this device still follows is the one the server takes for missed turns.
    if (const PlayerInfo* self = game.getPlayer(game.getSelfIndex());
        self != nullptr && self->getState() == PlayerState::LEFT) {
        return LocalizedString::withTokens("OUT_FOR_MISSES", {{"%COUNT%", std::to_string(game.getMaxTurnMisses())}});
    }
    // A message without a text gives an empty headline.
    return over.text.value_or("");
}

GameAction::Outcome GameEnd::applyTo(Game& game, bool /*moreToCome*/)
{
    const auto over = readFields<msg::GameOver>(result);
    // Checked before anything changes, so a message without ranks leaves the state of the match
    // alone.
    if (!over.ranks) {
        return Outcome::CutShort;
    }
    game.setState(GameState::OVER);

    DynamicValueIntKeyMap rows;
    for (const auto& [key, entry] : *over.ranks) {
        // The key of an entry is the rank and its value tells the seat: an entry under "2" that
        // names seat 3 gives seat 3 the second rank.
        const int rank = numberOfKey(key);
        const auto outcome = readFields<msg::Outcome>(entry.asValueMap());
        PlayerInfo* const player = game.getPlayer(outcome.seat);
        // One bad entry costs only its own row; the others still get their ranks and are shown.
        if (player == nullptr || rank < 0) {
            continue;
        }
        // Experience and the win concern only this device's own player, and only rank 1 is a win.
        if (player->getIndex() == game.getSelfIndex()) {
            reportXpMismatch(game, outcome);
            if (rank == 1) {
                GameController::sharedController()->markWon();
            }
        }
        player->setRank(rank);
        rows[rank] = resultRow(*player, outcome.coins);
    }

    const bool isPassAndPlay = game.getGameConfig()->gameMode == GameMode::LOCAL;
    // `rows` is moved away here, so it must not be read after this call.
    MatchOutcomes::current().showResult(headline(game, over), std::move(rows), game.isTeamRoom(), isPassAndPlay);
    return Outcome::Completed;
}

} // namespace tavrun
