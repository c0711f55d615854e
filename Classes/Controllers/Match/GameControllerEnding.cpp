// The ways out of a match, and what `GameController` settles on the way.

#include "Controllers/GameServiceController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/Match/MatchDialogs.h"
#include "Controllers/PopupController.h"
#include "Controllers/SceneController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Names/PageNames.h"
#include "Core/Names/Protocol.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/Amounts.h"
#include "Engine/Core/Scheduler.h"
#include "Models/Match/Actions/GameActionManager.h"
#include "Models/Match/Actions/GameEnd.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Match/RoomController.h"
#include "Models/Rules/BoardHelper.h"
#include "Startup/StateMachineController.h"
#include "Views/MatchPopups/GenericMessagePopup.h"

namespace tavrun {
namespace {

// Takes a match from its last move, or from a player walking out, to the next page. quitGame
// either shows the standings and leaves the match in place, or goes on to endGame, which stops the
// match, settles an online one, drops the game and changes the scene. The order there matters:
// settling reads currentGame, so it has to run before forgetMatch. The user's totals grow through
// cappedSum, and a win adds to the streak and to one counter, picked by team mode first and then
// by the number of players.
void countWin(User& user, const GameConfig& config)
{
    user.setWinStreak(cappedSum(user.getWinStreak(), 1));
    if (config.roomMode == RoomMode::TEAM) {
        user.setTeamUpGamesWon(cappedSum(user.getTeamUpGamesWon(), 1));
    } else if (config.players == 2) {
        user.setTwoGamesWon(cappedSum(user.getTwoGamesWon(), 1));
    } else {
        user.setFourGamesWon(cappedSum(user.getFourGamesWon(), 1));
    }
}

void reportToGameService(const GameConfig& config, int rank)
{
    const GameServiceController* service = GameServiceController::sharedController();
    if (rank == 1) {
        service->updateGameWinAchievements(config);
    }
    // Second place goes to the leaderboard only in a four-player match; rank 2 of 3 sends nothing.
    if (rank == 1 || (rank == 2 && config.players == 4)) {
        service->updateLeaderboard(config, rank);
    }
}

} // namespace

std::string GameController::getGameExitWarning() const
{
    return MatchDialogs::exitWarning(currentGame.get());
}

void GameController::showGameExitWarning() const
{
    MatchDialogs::askAboutLeaving(currentGame.get());
}

void GameController::quitGame(bool showResult)
{
    leaveBreadcrumb("Quit game start");
    // Without a game both flags are false, and quitting falls through to endGame, which copes with
    // a null currentGame.
    const bool goesOn = currentGame && !currentGame->isGameOver();
    const bool isOnline = currentGame && currentGame->isReal();
    if (isOnline) {
        send(msg::kLeaveGame);
    } else if (goesOn) {
        // This save outlives the endGame below, which clears the stored match only when the game
        // is over.
        currentGame->save();
    }

    // The standings are for a player who has finished an online match while others play on. The
    // match object is kept in that case, because showStandings reads it.
    if (showResult && isOnline && goesOn && ownSeat() != nullptr && ownSeat()->isGameOver()) {
        showStandings();
    } else {
        endGame();
    }
    leaveBreadcrumb("Quit game end");
}

void GameController::showStandings()
{
    ended = true;
    currentGame->setState(GameState::OVER);

    const auto rowOf = [this](const DynamicValue& entry) {
        const auto outcome = readFields<msg::Outcome>(entry.asValueMap());
        return GameEnd::resultRow(*currentGame->getPlayer(outcome.seat), outcome.coins);
    };
    const auto result = readFields<msg::GameOver>(currentGame->getEndResult());
    DynamicValueIntKeyMap ranked;
    for (const auto& [rank, entry] : result.ranks.value_or(DynamicValueMap{})) {
        // The key of each entry is its rank, so "2" puts its row at 2.
        ranked[DynamicValue(rank).asInt()] = rowOf(entry);
    }
    DynamicValueList stillPlaying;
    for (const DynamicValue& entry : result.unranked.value_or(DynamicValueList{})) {
        stillPlaying.emplace_back(rowOf(entry));
    }

    const bool cameFirst = ownSeat()->getRank() == 1;
    // This path does not run updateSelfStats, so a first place is marked here. It can come while
    // others still play, such as rank 1 of 4.
    if (cameFirst) {
        markWon();
    }
    PopupController::sharedController()->openGameEndPopup(cameFirst ? "Well Played!" : "Good Game",
                                                          {std::move(ranked), std::move(stillPlaying)},
                                                          GameEndPopupType::RanksAndOthers, false);
}

void GameController::endGame()
{
    leaveBreadcrumb("End game start");
    // Clearing playing and reconnecting first means that onMessage ignores whatever arrives during
    // the rest of the teardown.
    stopMatch();
    if (currentGame && currentGame->isReal()) {
        settleOnlineMatch();
    } else if (currentGame && currentGame->isGameOver()) {
        // A finished offline match has nothing to resume. One still under way keeps its save.
        UserLocalStorage::getInstance()->saveOfflineGame("");
    }
    forgetMatch();

    const bool isSignedIn = StateMachineController::sharedController()->getCurrentState() == State::Steady;
    SceneController::sharedController()->moveToScene(isSignedIn ? PageNames::PAGE_LOBBY : PageNames::PAGE_LOGIN, {},
                                                     false);
    leaveBreadcrumb("End game end");
}

// Unlike endGame, this settles nothing, leaves the offline save alone and does not change the
// scene.
void GameController::endFTUEGame()
{
    leaveBreadcrumb("FTUE End game start");
    stopMatch();
    forgetMatch();
    leaveBreadcrumb("FTUE End game end");
}

void GameController::stopMatch()
{
    // The join and reconnect timers are registered under this object, so neither can fire for a
    // match that is gone.
    engine::scheduler().cancelAll(this);
    // The flags started and won are left out on purpose of order: settleOnlineMatch still reads
    // started after this call. beginMatch resets both.
    playing = stakeCharged = joining = tagJoining = ended = reconnecting = false;
    SoundController::sharedController()->cleanLoopSounds();
    PopupController::sharedController()->hideSpinnerLayer();
    GameActionManager::reset();
    UserLocalStorage::getInstance()->setLastRoomId("");
    if (RoomController* room = getRoomController()) {
        room->onGameOver();
    }
}

// Anything that reads the match has to run before this. Dropping boardHelper also lets canPlayRoom
// accept another game type next time.
void GameController::forgetMatch()
{
    currentGame.reset();
    boardHelper.reset();
    removeListeners();
}

// Clears earlier notices away before dismissFromMatch or showResult opens a popup of its own.
void GameController::closeMatchNotices()
{
    PopupController& popups = *PopupController::sharedController();
    popups.closePopup(popups.cached<GenericMessagePopup>());
    popups.closeGenericPopup();
}

void GameController::settleOnlineMatch()
{
    // The achievements go by the player's record as it was before this match.
    if (const PlayerInfo* self = ownSeat()) {
        reportToGameService(*currentGame->getGameConfig(), self->getRank());
    }
    // Leaving before the match has started changes no streak, coins or count of games.
    if (started) {
        updateSelfStats();
    }
}

void GameController::updateSelfStats()
{
    User* user = UserController::sharedController()->getCurrentUser();
    if (user == nullptr || ownSeat() == nullptr) {
        return;
    }
    const GameConfig& config = *currentGame->getGameConfig();
    const int rank = ownSeat()->getRank();
    // Rank 2 of 4 is a runner-up and earns the second reward. Rank 2 of 2 is simply a loss, with
    // no coins. Rank 2 in a four-player team match counts as a win and earns the first reward.
    const bool isRunnerUp = rank == 2 && config.players > 2;
    // The winner's partner is second only in the order of arrival.
    const bool isWinner = rank == 1 || (isRunnerUp && config.roomMode == RoomMode::TEAM);

    if (isWinner) {
        countWin(*user, config);
    } else {
        // A runner-up loses the streak too, although coins follow below.
        user->setWinStreak(0);
    }
    if (isWinner || isRunnerUp) {
        // Set for a paid second place as well, not just for a win.
        won = true;
        const GameReward reward = ConfigController::getGameReward(config);
        const std::int64_t coins = isWinner ? reward.first : reward.second;
        user->setTotalWinAmount(cappedSum(user->getTotalWinAmount(), coins));
        user->updateCoinCount(coins, true);
    }
    user->setGamesPlayed(cappedSum(user->getGamesPlayed(), 1));
}

void GameController::dismissFromMatch(std::string_view header, std::string_view message)
{
    // The callback captures nothing and finds the controller again when the button is pressed, so
    // it holds no pointer to this object.
    const auto leaveMatch = [] {
        PopupController::sharedController()->closeGenericPopup();
        sharedController()->endGame();
    };
    closeMatchNotices();
    PopupController::sharedController()->openGenericPopup(header, message, "", "OK", nullptr, leaveMatch, true);
}

void GameController::showResult(std::string_view message, DynamicValueIntKeyMap ranks, bool byTeams, bool isPassAndPlay)
{
    // The result says what the notice said, and is the one thing left to read.
    closeMatchNotices();
    // Only the ranked rows are filled in; the list of those still playing, which showStandings
    // passes, stays empty here.
    PopupController::sharedController()->openGameEndPopup(
        message, {std::move(ranks)}, byTeams ? GameEndPopupType::Teams : GameEndPopupType::Ranks, isPassAndPlay);
}

} // namespace tavrun
