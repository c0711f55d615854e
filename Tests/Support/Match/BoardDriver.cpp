/*
 * Turns the events of a match into the answers that a person, a seat panel or the board would
 * give. A handler first withdraws what was on offer, then records the new offer or schedules a
 * reply, and the reply is published as another event or pressed on the real dice button. All
 * replies share one timer, so a newer event replaces an older reply. Whether the board page is on
 * screen decides how much is left to the driver. A current match must exist for nearly all of
 * this.
 */
#include "Tests/Support/Match/BoardDriver.h"

#include "Controllers/Bots/LudoBot.h"
#include "Controllers/Bots/ParcheesiBot.h"
#include "Controllers/Match/FtueController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/SceneController.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Widgets/Widget.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Tests/Support/Match/BoardAgreement.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/Seat/PlayerComponent.h"

#include <gtest/gtest.h>

namespace support {

using namespace tavrun;

namespace {

// The names differ so that withdrawing an answer leaves a pending check of the last move in place.
constexpr auto kAnswerTimer = "answer";
constexpr auto kCheckTimer = "check";

// Dereferences the current match unchecked, so callbacks that run later must first ask whether a
// match is still on.
Game& game()
{
    return *GameController::sharedController()->getCurrentGame();
}

PlayerInfo& seatOnTurn()
{
    return *game().getPlayer(game().getCurrentIndex());
}

// Keeps the order of the map, on which the first number and last token of takeWhatIsOffered
// depend.
std::vector<int> keysOf(const DynamicValueIntKeyMap& map)
{
    std::vector<int> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    return keys;
}

/// The panel of the seat on the board that is on screen, which then rolls and times the turn itself.
SeatPanel* panelOf(int seat)
{
    auto* page = dynamic_cast<GameBoard*>(SceneController::sharedController()->getCurrentPage());
    return page != nullptr ? page->seatPanel(seat) : nullptr;
}

} // namespace

BoardDriver::BoardDriver()
{
    // Several of these may arrive for one start. That does no harm, as resume drops the pending
    // answer and works out the turn afresh.
    subscribe<board::GameInit>(this, [this](const auto&) { resume(); });
    subscribe<board::GameStart>(this, [this](const auto&) { resume(); });
    subscribe<board::GameStartImplement>(this, [this](const auto&) { resume(); });
    subscribe<board::SwitchTurn>(this, [this](const auto&) { openTurn(); });
    subscribe<board::ExtraDiceRoll>(this, [this](const auto&) { openTurn(); });
    subscribe(this, &BoardDriver::showRoll);
    subscribe(this, &BoardDriver::showTokens);
    subscribe(this, &BoardDriver::showNumbers);
    subscribe(this, &BoardDriver::showMove);
    subscribe<board::UnhighlightTokens>(this, [this](const auto&) { withdrawOffers(); });
    // Checked once the room controller, which hears of it later, has moved the token.
    subscribe<board::TokenMoved>(this, [this](const auto&) {
        // Without a board, showMove counts the move itself after publishing this same event. The
        // condition keeps one move from raising the count by 2.
        if (boardIsShown()) {
            engine::scheduler().scheduleOnce(this, kCheckTimer, 0, [this] {
                // The player may have left the match meanwhile.
                if (GameController::sharedController()->isPlaying()) {
                    countMove();
                }
            });
        }
    });
}

bool BoardDriver::boardIsShown()
{
    return dynamic_cast<GameBoard*>(SceneController::sharedController()->getCurrentPage()) != nullptr;
}

// Listeners and both timers capture this object, so none may outlive it.
BoardDriver::~BoardDriver()
{
    ZTEventListener::removeAllListenerForTarget(this);
    engine::scheduler().cancelAll(this);
}

// Ends by resuming, so that a turn which opened before the page came up is offered again.
void BoardDriver::enter()
{
    game().markInitialized(true);
    if (game().getGameConfig()->gameMode == GameMode::TUTORIAL) {
        FtueController::sharedController()->setControlTuteStage(FtueController::ControlTuteStage::FirstRoll);
    }
    resume();
}

// Finds out from the state of the match, not from an event, whether the seat on turn has a roll to
// make or something else to finish.
void BoardDriver::resume()
{
    withdrawOffers();
    if (game().getState() != GameState::PLAYING || !game().isPlaying(game().getCurrentIndex())) {
        return;
    }
    const PlayerInfo& player = seatOnTurn();
    const bool hasBonus = player.getState() == PlayerState::CAPTURED || player.getState() == PlayerState::REACHED_GOAL;
    // In Ludo a capture or a goal leads to a roll. In Parcheesi it does not, and rolls still to be
    // used also come first: a seat that may roll but holds one unused roll takes the other branch.
    const bool rollsNext = game().isGameType(GameType::LUDO)
        ? player.canRollDice() || hasBonus || player.getState() == PlayerState::ON_TURN
        : player.canRollDice() && !hasBonus && player.getRolls().empty();
    if (rollsNext) {
        openTurn();
    } else if (!boardIsShown()) {
        // The seat is copied, because the player may be gone by the time this runs.
        answerLater([seat = player.getIndex()] { publish(board::GameReconnect{seat}); });
    }
}

// A seat that is neither a person's nor a bot's gets no action here.
void BoardDriver::openTurn()
{
    withdrawOffers();
    const int seat = game().getCurrentIndex();
    if (!game().isPlaying(seat)) {
        return;
    }
    if (seatOnTurn().isHuman()) {
        // Set after withdrawOffers, which clears it. It stays set while a test does the tapping,
        // so that awaitsRoll can report it.
        diceEnabled = true;
        tapLater([this] { pressDice(); });
    } else if (boardIsShown()) {
        // The board asks them itself when a turn opens or comes back.
    } else if (seatOnTurn().isBot() && game().isGameType(GameType::LUDO)) {
        LudoBot::getInstance()->rollDice(seat);
    } else if (seatOnTurn().isBot()) {
        ParcheesiBot::getInstance()->rollDice(seat);
    }
}

void BoardDriver::showRoll(const board::DiceRoll& roll)
{
    withdrawOffers();
    // A panel on screen ends the roll itself, and a second report from here would end it twice.
    if (panelOf(roll.seat) != nullptr) {
        return;
    }
    board::DiceRollComplete report{.seat = roll.seat};
    // Only ever turns the undo off; otherwise the report keeps its default.
    if (!offersUndo) {
        report.undoOffered = false;
    }
    answerLater([report] { publish(report); });
}

void BoardDriver::showTokens(const board::HighlightTokens& offer)
{
    withdrawOffers();
    tokenOffer = offer;
    // The choice is made when the timer fires, from the offer as it stands then.
    tapLater([this] { pressToken(pickFrom(offeredTokens())); });
}

void BoardDriver::showNumbers(const board::SelectToken& offer)
{
    withdrawOffers();
    numberOffer = offer;
    tapLater([this] { chooseNumber(pickFrom(offeredNumbers())); });
}

void BoardDriver::showMove(const board::MoveToken& move)
{
    withdrawOffers();
    if (boardIsShown()) {
        return;
    }
    ASSERT_FALSE(move.path.empty());
    // The token arrives at the last square of its path: a path of 5, 6, 7 gives 7.
    const board::TokenMoved arrival{
        .seat = move.seat, .owner = move.owner, .token = move.token, .square = move.path.back().asInt()};
    // Published before counting, because the check reads the match as the listeners to the arrival
    // leave it.
    answerLater([this, arrival] {
        publish(arrival);
        countMove();
    });
}

void BoardDriver::countMove()
{
    ++movesShown;
    expectRulesToAgreeWithTokens(game(), *GameController::sharedController()->getBoardHelper());
}

// Withdrawing first also cancels an automatic tap still pending, so a press by the test is not
// followed by another.
void BoardDriver::pressDice()
{
    withdrawOffers();
    const int seat = game().getCurrentIndex();
    const auto* panel = dynamic_cast<const PlayerComponent*>(panelOf(seat));
    const engine::Widget* button = panel != nullptr ? panel->getDiceButton() : nullptr;
    // With no button to touch, the event that a press stands for is published directly.
    if (button == nullptr) {
        publish(board::DicePressed{seat});
        return;
    }
    // A server may leave the dice of its match to the clock.
    if (game().isReal() && !(button->isShown() && button->isEnabled())) {
        return;
    }
    ASSERT_TRUE(button->isShown() && button->isEnabled()) << "the dice of seat " << seat << " cannot be pressed";
    // A touch needs world coordinates, so the centre of the button is converted from its own.
    engine::touches().press(button->toWorld(button->size().center()));
    engine::touches().release();
}

void BoardDriver::pressToken(int token)
{
    ASSERT_TRUE(tokenOffer.has_value()) << "no token is on offer";
    // The offer is taken out before publishing, so that a new one made by a listener meanwhile is
    // not wiped. The local copy also keeps the options alive during the call.
    const board::HighlightTokens offer = *std::exchange(tokenOffer, std::nullopt);
    const auto options = offer.movable.find(token);
    ASSERT_TRUE(options != offer.movable.end()) << "token " << token << " is not on offer";
    publish(board::TokenPressed{
        .tokenSeat = offer.owner, .seat = offer.seat, .token = token, .options = options->second.asIntKeyMap()});
}

void BoardDriver::chooseNumber(int number)
{
    ASSERT_TRUE(numberOffer.has_value()) << "no number is on offer";
    // Taken out first for the same reason as in pressToken. A number that is not on offer fails
    // the test and still uses up the offer.
    const board::SelectToken offer = *std::exchange(numberOffer, std::nullopt);
    ASSERT_TRUE(offer.options.contains(number)) << number << " is not on offer";
    publish(board::ToolTipSelected{.seat = offer.seat, .owner = offer.owner, .token = offer.token, .number = number});
}

void BoardDriver::takeWhatIsOffered()
{
    if (awaitsRoll()) {
        pressDice();
    } else if (const std::vector<int> numbers = offeredNumbers(); !numbers.empty()) {
        chooseNumber(numbers.front());
    } else if (const std::vector<int> tokens = offeredTokens(); !tokens.empty()) {
        pressToken(tokens.back());
    }
}

void BoardDriver::runOutOfTime()
{
    publish(board::PlayerTimeUp{game().getCurrentIndex()});
}

std::vector<int> BoardDriver::offeredTokens() const
{
    return tokenOffer ? keysOf(tokenOffer->movable) : std::vector<int>{};
}

std::vector<int> BoardDriver::offeredNumbers() const
{
    return numberOffer ? keysOf(numberOffer->options) : std::vector<int>{};
}

// The pending answer goes too, since it would act on an offer that no longer exists.
void BoardDriver::withdrawOffers()
{
    diceEnabled = false;
    tokenOffer.reset();
    numberOffer.reset();
    engine::scheduler().cancel(this, kAnswerTimer);
}

void BoardDriver::answerLater(std::function<void()> answer)
{
    engine::scheduler().cancel(this, kAnswerTimer);
    // Even with no delay the answer waits for the scheduler, so it never runs inside the event
    // that caused it. The test for a running match comes first because game() needs one.
    engine::scheduler().scheduleOnce(this, kAnswerTimer, 0, [answer = std::move(answer)] {
        // A match may end, or be left, before the next frame.
        if (GameController::sharedController()->isPlaying() && game().getState() != GameState::OVER) {
            answer();
        }
    });
}

// Only taps depend on this switch. The ends of rolls and moves go straight to answerLater, so a
// match still advances when the test plays.
void BoardDriver::tapLater(std::function<void()> tap)
{
    if (playsForPeople) {
        answerLater(std::move(tap));
    }
}

// The choices must not be empty, as their number is the divisor. A draw of 10 among 4 choices
// gives index 2. The generator starts from its default seed, so picks repeat from run to run
// unless a test seeds it.
int BoardDriver::pickFrom(const std::vector<int>& choices)
{
    return choices.at(random() % choices.size());
}

} // namespace support
