// The ways into a match, and what `GameController` does when one of them is barred.

#include "Controllers/Match/GameController.h"
#include "Controllers/Match/MatchDialogs.h"
#include "Controllers/PopupController.h"
#include "Controllers/UserController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Language/LocalizedString.h"
#include "Core/Names/Events.h"
#include "Core/Names/Protocol.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/JsonController.h"
#include "Core/Values/ValueReading.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scheduler.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Models/Match/Messages/RoomData.h"

namespace tavrun {
namespace {

// Brings the player into a match by joining a room, starting a new match or resuming a saved one.
// Each way that passes its checks calls beginMatch, which sets playing and builds the Game. Online
// ways then use requestRoom, which sends the request and repeats it on a timer until
// takeJoinAnswer stops it or the retries run out. A room answer fills the game and opens its
// scene, while a tag room answer only records the room. A refusal, an unplayable room or silence
// ends the match and then explains why.
void showJoiningSpinner()
{
    PopupController::sharedController()->showSpinnerLayer(LocalizedString::create("JOINING"));
}

/// A team that is to be matched gathers in a room of its own first. At a private table it just sits down.
bool gathersTeam(const GameConfig& config)
{
    return config.roomMode == RoomMode::TEAM && config.gameMode != GameMode::PRIVATE_TABLE;
}

std::string_view joinRequestOf(const GameConfig& config)
{
    return gathersTeam(config) ? GAME_URI::TAG_ROOM_JOIN : GAME_URI::ROOM_JOIN;
}

/// A resumed match is always pass-and-play, and for no coins.
GameConfig configOfSavedMatch(const msg::RoomData& saved)
{
    // The saved settings go into a scratch config and only three fields are copied out, so a
    // stored stake or online mode cannot carry over.
    GameConfig stored;
    stored.readRoomSettings(saved.settings.value_or(DynamicValueMap{}));
    GameConfig config;
    config.gameType = static_cast<GameType>(GameConstant::getAppGameType());
    config.gameMode = GameMode::LOCAL;
    config.players = stored.players;
    config.roomType = stored.roomType;
    config.roomMode = stored.roomMode;
    return config;
}

/// Nobody joins a resumed match, so it has to be whole, and under way.
bool canGoOn(const Game& game)
{
    const GameConfig& config = *game.getGameConfig();
    // A save for 4 players with 3 seated is refused, and so is a team match with fewer than
    // kSeatCount players.
    const bool isFull = config.players >= 2 && game.getPlayerCount() == config.players
        && (!game.isTeamRoom() || config.players == kSeatCount);
    // The player's own seat, the one to move and the one after it must all still be playing, or
    // the turn could not pass on.
    return isFull && game.getState() == GameState::PLAYING && !game.isGameOver() && game.isPlaying(game.getSelfIndex())
        && game.isPlaying(game.getCurrentIndex()) && game.isPlaying(game.getNextIndex());
}

} // namespace

void GameController::joinGame(std::string_view roomId, const GameConfig& config)
{
    const User* user = UserController::sharedController()->getCurrentUser();
    // beginMatch sets playing, so a second tap while a join is pending does nothing.
    if (playing || user == nullptr) {
        return;
    }
    leaveBreadcrumb("Join game");
    showJoiningSpinner();
    // The Game has to exist before the room id is written into it. For a gathering team roomId
    // stays empty, and isExpected uses that to hold back ordinary match messages.
    beginMatch(config);
    (gathersTeam(config) ? currentGame->tagRoomId : currentGame->roomId) = roomId;

    requestRoom(joinRequestOf(config), {.seatMap = user->getValueMapInfo(), .roomId = std::string(roomId)}, false,
                "Join game retry");
}

void GameController::startGame(const GameConfig& config)
{
    const User* user = UserController::sharedController()->getCurrentUser();
    // An online match needs a signed-in user, an offline one needs rules for its game type.
    if (playing || (config.isOnline() ? user == nullptr : !hasRules(config.gameType))) {
        return;
    }
    leaveBreadcrumb("Start game");
    // Coins equal to the stake are enough: with a stake of 500, 500 goes on and 499 opens the
    // shop. Nothing has been set up yet, so there is nothing to undo.
    if (config.isOnline() && user->getCoins() < config.stake) {
        PopupController::sharedController()->openShopPopup(ShopType::Coins, "NOT_ENOUGH_COINS");
        return;
    }
    showJoiningSpinner();
    beginMatch(config);

    if (config.isOnline()) {
        // Opening a private table comes before the team check, so a private team match creates a
        // room directly.
        const bool opensTable = config.gameMode == GameMode::PRIVATE_TABLE;
        requestRoom(opensTable ? GAME_URI::ROOM_CREATE : joinRequestOf(config),
                    {.seatMap = user->getValueMapInfo(), .settings = config.toMap()}, true, "Start game retry");
    } else {
        // There is no server answer to wait for, so the game is filled and shown at once.
        initGame(config.extra, true);
        moveToGameScene();
    }
    leaveBreadcrumb("Start game end");
}

void GameController::startSavedGame(std::string_view text)
{
    if (playing) {
        return;
    }
    const DynamicValueMap saved = JsonController::getValueMapFromJson(text);
    const auto stored = readFields<msg::RoomData>(saved);
    const GameConfig config = configOfSavedMatch(stored);
    if (hasRules(config.gameType) && stored.seat) {
        beginMatch(config);
        currentGame->setServerSeqId(1);
        initGame(saved, true);
        // The check needs a filled game, so the match is begun first and taken down again if it
        // fails.
        if (canGoOn(*currentGame)) {
            moveToGameScene();
            return;
        }
        // This puts playing back to false; otherwise every later start would be refused.
        stopMatch();
        forgetMatch();
    }
    engine::log::warning("the saved match cannot be resumed");
    // A save that cannot be resumed is dropped. A resumed one stays until the match is over.
    UserLocalStorage::getInstance()->saveOfflineGame("");
}

void GameController::beginMatch(const GameConfig& config)
{
    joinRetries = 0;
    won = started = stakeCharged = ended = false;
    playing = true;
    currentGame = std::make_unique<Game>(config);
}

void GameController::requestRoom(std::string_view type, const msg::RoomRequest& request, bool marksRepeats,
                                 std::string_view retryBreadcrumb)
{
    // A tag room request sets both flags. The tag answer clears only tagJoining, so the room
    // answer that follows still finds joining set.
    joining = true;
    tagJoining = type == GAME_URI::TAG_ROOM_JOIN;
    reconnecting = false;
    engine::scheduler().cancel(this, kReconnectTimer);
    // Listeners go in before the request leaves, so that an answer has somewhere to arrive.
    initListeners();
    send(type, request);

    // The timer outlives the caller's request, so it keeps a copy. The type and breadcrumb are
    // only views, and need text that lasts, such as the constants and literals passed here.
    msg::RoomRequest repeat = request;
    if (marksRepeats) {
        repeat.repeated = true;
    }
    auto retry = [this, type, retryBreadcrumb, repeat = std::move(repeat)](float) {
        if (!joining) {
            return;
        }
        leaveBreadcrumb(retryBreadcrumb);
        // If kMostRetries were 3, the first three runs would send again and a fourth would give
        // up.
        if (joinRetries < kMostRetries) {
            ++joinRetries;
            send(type, repeat);
        } else {
            giveUpJoining();
        }
    };
    engine::scheduler().schedule(this, kJoinTimer, kRetryInterval, std::move(retry), kMostRetries);
}

bool GameController::canPlayRoom(const DynamicValueMap& roomData) const
{
    // Works on a copy, so a room that is turned down leaves the match's config untouched. Once a
    // board exists, the room must also be of the same game type.
    GameConfig room = *currentGame->getGameConfig();
    room.readRoomSettings(readFields<msg::RoomData>(roomData).settings.value_or(DynamicValueMap{}));
    return room.isOnline() && hasRules(room.gameType) && (!boardHelper || currentGame->isGameType(room.gameType));
}

std::optional<GameController::JoinAnswer> GameController::takeJoinAnswer(const DynamicValueMap& payload, bool& waiting)
{
    const bool isRefused = readFields<msg::JoinRefusal>(payload).reason.has_value();
    const std::optional<std::string> roomId = readFields<msg::RoomCode>(payload).roomId;
    // With neither a reason nor a room id this is no answer, so the retry timer keeps running.
    if (!isRefused && !roomId) {
        return std::nullopt;
    }
    engine::scheduler().cancel(this, kJoinTimer);
    // Repeated requests can bring repeated answers. The first one clears the flag, and later ones
    // find it false and are dropped.
    if (!std::exchange(waiting, false)) {
        return std::nullopt;
    }
    return JoinAnswer{isRefused, roomId.value_or("")};
}

void GameController::onRoomJoinAck(const DynamicValueMap& payload)
{
    const std::optional<JoinAnswer> answer = takeJoinAnswer(payload, joining);
    if (!answer) {
        return;
    }
    if (answer->isRefused) {
        onJoinError(payload);
    } else if (!canPlayRoom(payload)) {
        // A room that cannot be played is explained to the player in the same way as no answer.
        giveUpJoining();
    } else {
        publish(Events::EVENT_ROOM_JOIN_ACK, answer->roomId);
        // The game takes the room's data before its scene opens and before the server is told.
        initGame(payload, true);
        moveToGameScene();
        send(msg::kRoomJoinAck);
        count("join_ack");
    }
}

void GameController::onTagRoomJoinAck(const DynamicValueMap& payload)
{
    const std::optional<JoinAnswer> answer = takeJoinAnswer(payload, tagJoining);
    if (!answer) {
        return;
    }
    // No scene change follows here, so the spinner is taken down by hand.
    PopupController::sharedController()->hideSpinnerLayer();
    if (answer->isRefused) {
        onJoinError(payload);
        return;
    }
    currentGame->tagRoomId = answer->roomId;
    count("tag_join_ack");
    publish(Events::EVENT_TAG_JOIN_ACK, answer->roomId);
}

void GameController::onJoinError(const DynamicValueMap& payload)
{
    // The match is closed first, so playing is already false when the explanation appears and the
    // player can try again.
    endGame();
    MatchDialogs::explainJoinError(payload);
}

void GameController::giveUpJoining()
{
    endGame();
    MatchDialogs::explainUnansweredJoin();
}

} // namespace tavrun
