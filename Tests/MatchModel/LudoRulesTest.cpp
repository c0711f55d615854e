/*
 * Checks the Ludo rules on boards set up through Position, without a running match. The tables
 * pair a situation with the rooms it holds in, and a fresh board is built for each room, so no row
 * affects another. Seat 0 makes the moves there. The later tests carry one board through several
 * moves, where the order of steps counts: captures and blocks depend on what moved before.
 */
#include "Tests/MatchModel/Position.h"

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

constexpr GameType kLudo = GameType::LUDO;
const Rooms kAll{1, 2, 3, 4, 5, 6};
// The six rooms are split twice: by whether two tokens of a seat form a block, and by whether a
// seat must capture before its column opens. Rooms 5 and 6 have both rules, room 1 neither.
const Rooms kWithBlocks{3, 5, 6};
const Rooms kWithoutBlocks{1, 2, 4};
const Rooms kMustKill{2, 4, 5, 6};
const Rooms kNeedNotKill{1, 3};

TEST(LudoRules, OfferTheseMoves)
{
    // A block spends two pips per square: with a 4 the pair on 3 reaches 5, with a 6 it would have
    // to pass the block there. The "!" falls on moves that go past the entry 51 and on to square 1
    // or beyond: 50 and 3 end on 1, but 50 and 2 end on 52, unmarked.
    const MoveCase cases[] = {
        {"only a six leaves home", kAll, {{0, 99, 99, 5}}, {6, 3}, "0:6 3:3 3:6"},
        {"the goal takes an exact count", kAll, {{55, 57, 54}}, {4}, "2:4"},
        {"the entry is passed for another lap", kMustKill, {{50, 51, 48}}, {2, 3}, "0:2 0:3! 1:2! 1:3! 2:2 2:3"},
        {"the entry is taken", kNeedNotKill, {{50, 51}}, {3}, "0:3 1:3"},
        {"a block takes even counts, led by the later token", kWithBlocks, {{5, 5}}, {4, 5}, "1:4"},
        {"two tokens are no block", kWithoutBlocks, {{5, 5}}, {5}, "0:5 1:5"},
        {"nor are they on a safe square", kAll, {{9, 9}}, {5}, "0:5 1:5"},
        {"a block bars landing and passing", kWithBlocks, {{3}, {5, 5}}, {1, 2, 3}, "0:1"},
        {"its own seat too", kWithBlocks, {{3, 5, 5}}, {3}, ""},
        {"two tokens bar nothing", kWithoutBlocks, {{3}, {5, 5}}, {2, 3}, "0:2 0:3"},
        {"nor do they on a safe square", kAll, {{7}, {9, 9}}, {2, 3}, "0:2 0:3"},
        {"a block lands on a block, but does not pass it", kWithBlocks, {{3, 3, 99, 99}, {5, 5}}, {4, 6}, "1:4"},
        {"a block does not land on its own seat", kWithBlocks, {{3, 3, 5}}, {2, 4}, "1:2 2:2 2:4"},
        {"except on a safe square", kWithBlocks, {{7, 7, 9}}, {4}, "1:4 2:4"},
    };
    for (const auto& [what, rooms, squares, dice, moves] : cases) {
        for (const int room : rooms) {
            EXPECT_EQ(Position(kLudo, room, squares).movesFor(dice), moves) << what << ", room " << room;
        }
    }
}

TEST(LudoRules, LeadTokensAlongThesePaths)
{
    // Squares 1 to 52 are the lap, 53 to 57 seat 0's column, and 99 the goal. So a six from 51
    // ends exactly on the goal, while a four from 55 is one too many and gives an empty path.
    const struct {
        Rooms rooms;
        int from;
        int steps;
        std::vector<int> path;
    } cases[] = {
        {kAll, 0, 6, {1}},
        {kNeedNotKill, 50, 3, {51, 53, 54}},
        {kMustKill, 50, 3, {51, 52, 1}},
        {kNeedNotKill, 51, 6, {53, 54, 55, 56, 57, 99}},
        {kAll, 11, 3, {12, 13, 14}},
        {kAll, 55, 3, {56, 57, 99}},
        {kAll, 55, 4, {}},
        {kAll, 99, 1, {}},
    };
    for (const auto& [rooms, from, steps, path] : cases) {
        for (const int room : rooms) {
            EXPECT_EQ(Position(kLudo, room, {{from}}).pathFor(steps), path)
                << from << "+" << steps << ", room " << room;
        }
    }
}

TEST(LudoRules, TakeEachSeatFromItsStartThroughItsOwnColumn)
{
    // Each first token stands on the entry to its own column, 13 squares further per seat: for
    // seat 1 that is 51 + 13 - 52 = 12. All four have therefore come the same distance, 51.
    Position board{kLudo, 1, {{51}, {12}, {25}, {38}}};
    for (int seat = 0; seat < kSeatCount; ++seat) {
        EXPECT_THAT(board.seat(seat).getPath(1, 6), ElementsAre(13 * seat + 1));
        const int column = 53 + 5 * seat;
        EXPECT_THAT(board.seat(seat).getPath(0, 6),
                    ElementsAre(column, column + 1, column + 2, column + 3, column + 4, 99));
        EXPECT_EQ(board.rules->getDistance(board.token(seat, 0)), 51);
    }
}

