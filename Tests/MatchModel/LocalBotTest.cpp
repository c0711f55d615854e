/*
 * Tests the computer opponents in their role as the server of a match on this device. A request
 * such as rollDice or switchTurn does not change the match itself: its answer comes after a delay,
 * waits in the action queue and takes effect when the queue is applied. The tests therefore make a
 * request, let time pass, apply the queue and look at the match or at the recorded events. Both
 * bots are reached through their common base, so one test can run against either.
 */
#include "Controllers/Bots/LudoBot.h"
#include "Controllers/Bots/ParcheesiBot.h"
#include "Controllers/Match/GameController.h"
#include "Core/Names/Events.h"
#include "Engine/Core/Scheduler.h"
#include "Models/Match/Actions/GameActionManager.h"
#include "Tests/MatchModel/MatchModelTest.h"

#include <set>

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class LocalServer : public MatchModelTest {
protected:
    // The instance is looked up on every call, so no reference outlives LudoBot::reset().
    static LocalBot& ludo() { return *LudoBot::getInstance(); }
    static LocalBot& parcheesi() { return *ParcheesiBot::getInstance(); }

    // Time must pass before the queue is applied, as the timers are what fill it. A delay that
    // begins when an action is applied runs only in the next call, which is why some tests call
    // this twice.
    static void playFor(float seconds)
    {
        runFor(seconds);
        applyQueuedActions();
    }
};

TEST_F(LocalServer, SeatsGuestsUntilTheTableIsFull)
{
    EXPECT_EQ(ludo().addBot(), kNoSeat) << "there is no match";
    // The table has one seat more than the free list, for the player in seat 0. With two players
    // the guest gets seat 2, across the board, and not seat 1.
    for (const std::vector<int>& free : {std::vector{2}, {1, 2}, {1, 2, 3}}) {
        start({.players = static_cast<int>(free.size()) + 1, .seats = {0}, .data = {}});
        for (const int index : free) {
            // The seat number is returned at once, but the guest sits there only after the queue
            // is applied. At a full table nothing may be queued at all.
            EXPECT_EQ(ludo().addBot(), index);
            applyQueuedActions();
            EXPECT_TRUE(seat(index).isBot());
            EXPECT_EQ(seat(index).getName(), "Guest" + seat(index).getUserId());
        }
        EXPECT_EQ(game().getState(), GameState::STARTING);
        EXPECT_EQ(ludo().addBot(), kNoSeat);
        EXPECT_TRUE(GameActionManager::getInstance()->isEmpty());
    }
}

/// Each computer player wears a face of the game's own, none that another at the table wears.
TEST_F(LocalServer, SeatsEachGuestWithAFaceThatNoneAtTheTableWears)
{
    start({.players = 4, .seats = {0}, .data = {}});
    const std::string own = seat(0).getAvatarId();
    // The player's own face is in the set from the start, so a guest who wears it fails the insert
    // just like one who copies another guest.
    std::set<std::string> worn{own};
    for (int guest = 1; guest < 4; ++guest) {
        const int index = ludo().addBot();
        applyQueuedActions();
        const std::string face = seat(index).getAvatarId();
        EXPECT_THAT(face, testing::StartsWith("avatar")) << "seat " << index;
        EXPECT_TRUE(worn.insert(face).second) << "seat " << index << " wears " << face << " twice";
    }
}

TEST_F(LocalServer, DrawsAgainForAnIdThatIsTaken)
{
    start({.seats = {0}, .data = {}});
    for (int guest = 0; guest < 3; ++guest) {
        // The same seed makes each guest draw the same id first. Were it accepted twice, the guest
        // would be moved from one seat to another, and fewer than four players would remain.
        srand48(7);
        ludo().addBot();
        applyQueuedActions();
    }
    EXPECT_EQ(game().getPlayerCount(), 4);
}

