/*
 * Checks what a single seat keeps between moves: its dice, undos, state and tokens, including how
 * it restores them from data. The dice and state tests work on the seat alone, with no match
 * started, and the tests with JSON feed it broken entries next to good ones. Several tests go
 * through more than one turn on the same seat, and there turnOver clears the run of sixes or
 * doubles.
 */
#include "Tests/MatchModel/MatchModelTest.h"
#include "Tests/MatchModel/Position.h"

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;

class Seat : public MatchModelTest {
protected:
    Position board{GameType::LUDO, 3};
    // Bound to the board's own seat, so board has to be declared first.
    PlayerInfo& player = board.seat(0);
};

TEST_F(Seat, RollsAgainAfterASixOrADoubleButForfeitsTheThird)
{
    for (const int die : {6, 6}) {
        player.roll(die);
        EXPECT_TRUE(player.canRollDice());
    }
    player.roll(6);
    EXPECT_THAT(player.getRolls(), IsEmpty());
    EXPECT_FALSE(player.canRollDice());
    EXPECT_TRUE(player.hasRolledConsecutive());
    EXPECT_EQ(player.getLastNum(), 6);

    player.turnOver(true);
    // The 3 ends the run, so the last six counts as a first one and is not forfeited.
    for (const int die : {6, 6, 3, 6}) {
        player.roll(die);
        EXPECT_EQ(player.canRollDice(), die == 6);
    }
    EXPECT_THAT(player.getRolls(), ElementsAre(6, 6, 3, 6));

    player.turnOver(true);
    // The pair 1, 4 resets the count in the same way. The doubles 3, 3 and 6, 6 and then 1, 1 make
    // three, though their numbers differ.
    for (const auto& [first, second] : {std::pair{2, 2}, {1, 4}, {3, 3}, {6, 6}}) {
        player.roll(first, second);
        EXPECT_EQ(player.canRollDice(), first == second);
    }
    player.roll(1, 1);
    EXPECT_THAT(player.getRolls(), IsEmpty());
    EXPECT_FALSE(player.canRollDice());
    EXPECT_TRUE(player.hasRolledConsecutive());
}

TEST_F(Seat, UsesOneDieOrAllAndTakesPreRollsOnlyWhole)
{
    player.roll(4, 4);
    player.useRoll(4);
    EXPECT_THAT(player.getRolls(), ElementsAre(4));
    // No five is left among the dice, so this uses up all of them.
    player.useRoll(5);
    EXPECT_THAT(player.getRolls(), IsEmpty());

    player.updatePreRoll({1, 2, 3});
    // A request for three gives nothing although three are waiting, and it must leave them in
    // place for the next calls.
    EXPECT_THAT(player.getPreRoll(3), IsEmpty());
    EXPECT_THAT(player.getPreRoll(2), ElementsAre(1, 2));
    EXPECT_THAT(player.getPreRoll(2), IsEmpty());
    EXPECT_THAT(player.getPreRoll(1), ElementsAre(3));
}

TEST_F(Seat, CannotUndoTheRollThatReplacesAnUndoneOne)
{
    player.updatePreRoll({5});
    player.roll(6);
    player.roll(2);
    player.undo(1);
    EXPECT_THAT(player.getRolls(), ElementsAre(6));
    EXPECT_EQ(player.getLastNum(), 6);
    EXPECT_TRUE(player.canRollDice());
    // The five that was waiting is gone after the undo.
    EXPECT_THAT(player.getPreRoll(1), IsEmpty());

    player.roll(6);
    EXPECT_FALSE(player.canUndo());
    player.roll(1);
    EXPECT_TRUE(player.canUndo());
    player.undo(2);
    EXPECT_THAT(player.getRolls(), IsEmpty());
}

TEST_F(Seat, PaysMoreForEachUndo)
{
    EXPECT_EQ(player.getUndoLeft(), 0) << "nobody is signed in";
    signIn();
    EXPECT_EQ(player.getUndoLeft(), 0) << "the first match";
    signIn(json(R"({"GP": 1, "US": {"UNM": 3}})"));
    // The price is scaled by the 3 from the user's data: 6 for the first undo, 18 for the second,
    // and 300 from the eighth on. The count left drops by one each time and runs on below zero.
    for (int used = 0; const int price : {2, 6, 12, 20, 30, 50, 75, 100, 100, 100, 100, 100}) {
        EXPECT_EQ(player.getUndoCost(), 3 * price);
        EXPECT_EQ(player.getUndoLeft(), 5 - used++);
        player.undo(1);
    }
}

TEST_F(Seat, FinishesWithItsLastTokenAndThenKeepsItsState)
{
    for (int token = 0; token < kTokenCount; ++token) {
        player.updatePiece(token, kGoalSquare);
        EXPECT_EQ(player.getState(), token < 3 ? PlayerState::REACHED_GOAL : PlayerState::FINISHED);
    }
    // Going home does not count as a last move, which stays with token 3, numbered 4 from one.
    EXPECT_TRUE(player.updatePiece(0, kHomeSquare));
    EXPECT_EQ(player.getLastMovedPiece(), 4);

    for (const PlayerState state : {PlayerState::FINISHED, PlayerState::LEFT, PlayerState::PLAYING_PARTNER}) {
        player.setState(state);
        EXPECT_EQ(player.turnStart(), state != PlayerState::PLAYING_PARTNER);
        player.turnOver(true);
        EXPECT_EQ(player.getState(), state);
    }
}

TEST_F(Seat, SkipsTokensAndSquaresThatDoNotExist)
{
    // Square 58 is in the column of seat 1.
    player.init(0, json(R"({"PT": 2, "TKS": {"0": {"GI": 73}, "1": {"GI": -4}, "2": {"GI": 58}, "3": {"GI": 57},
                                             "4": {"GI": 5}, "-1": {"GI": 6}, "x": {"GI": 7}}})"));
    EXPECT_THAT(board.rules->getBoardMap(), ElementsAre(Key(57)));
    EXPECT_EQ(player.getPiece(0)->getGlobalBoxIndex(), kHomeSquare);
    EXPECT_EQ(player.serialize().get("PT"), 2);

    player.setPosTokenMap(json(R"({"5": [0, 4, -1], "200": [1], "x": [2]})"));
    EXPECT_EQ(player.getPosTokenMap(), (PlayerInfo::PosTokenMap{{5, {0}}}));
}

TEST_F(Seat, PairsNoTokenWithItselfOrInACircle)
{
    // SL names the partner counted from 1. Tokens 0 and 2 name each other, and only token 0 may
    // lead. Token 1 names itself, and token 3 a fifth token, so both stay single.
    player.init(0, json(R"({"TKS": {"0": {"GI": 5, "SL": 3}, "2": {"GI": 5, "SL": 1},
                                    "1": {"GI": 7, "SL": 2}, "3": {"GI": 8, "SL": 5}}})"));
    EXPECT_EQ(player.getPiece(0)->getPair(), player.getPiece(2));
    EXPECT_FALSE(player.getPiece(2)->isMaster());
    EXPECT_TRUE(player.getPiece(1)->isSingle() && player.getPiece(3)->isSingle());

    player.leave();
    EXPECT_THAT(board.rules->getBoardMap(), IsEmpty());
    EXPECT_TRUE(player.isGameOver());
}

} // namespace
} // namespace tavrun
