/*
 * Stands in for the server during the tutorial: it chooses the dice, decides when the turn passes
 * and feeds both to GameController through the scheduler. The stage drives it all. rollDice moves
 * the stage on and delivers the scripted roll, tokenSelected and highlightTokens adjust the hand
 * and the message, and switchTurn goes on to the next turn, replays a lost one or completes the
 * tutorial. The match that the player asked for waits in savedConfig and savedCode until playNow
 * offers it.
 */
#include "Controllers/Match/FtueController.h"

#include "Controllers/AnalyticsController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SceneController.h"
#include "Controllers/UserController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Names/PageNames.h"
#include "Engine/Core/Scheduler.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Match/Game.h"
#include "Models/Match/Messages/RoomData.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"
#include "Views/Match/GuideHand.h"

#include <algorithm>
#include <optional>

namespace tavrun {
namespace {

using Stage = FtueController::ControlTuteStage;

constexpr int kPlayerSeat = 0;
constexpr float kHesitationSeconds = 4;
constexpr float kTurnPauseSeconds = 0.2f;
// One key for the hand's timer, so that a new stage can cancel what the last one scheduled.
constexpr auto kHandTimer = "guideHandShow";

// One scripted roll: the stage in which it is made, the die it shows, and the stage and message
// that follow.
struct LudoStep {
    Stage stage;
    int die;
    Stage next;
    std::string_view message;
};

// A roll in a stage that has no row is ignored. The step from LeaveHome to SecondRoll is missing
// here because no roll causes it: switchTurn makes it when the turn ends.
constexpr LudoStep kLudoScript[] = {
    {Stage::FirstRoll, 6, Stage::FirstBonusRoll, "FTUE_RE_ROLL_1"},
    {Stage::FirstBonusRoll, 3, Stage::LeaveHome, "FTUE_TAP_TOKEN_1"},
    {Stage::SecondRoll, 6, Stage::SecondBonusRoll, "FTUE_RE_ROLL_2"},
    {Stage::SecondBonusRoll, 4, Stage::TapToken, "FTUE_TAP_TOKEN_2"},
};

Game* currentGame()
{
    return GameController::sharedController()->getCurrentGame();
}

void say(std::string_view message)
{
    publish(board::TuteMessageChange{std::string(message)});
}

void tell(std::string_view message, std::string_view buttonLabel, PopupController::Callback action)
{
    PopupController::sharedController()->openGenericPopup("", message, "", buttonLabel, nullptr, std::move(action),
                                                          true);
}

void pointAtTarget(Stage stage, int token)
{
    // ChooseNumber does not come this way, as setControlTuteStage shows the hand on the tooltip at
    // once.
    if (stage == Stage::LeaveHome || stage == Stage::TapToken) {
        publish(board::ShowHandOnPiece{token});
    } else if (stage != Stage::Complete) {
        publish(board::ShowHandOnDice{});
    }
}

/// Where a turn that ran out of time is played again from, if the script has moved on since it began.
std::optional<Stage> stageToReplay(Stage stage)
{
    if (!GameConstant::isAppLudo()) {
        // The double has been played by then, so only the second roll is lost.
        return stage == Stage::TapToken ? std::optional(Stage::FirstBonusRoll) : std::nullopt;
    }
    // The whole turn is played again: time running out at LeaveHome goes back to FirstRoll, so the
    // 6 and then the 3 are rolled once more.
    if (stage == Stage::FirstBonusRoll || stage == Stage::LeaveHome) {
        return Stage::FirstRoll;
    }
    if (stage == Stage::SecondBonusRoll || stage == Stage::TapToken) {
        return Stage::SecondRoll;
    }
    return std::nullopt;
}

} // namespace

FtueController::FtueController() = default;

FtueController::~FtueController()
{
    // The timers are registered under this object, so none may outlive it.
    engine::scheduler().cancelAll(this);
}

void FtueController::startControlTutorial(int players, RoomMode roomMode, GameMode gameMode, std::string_view code)
{
    // Starts from an empty config, so that nothing is left of an earlier request.
    savedConfig = {};
    savedConfig.players = players;
    savedConfig.roomMode = roomMode;
    savedConfig.gameMode = gameMode;
    savedCode = code;

    const User* user = UserController::sharedController()->getCurrentUser();
    if (user == nullptr) {
        return;
    }
    GameConfig tutorial;
    tutorial.players = 1;
    tutorial.gameType = static_cast<GameType>(GameConstant::getAppGameType());
    tutorial.gameMode = GameMode::TUTORIAL;
    tutorial.roomType = RoomType::CLASSIC;
    // Builds the room data that a match is loaded from, with the player alone at seat 0.
    tutorial.extra = writeFields(
        msg::RoomData{.seat = kPlayerSeat, .seats = DynamicValueIntKeyMap{{kPlayerSeat, user->getValueMapInfo()}}});
    GameController::sharedController()->startGame(tutorial);
}

GuideHand* FtueController::getGuideHand()
{
    if (!guideHand) {
        guideHand = GuideHand::createFromCSB();
        if (guideHand) {
            guideHand->initChildren();
            guideHand->setName("guideHand");
        }
    }
    return guideHand;
}

void FtueController::hideHand()
{
    // getGuideHand builds the hand if need be, so even the first hide may load its layout.
    if (GuideHand* hand = getGuideHand()) {
        hand->hide();
    }
}

void FtueController::setControlTuteStage(ControlTuteStage newStage)
{
    stage = newStage;
    // Without this, a hand scheduled for the last stage could appear in the new one and point at
    // the wrong target.
    engine::scheduler().cancel(this, kHandTimer);
    hideHand();
    if (stage == Stage::ChooseNumber) {
        publish(board::ShowHandOnTooltip{});
    } else {
        // The token is captured now, so handToken must be set before this call; a later change
        // does not reach a timer that is already running.
        engine::scheduler().scheduleOnce(this, kHandTimer, kHesitationSeconds,
                                         [newStage, token = handToken] { pointAtTarget(newStage, token); });
    }
}

void FtueController::advance(ControlTuteStage newStage, std::string_view message)
{
    setControlTuteStage(newStage);
    say(message);
}

void FtueController::rollDice(int seat)
{
    hideHand();
    if (GameConstant::isAppLudo()) {
        handleLudoDiceRoll(seat);
    } else {
        handleParcheesiDiceRoll(seat);
    }
}

void FtueController::handleLudoDiceRoll(int seat)
{
    const LudoStep* step = std::ranges::find(kLudoScript, stage, &LudoStep::stage);
    if (step == std::end(kLudoScript)) {
        return;
    }
    if (stage == Stage::FirstRoll) {
        AnalyticsController::sharedController()->logFbEventWithUserData("ftueStep1");
    }
    // The stage changes before the roll is delivered, so whatever the roll sets off finds the new
    // stage. In FirstRoll the stage becomes FirstBonusRoll, and then the 6 arrives.
    advance(step->next, step->message);
    deliverRoll(seat, {.die = step->die});
}

void FtueController::handleParcheesiDiceRoll(int seat)
{
    if (stage == Stage::FirstRoll) {
        if (Game* game = currentGame()) {
            game->setFastMove(false);
        }
        advance(Stage::FirstBonusRoll, "FTUE_GOT_DOUBLE");
        deliverRoll(seat, {.firstDie = 5, .secondDie = 5});
    } else if (stage == Stage::FirstBonusRoll) {
        // Set before advance, whose timer captures it.
        handToken = 1;
        advance(Stage::TapToken, "TAP_ON_ANY_TOKEN");
        deliverRoll(seat, {.firstDie = 3, .secondDie = 4});
    }
}

void FtueController::deliverRoll(int seat, const msg::Dice& dice)
{
    msg::DiceRoll roll;
    // Copies only the dice part of the message; the seat is filled in separately.
    static_cast<msg::Dice&>(roll) = dice;
    roll.seat = seat;
    // Goes through the scheduler instead of arriving inside the caller's own call. The match may
    // be gone by then, so the game and the seat are looked up again.
    engine::scheduler().scheduleOnce(this, "rollDice", 0, [seat, dice = writeFields(roll)] {
        if (const Game* game = currentGame(); game != nullptr && game->getPlayer(seat) != nullptr) {
            GameController::sharedController()->onDiceRoll(dice);
        }
    });
}

void FtueController::tokenSelected(int /*token*/)
{
    if (stage == Stage::TapToken) {
        say("SELECT_ANY_NUM");
        setControlTuteStage(Stage::ChooseNumber);
    } else if (stage == Stage::LeaveHome && guideHand) {
        // Tests the member directly, so that a tap never builds a hand only to hide it.
        guideHand->removeFromParent(engine::Cleanup::Keep);
        guideHand->hide();
    }
}

void FtueController::highlightTokens()
{
    Game* game = currentGame();
    PlayerInfo* player = game != nullptr ? game->getPlayer(game->getSelfIndex()) : nullptr;
    if (player == nullptr) {
        return;
    }
    // A copy, so the filter below leaves the player's own map alone.
    DynamicValueIntKeyMap movable = player->getMovablePieces();
    if (GameConstant::isAppLudo() && stage == Stage::TapToken) {
        // The six could bring out another token, but this step is about choosing a number for one on the track.
        std::erase_if(movable, [player](const auto& entry) {
            return player->getPiece(entry.first)->getGlobalBoxIndex() <= kHomeSquare;
        });
        // Takes the last token left by key and sets the same stage again, which restarts the timer
        // with that token. When none is left, the hand keeps its earlier target.
        if (!movable.empty()) {
            handToken = movable.rbegin()->first;
            setControlTuteStage(Stage::TapToken);
        }
    } else if (!GameConstant::isAppLudo() && stage == Stage::ChooseNumber) {
        say("TAP_ON_ANY_TOKEN");
    }
    const int seat = game->getSelfIndex();
    publish(board::HighlightTokens{.seat = seat, .owner = seat, .movable = std::move(movable)});
}

void FtueController::switchTurn(int timedOutSeat)
{
    // The timeout is tested first, because running out of time in ChooseNumber must not count as
    // finishing the tutorial.
    if (timedOutSeat == kPlayerSeat) {
        onTimeUp();
    } else if (stage == Stage::ChooseNumber) {
        complete();
    } else {
        if (stage == Stage::LeaveHome) {
            advance(Stage::SecondRoll, "ROLL_SECOND_1");
        }
        triggerSwitchTurn(timedOutSeat);
    }
}

void FtueController::triggerSwitchTurn(int timedOutSeat)
{
    // The turn comes back to seat 0 every time, there being no other player. After the pause the
    // match is checked again, as it may have ended meanwhile.
    engine::scheduler().scheduleOnce(this, "switchTurn", kTurnPauseSeconds, [timedOutSeat] {
        if (currentGame() != nullptr) {
            GameController::sharedController()->onNextTurn(
                writeFields(msg::NextTurn{.seat = kPlayerSeat, .timedOutSeat = timedOutSeat}));
        }
    });
}

void FtueController::onTimeUp()
{
    tell("FTUE_RAN_OUT_TIME", "OK", [] {
        PopupController::sharedController()->closeGenericPopup();
        sharedController()->triggerSwitchTurn(kNoSeat);
    });
    // The stage steps back at once, while the new turn waits for the OK button. In Ludo, time
    // running out at TapToken goes back to SecondRoll.
    if (const std::optional<Stage> earlier = stageToReplay(stage)) {
        setControlTuteStage(*earlier);
    }
}

void FtueController::complete()
{
    // This also hides the hand, and the timer that it starts shows nothing, since pointAtTarget
    // skips Complete.
    setControlTuteStage(Stage::Complete);
    publish(board::UnhighlightTokens{.seat = kPlayerSeat, .owner = kPlayerSeat, .turnOver = true});
    // Recorded before the popup opens, so it does not depend on the player tapping the button.
    if (User* user = UserController::sharedController()->getCurrentUser()) {
        user->setFtueStage(1);
    }
    AnalyticsController::sharedController()->logFbEventWithUserData("ftueComplete");
    tell("CONGRATS_READY", "PLAY_NOW", [] { sharedController()->playNow(); });
}

void FtueController::playNow()
{
    // Ending the tutorial match leaves the page as it is, so the move to the lobby is made here,
    // before the popup for the real match opens.
    GameController::sharedController()->endFTUEGame();
    PopupController::sharedController()->closeGenericPopup();
    SceneController::sharedController()->moveToScene(PageNames::PAGE_LOBBY, GameConfig{}, false);
    // Now the match that the player asked for before the tutorial came first.
    PopupController::sharedController()->openTagTeamPopup(savedConfig.players, savedConfig.roomMode,
                                                          savedConfig.gameMode, savedCode);
}

} // namespace tavrun