TEST_F(LocalServer, WeightsTheLudoDieButNotThoseOfParcheesi)
{
    start({});
    game().switchTurn(1, kNoSeat);
    const auto& rolls = record(Events::EVENT_DICE_ROLL);
    constexpr int kRolls = 4200;
    for (LocalBot* server : {&ludo(), &parcheesi()}) {
        std::map<int, int> first;
        std::map<int, int> second;
        for (int roll = 0; roll < kRolls; ++roll) {
            server->rollDice(1);
            engine::scheduler().advance(0.001f);
            applyQueuedActions();
            ++first[rolls.back()["NM1"].asInt()];
            ++second[rolls.back()["NM2"].asInt()];
            seat(1).turnOver(true);
        }
        for (int face = 1; face <= 6; ++face) {
            const bool isLudo = server == &ludo();
            // Ludo gives a six two chances in seven: of 4200 rolls about 1200 are sixes and 600
            // show each other face. A Parcheesi die shows each face about 700 times. The margin of
            // 90 is smaller than the gap of 100 between 600 and 700, so the two kinds of dice stay
            // apart.
            EXPECT_NEAR(first[face], isLudo ? kRolls / 7 * (face == 6 ? 2 : 1) : kRolls / 6, 90) << face;
            EXPECT_NEAR(second[face], isLudo ? 0 : kRolls / 6, 90) << face;
        }
    }
}

TEST_F(LocalServer, PassesTheTurnOnceOrEndsTheMatch)
{
    start({});
    const auto& changes = record(Events::EVENT_SWITCH_TURN);
    // Two requests before the first is answered must give one change, or a seat would be skipped.
    // The change is not there after 0.1 seconds but is by 0.3.
    ludo().switchTurn(0);
    ludo().switchTurn(kNoSeat);
    playFor(0.1f);
    EXPECT_THAT(changes, IsEmpty());
    playFor(0.2f);
    EXPECT_THAT(changes, ElementsAre(json(R"({"IN": 0, "PI": 0, "TU": 0})")));
    EXPECT_EQ(game().getCurrentIndex(), 1);

    for (const int index : {1, 2, 3}) {
        game().leave(index);
    }
    // With one seat left there is nobody to pass to, so the request ends the match and no second
    // change is announced. Those who left first rank lowest: seats 1, 2 and 3 get 4, 3 and 2.
    ludo().switchTurn(kNoSeat);
    playFor(0.3f);
    EXPECT_THAT(changes, SizeIs(1));
    EXPECT_THAT(ranks(), ElementsAre(1, 4, 3, 2));
    EXPECT_EQ(game().getState(), GameState::OVER);
}

TEST_F(LocalServer, PlaysTheHighestTokenByTheHighestNumber)
{
    start({});
    const auto& moves = record(Events::EVENT_MOVE_TOKEN);
    seat(1).updatePiece(0, 20);
    seat(1).updatePiece(2, 30);
    seat(1).updatePiece(3, kGoalSquare);
    seat(1).setRoll(std::vector{2, 4, 3});

    // Token 3 is in the goal, so token 2 on 30 is the furthest that can move. It takes the 4 out
    // of 2, 4 and 3 and walks 31 to 34.
    ludo().moveToken(1, seat(1).getMovablePieces());
    playFor(0.4f);
    EXPECT_THAT(moves, IsEmpty());
    playFor(0.2f);
    // The options are read again here because the 4 is spent. The chosen token 0 takes the higher
    // of the remaining 2 and 3 and goes from 20 to 23.
    ludo().selectToken({.seat = 1, .token = 0, .options = seat(1).getMovablePieces().get(0).asIntKeyMap()});
    playFor(0.6f);
    EXPECT_THAT(moves,
                ElementsAre(json(R"({"IN": 1, "PI": 1, "TK": 2, "PT": [31, 32, 33, 34], "DL": 4})"),
                            json(R"({"IN": 1, "PI": 1, "TK": 0, "PT": [21, 22, 23], "DL": 3})")));
}

