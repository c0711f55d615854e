#include "Tests/Support/Match/BoardDriver.h"

#include "Controllers/Bots/LudoBot.h"
#include "Controllers/Bots/ParcheesiBot.h"
#include "Controllers/Match/FtueController.h"
#include "Controllers/Match/GameController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Runtime/Scheduler.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/BoardHelper.h"

#include <gtest/gtest.h>

namespace support {

using namespace tavrun;

namespace {

constexpr auto kAnswerTimer = "answer";

Game& game()
{
    return *GameController::sharedController()->getCurrentGame();
}

PlayerInfo& seatOnTurn()
{
    return *game().getPlayer(game().getCurrentIndex());
}

std::vector<int> keysOf(const DynamicValue& map)
{
    std::vector<int> keys;
    for (const auto& entry : map.asIntKeyMap()) {
        keys.push_back(entry.first);
    }
    return keys;
}

void expectBoardMapToAgreeWithTokens()
{
    const BoardHelper& rules = *GameController::sharedController()->getBoardHelper();
    BoardHelper::BoardMap byTokens;
    for (int seat = 0; seat < kSeatCount; ++seat) {
        if (!game().isPlaying(seat)) {
            continue;
        }
        for (Piece* token : game().getPlayer(seat)->getPieces()) {
            const int square = token->getGlobalBoxIndex();
            EXPECT_EQ(token->isHome(), square == kHomeSquare);
            EXPECT_EQ(token->isOnGoal(), square == kGoalSquare);
            // A server may seat, place and pair whatever it likes.
            EXPECT_TRUE(game().isReal() || rules.isSquareFor(seat, square)) << "seat " << seat << " on " << square;
            EXPECT_TRUE(game().isReal() || !token->isMaster() || token->getPair()->getGlobalBoxIndex() == square)
                << "a block is apart";
            if (square != kHomeSquare && square != kGoalSquare) {
                byTokens[square].push_back(token);
            }
        }
    }
    EXPECT_EQ(rules.getBoardMap(), byTokens);
}

} // namespace

BoardDriver::BoardDriver()
{
    subscribe(this, Events::EVENT_GAME_INIT, &BoardDriver::resume);
    subscribe(this, Events::EVENT_GAME_START, &BoardDriver::resume);
    subscribe(this, Events::EVENT_GAME_START_IMPLEMENT, &BoardDriver::resume);
    subscribe(this, Events::EVENT_SWITCH_TURN, &BoardDriver::openTurn);
    subscribe(this, Events::EVENT_EXTRA_DICE_ROLL, &BoardDriver::openTurn);
    subscribe(this, Events::EVENT_DICE_ROLL, &BoardDriver::showRoll);
    subscribe(this, Events::EVENT_HIGHLIGHT_TOKENS, &BoardDriver::showTokens);
    subscribe(this, Events::EVENT_SELECT_TOKEN, &BoardDriver::showNumbers);
    subscribe(this, Events::EVENT_MOVE_TOKEN, &BoardDriver::showMove);
    subscribe(this, Events::EVENT_UNHIGHLIGHT_TOKENS, &BoardDriver::withdrawOffers);
}

BoardDriver::~BoardDriver()
{
    ZTEventListener::removeAllListenerForTarget(this);
    engine::scheduler().cancelAll(this);
}

void BoardDriver::enter()
{
    game().markInitialized(true);
    if (game().getGameConfig()->gameMode == GameMode::TUTORIAL) {
        FtueController::sharedController()->setControlTuteStage(FtueController::ControlTuteStage::FirstRoll);
    }
    resume();
}

void BoardDriver::resume()
{
    withdrawOffers();
    if (game().getState() != GameState::PLAYING || !game().isPlaying(game().getCurrentIndex())) {
        return;
    }
    const PlayerInfo& player = seatOnTurn();
    const bool hasBonus = player.getState() == PlayerState::CAPTURED || player.getState() == PlayerState::REACHED_GOAL;
    const bool rollsNext = game().isGameType(GameType::LUDO)
        ? player.canRollDice() || hasBonus || player.getState() == PlayerState::ON_TURN
        : player.canRollDice() && !hasBonus && player.getRolls().empty();
    if (rollsNext) {
        openTurn();
    } else {
        answerLater([seat = player.getIndex()] { publish(Events::EVENT_GAME_RECONNECT, seat); });
    }
}

void BoardDriver::openTurn()
{
    withdrawOffers();
    const int seat = game().getCurrentIndex();
    if (!game().isPlaying(seat)) {
        return;
    }
    if (seatOnTurn().isHuman()) {
        diceEnabled = true;
        tapLater([this] { pressDice(); });
    } else if (seatOnTurn().isBot() && game().isGameType(GameType::LUDO)) {
        LudoBot::getInstance()->rollDice(seat);
    } else if (seatOnTurn().isBot()) {
        ParcheesiBot::getInstance()->rollDice(seat);
    }
}

void BoardDriver::showRoll(const DynamicValue& roll)
{
    withdrawOffers();
    DynamicValueMap report{{"IN", roll["IN"]}};
    if (!offersUndo) {
        report["UN"] = false;
    }
    answerLater([report] { publish(Events::EVENT_DICE_ROLL_COMPLETE, report); });
}

void BoardDriver::showTokens(const DynamicValue& offer)
{
    withdrawOffers();
    tokenOffer = offer;
    tapLater([this] { pressToken(pickFrom(offeredTokens())); });
}

void BoardDriver::showNumbers(const DynamicValue& offer)
{
    withdrawOffers();
    numberOffer = offer;
    tapLater([this] { chooseNumber(pickFrom(offeredNumbers())); });
}

void BoardDriver::showMove(const DynamicValue& move)
{
    withdrawOffers();
    const DynamicValueList& path = move["PT"].asValueVector();
    ASSERT_FALSE(path.empty());
    const DynamicValueMap arrival{{"IN", move["IN"]}, {"PI", move["PI"]}, {"TK", move["TK"]}, {"FP", path.back()}};
    answerLater([this, arrival] {
        ++movesShown;
        publish(Events::EVENT_TOKEN_MOVED, arrival);
        expectBoardMapToAgreeWithTokens();
    });
}

void BoardDriver::pressDice()
{
    withdrawOffers();
    publish(Events::EVENT_DICE_PRESSED, game().getCurrentIndex());
}

void BoardDriver::pressToken(int token)
{
    const DynamicValue offer = std::move(tokenOffer);
    const DynamicValue& options = offer["MP"].asIntKeyMap().get(token);
    ASSERT_FALSE(options.isNull()) << "token " << token << " is not on offer";
    // A token names its own seat first.
    publish(Events::EVENT_TOKEN_PRESSED,
            DynamicValueMap{{"IN", offer["PI"]}, {"PI", offer["IN"]}, {"TK", token}, {"OP", options}});
}

void BoardDriver::chooseNumber(int number)
{
    const DynamicValue offer = std::move(numberOffer);
    ASSERT_TRUE(offer["OP"].asIntKeyMap().contains(number)) << number << " is not on offer";
    publish(Events::EVENT_TOOLTIP_SELECTED,
            DynamicValueMap{{"IN", offer["IN"]}, {"PI", offer["PI"]}, {"TK", offer["TK"]}, {"NM", number}});
}

void BoardDriver::runOutOfTime()
{
    publish(Events::EVENT_PLAYER_TIME_UP, game().getCurrentIndex());
}

std::vector<int> BoardDriver::offeredTokens() const
{
    return keysOf(tokenOffer["MP"]);
}

std::vector<int> BoardDriver::offeredNumbers() const
{
    return keysOf(numberOffer["OP"]);
}

void BoardDriver::withdrawOffers()
{
    diceEnabled = false;
    tokenOffer.clear();
    numberOffer.clear();
    engine::scheduler().cancel(this, kAnswerTimer);
}

void BoardDriver::answerLater(std::function<void()> answer)
{
    engine::scheduler().cancel(this, kAnswerTimer);
    engine::scheduler().scheduleOnce(this, kAnswerTimer, 0, [answer = std::move(answer)] {
        if (GameController::sharedController()->isPlaying()) {
            answer();
        }
    });
}

void BoardDriver::tapLater(std::function<void()> tap)
{
    if (playsForPeople) {
        answerLater(std::move(tap));
    }
}

int BoardDriver::pickFrom(const std::vector<int>& choices)
{
    return choices.at(random() % choices.size());
}

} // namespace support