TEST(LudoRules, CaptureInThesePositions)
{
    // The target is reached without asking whether a move could lead there, so blocks on the way
    // play no part. A 0 leaves that token at home.
    const CaptureCase cases[] = {
        {"a single token", kAll, {{3}, {0, 5}}, 5, "1.1"},     {"even the partner's", kAll, {{3}, {}, {5}}, 5, "2.0"},
        {"none on a safe square", kAll, {{7}, {9}}, 9, ""},    {"none of the own seat", kAll, {{3, 5}}, 5, ""},
        {"none of two", kWithoutBlocks, {{3}, {5, 5}}, 5, ""},
    };
    for (const auto& [what, rooms, squares, target, captured] : cases) {
        for (const int room : rooms) {
            EXPECT_EQ(Position(kLudo, room, squares).captureOn(target), captured) << what << ", room " << room;
        }
    }

    Position crowd{kLudo, 1, {{3, 5}, {5}}};
    crowd.seat(0).updatePiece(0, 5);
    EXPECT_FALSE(crowd.seat(0).hasKilled()) << "three tokens share a square";
}

TEST(LudoRules, OpenTheColumnAfterACapture)
{
    for (const int room : kMustKill) {
        Position board{kLudo, room, {{47}, {50}}};
        EXPECT_TRUE(board.rules->mustKill());
        EXPECT_EQ(board.captureOn(50), "1.0");
        // Without the capture this path would be 51, 52, 1, and the move would be marked.
        EXPECT_THAT(board.pathFor(3), ElementsAre(51, 53, 54));
        EXPECT_EQ(board.movesFor({3}), "0:3");
    }
}

TEST(LudoRules, MoveABlockAsOneUntilItIsCapturedOrSafe)
{
    Position board{kLudo, 3, {{1, 3}, {5, 5}}};
    Piece* const leader = board.token(0, 0);
    Piece* const trailer = board.token(0, 1);
    // The token that arrives last leads the block, so token 0 gets token 1 as its pair.
    board.seat(0).updatePiece(0, 3);
    ASSERT_EQ(leader->getPair(), trailer);
    EXPECT_THAT(board.pathFor(4), ElementsAre(4, 5));

    // The leader of the captured block is the one named, and sending it home takes its partner
    // along.
    EXPECT_EQ(board.captureOn(5), "1.1");
    board.rules->updatePiece(board.token(1, 1), kHomeSquare);
    EXPECT_THAT(board.rules->getBoardMap(), ElementsAre(Pair(5, ElementsAre(leader, trailer))));
    for (const Piece* captured : {board.token(1, 0), board.token(1, 1)}) {
        EXPECT_TRUE(captured->isHome() && captured->isSingle());
    }

    // Token 1 was placed second and leads, so moving it must bring token 0 to the refuge too, and
    // only then do they part.
    for (const int refuge : {9, 53, 99}) {
        Position block{kLudo, 3, {{7, 7}}};
        block.seat(0).updatePiece(1, refuge);
        EXPECT_EQ(block.token(0, 0)->getGlobalBoxIndex(), refuge);
        EXPECT_TRUE(block.token(0, 0)->isSingle() && block.token(0, 1)->isSingle()) << refuge;
    }
}

TEST(LudoRules, ListASquaresTokensBySeatAndNumber)
{
    Position board{kLudo, 1, {{}, {}, {0, 9}, {9}}};
    board.seat(2).updatePiece(0, 9);
    board.seat(0).updatePiece(3, 9);
    EXPECT_THAT(board.rules->getAllPieceAtPosition(9),
                ElementsAre(board.token(0, 3), board.token(2, 0), board.token(2, 1), board.token(3, 0)));
    // Tokens at home are on no listed square, and numbers off the board give an empty list. These
    // lookups must not add entries to the map.
    for (const int nowhere : {-1, 0, 10, 99, 1000}) {
        EXPECT_THAT(board.rules->getAllPieceAtPosition(nowhere), IsEmpty());
    }
    EXPECT_EQ(board.rules->getBoardMap().size(), 1U);
}

TEST(LudoRules, HoldEveryTokenOfTheMatchOnOneSquareAndLetThemGo)
{
    // Placed from the last seat's last token to the first seat's first, so that each has to be put in order.
    Position board{kLudo, 1};
    std::vector<Piece*> everyToken;
    for (int seat = kSeatCount - 1; seat >= 0; --seat) {
        for (int number = kTokenCount - 1; number >= 0; --number) {
            board.rules->updatePiece(board.token(seat, number), 9);
            everyToken.insert(everyToken.begin(), board.token(seat, number));
        }
    }
    EXPECT_THAT(board.rules->getAllPieceAtPosition(9), testing::ElementsAreArray(everyToken));
    // Placing a token where it stands already changes nothing.
    board.rules->setPiece(board.token(2, 1), 9);
    EXPECT_THAT(board.rules->getAllPieceAtPosition(9), testing::ElementsAreArray(everyToken));

    // Every other one leaves, then the rest, and each square lists what it holds.
    for (const bool everyOther : {true, false}) {
        // Counting down keeps an erase from shifting the indexes still to come: first 15, 13 and
        // so on down to 1 leave, then the remaining eight.
        for (std::size_t index = everyToken.size(); index-- > 0;) {
            if (!everyOther || index % 2 == 1) {
                board.rules->updatePiece(everyToken[index], 20);
                everyToken.erase(everyToken.begin() + static_cast<std::ptrdiff_t>(index));
            }
        }
        EXPECT_THAT(board.rules->getAllPieceAtPosition(9), testing::ElementsAreArray(everyToken)) << everyOther;
    }
    EXPECT_THAT(board.rules->getAllPieceAtPosition(20), testing::SizeIs(kSeatCount * kTokenCount));
    // An emptied square has to drop out of the map, or 9 would still be listed here.
    EXPECT_THAT(board.rules->getBoardMap(), ElementsAre(Pair(20, testing::SizeIs(kSeatCount * kTokenCount))));
    board.rules->clear();
    EXPECT_THAT(board.rules->getAllPieceAtPosition(20), IsEmpty());
}

} // namespace
} // namespace tavrun