TEST_F(LocalServer, AnswersNothingAfterAResetOrForAnEmptySeat)
{
    start({.seats = {0, 1}});
    const DynamicValueIntKeyMap movable{{0, DynamicValueIntKeyMap{{6, 1}}}};
    ludo().rollDice(0);
    ludo().switchTurn(kNoSeat);
    ludo().moveToken(0, movable);
    ludo().removePlayer(0);
    // The four requests above are still waiting for their delays, and the reset must drop them
    // all.
    LudoBot::reset();

    ludo().rollDice(2);
    ludo().moveToken(2, movable);
    ludo().moveToken(0, DynamicValueIntKeyMap{});
    ludo().selectToken({.seat = 0, .token = 0});
    ludo().removePlayer(2);
    // The queue is deliberately not applied, so a late answer would still be in it for the check
    // below.
    runFor(1);
    EXPECT_TRUE(GameActionManager::getInstance()->isEmpty());
}

TEST_F(LocalServer, PassesTheTurnOnWhenItsSeatIsRemoved)
{
    // The plus turns each lambda into a plain function pointer; two lambdas have different types
    // and could not share one list.
    for (LocalBot* (*server)() : {+[] { return &ludo(); }, +[] { return &parcheesi(); }}) {
        // Ludo plays without teams here, since removing a team player would end its match before
        // the turn could pass.
        start({.roomMode = server() == &ludo() ? RoomMode::NORMAL : RoomMode::TEAM});
        const auto& rolls = record(Events::EVENT_DICE_ROLL);
        server()->rollDice(0);
        server()->removePlayer(0);
        // The removal is applied in this first step. Passing the turn has its own delay after that
        // and needs the second step.
        playFor(0.1f);
        playFor(0.3f);
        EXPECT_THAT(rolls, SizeIs(1));
        EXPECT_THAT(ranks(), ElementsAre(4, 0, 0, 0));
        EXPECT_EQ(game().getCurrentIndex(), 1);
    }

    start({});
    ludo().removePlayer(2);
    playFor(0.4f);
    EXPECT_TRUE(seat(2).isGameOver());
    EXPECT_EQ(game().getCurrentIndex(), 0);
}

TEST_F(LocalServer, PassesTheTurnOnFromASeatRemovedWhileTheTurnWentToIt)
{
    for (LocalBot* (*server)() : {+[] { return &ludo(); }, +[] { return &parcheesi(); }}) {
        for (const bool turnArrivesFirst : {true, false}) {
            SCOPED_TRACE(turnArrivesFirst ? "the turn arrives first" : "the removal arrives first");
            start({});
            server()->switchTurn(kNoSeat);
            if (turnArrivesFirst) {
                // Time passes but the queue is not applied, so the turn change is already waiting
                // when the removal is queued behind it. Without this the removal, whose delay is
                // shorter, gets ahead. Either way the turn must end with seat 2.
                runFor(0.3f);
            }
            server()->removePlayer(1);
            runFor(0.3f);
            playFor(0.1f);
            playFor(0.5f);
            EXPECT_TRUE(seat(1).isGameOver());
            EXPECT_EQ(game().getCurrentIndex(), 2);
        }
    }
}

TEST_F(LocalServer, RanksALudoTeamThatLosesAPlayerLast)
{
    for (int removed = 0; removed < kSeatCount; ++removed) {
        start({.roomMode = RoomMode::TEAM});
        ludo().removePlayer(removed);
        playFor(0.1f);
        EXPECT_EQ(game().getState(), GameState::OVER);
        // The loss counts for the whole team, yet the player who was removed ranks 3 and the
        // partner who stayed ranks 4.
        EXPECT_EQ(seat(oppositeSeat(removed)).getRank(), 4);
        EXPECT_EQ(seat(removed).getRank(), 3);
    }

    // Seat 1 has already taken rank 4 by leaving, so its partner in seat 3 gets 3 on removal and
    // the other team gets 1 and 2.
    start({.roomMode = RoomMode::TEAM}).leave(1);
    ludo().removePlayer(3);
    playFor(0.1f);
    EXPECT_THAT(ranks(), ElementsAre(2, 4, 1, 3)) << "a partner who has left keeps that rank";
}

} // namespace
} // namespace tavrun
