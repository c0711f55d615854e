/*
 * Checks the Parcheesi rules on boards set up through Position, mostly by comparing moves, paths
 * and captures with short texts. Rooms 1 to 6 share one set of rules, while room 7 differs and is
 * the one whose behaviour follows the custom rules passed in. Tests of a double, a capture order
 * or a punishment first bring the board into that state by moves or by seat data, so their steps
 * cannot be swapped freely.
 */
#include "Tests/MatchModel/Position.h"

namespace tavrun {
namespace {

using testing::ElementsAre;

constexpr GameType kParcheesi = GameType::PARCHEESI;
const Rooms kAll{1, 2, 3, 4, 5, 6, 7};
const Rooms kCities{1, 2, 3, 4, 5, 6};
const Rooms kCustom{7};

TEST(ParcheesiRules, OfferTheseMoves)
{
    // While a five can bring a token out, no other move is offered, and only the first token at
    // home is listed: with 10 taken by token 0, that is token 1. A 1 and a 4 count as a five
    // together, hence the "+". The "!" marks a move that breaks up a pair, and when such a move
    // exists it is the only one on offer.
    const MoveCase cases[] = {
        {"a five has to leave home", kAll, {{10}}, {3, 5}, "1:5"},
        {"also one of both dice", kAll, {{10}}, {1, 4}, "1:5+"},
        {"unless the seat's own barrier holds the start", kAll, {{1, 1}}, {5}, "0:5 1:5"},
        {"one opponent does not hold it", kAll, {{}, {1}}, {5}, "0:5"},
        {"two do", kCities, {{}, {1}, {1}}, {5}, ""},
        {"two do not", kCustom, {{}, {1}, {1}}, {5}, "0:5"},
        {"a barrier bars landing and passing", kAll, {{3}, {5, 5}}, {1, 2, 3}, "0:1"},
        {"also on a safe square", kAll, {{6}, {8, 8}}, {1, 2, 3}, "0:1"},
        {"an opponent holds a safe square", kCities, {{6}, {8}}, {2, 4}, "0:4"},
        {"an opponent shares it", kCustom, {{6}, {8}}, {2, 4}, "0:2 0:4"},
        {"the seat itself shares it", kAll, {{6, 8}}, {2}, "0:2 1:2"},
        {"two seats on a safe square can be passed", kCities, {{6}, {8}, {8}}, {2, 4}, "0:4"},
        {"two seats on a safe square cannot", kCustom, {{6}, {8}, {8}}, {2, 4}, ""},
        {"a double breaks a barrier", kAll, {{20, 10, 10}}, {3, 3}, "1:3!"},
        {"if it can", kAll, {{20, 10, 10}, {11, 11}}, {3, 3}, "0:3"},
        {"not in the column", kAll, {{20, 70, 70}}, {3, 3}, "0:3 1:3 2:3"},
        {"a double breaks up two seats", kCustom, {{20, 8}, {8}}, {3, 3}, "1:3!"},
        {"a double leaves two seats alone", kCities, {{20, 8}, {8}}, {3, 3}, "0:3 1:3"},
        {"the goal takes an exact count", kAll, {{75, 74, 99, 99}}, {1, 2}, "0:1 1:1 1:2"},
    };
    for (const auto& [what, rooms, squares, dice, moves] : cases) {
        for (const int room : rooms) {
            EXPECT_EQ(Position(kParcheesi, room, squares).movesFor(dice), moves) << what << ", room " << room;
        }
    }
}

TEST(ParcheesiRules, TakeTheirSwitchesFromTheCustomRoomOnly)
{
    // Each switch is on by default in room 7, so turning it off there must give the result of the
    // other rooms. Turning it on in room 1 must change nothing.
    const struct {
        const char* key;
        Position::Squares squares;
        std::vector<int> dice;
        const char* movesWhenOff;
    } cases[] = {
        {"CD", {{6}, {8}}, {2, 4}, "0:4"},
        {"CB", {{6}, {8}, {8}}, {2, 4}, "0:4"},
        {"FBCD", {{20, 8}, {8}}, {3, 3}, "0:3 1:3"},
    };
    for (const auto& [key, squares, dice, movesWhenOff] : cases) {
        EXPECT_EQ(Position(kParcheesi, 7, squares, {{key, false}}).movesFor(dice), movesWhenOff) << key;
        EXPECT_EQ(Position(kParcheesi, 1, squares, {{key, true}}).movesFor(dice), movesWhenOff) << key;
    }
}

TEST(ParcheesiRules, RebuildABrokenBarrierOnlyAsALastResort)
{
    // Plays the first three of a double with token 0 and returns what the second three may do. The
    // roll has to come before the move, and only one die is spent, so that one three is left.
    const auto secondHalfOfDouble = [](const Position::Squares& squares, int target) {
        Position board{kParcheesi, 1, squares};
        board.seat(0).roll(3, 3);
        board.seat(0).updatePiece(0, target);
        board.seat(0).useRoll(3);
        return Position::describe(board.seat(0).getMovablePieces());
    };
    // Token 1 could go from 10 to 13 and rejoin its partner, but that is left out as long as token
    // 0 can move on.
    EXPECT_EQ(secondHalfOfDouble({{10, 10}}, 13), "0:3");
    // The same across the end of the lap: three steps from 67 are 68, 1, 2.
    EXPECT_EQ(secondHalfOfDouble({{67, 67}}, 2), "0:3");
    // The barrier on 15 stops token 0 on its way from 13 to 16, so rebuilding is all that remains.
    EXPECT_EQ(secondHalfOfDouble({{10, 10}, {15, 15}}, 13), "1:3");
}

TEST(ParcheesiRules, LeadTokensAlongThesePaths)
{
    // The lap has 68 squares and seat 0 leaves it after 64 for the seven column squares 69 to 75.
    // From 63 the goal is 1 + 7 + 1 = 9 steps away, so ten give no path.
    const struct {
        int from;
        int steps;
        std::vector<int> path;
    } cases[] = {
        {0, 5, {1}},
        {0, 6, {}},
        {67, 3, {68, 1, 2}},
        {12, 2, {13, 14}},
        {64, 8, {69, 70, 71, 72, 73, 74, 75, 99}},
        {64, 9, {}},
        {62, 10, {63, 64, 69, 70, 71, 72, 73, 74, 75, 99}},
        {63, 10, {}},
        {75, 1, {99}},
    };
    for (const auto& [from, steps, path] : cases) {
        EXPECT_EQ(Position(kParcheesi, 1, {{from}}).pathFor(steps), path) << from << "+" << steps;
    }

    // The first tokens stand on the entries to their columns, 17 squares apart: 64 + 17 - 68 = 13
    // for seat 1. Seven steps then end on the last column square, eight on the goal.
    Position board{kParcheesi, 1, {{64}, {13}, {30}, {47}}};
    for (int seat = 0; seat < kSeatCount; ++seat) {
        EXPECT_THAT(board.seat(seat).getPath(1, 5), ElementsAre(17 * seat + 1));
        EXPECT_EQ(board.seat(seat).getPath(0, 7).back(), 75 + 7 * seat);
        EXPECT_EQ(board.seat(seat).getPath(0, 8).back(), 99);
    }
}

TEST(ParcheesiRules, OfferABonusToEachTokenThatCanWalkAllOfIt)
{
    Position board{kParcheesi, 1, {{2, 20, 60}, {33, 33}}};
    // For the bonus of 20, token 1 would have to pass the barrier on 33, and token 2 has only 12
    // steps left to the goal. With 10, token 2 gets as far as 74.
    EXPECT_EQ(Position::describe(board.seat(0).getMovablePieces(kCaptureBonus)), "0:20*");
    EXPECT_EQ(Position::describe(board.seat(0).getMovablePieces(kGoalBonus)), "0:10* 1:10* 2:10*");
}

TEST(ParcheesiRules, CaptureInThesePositions)
{
    const CaptureCase cases[] = {
        {"a single token", kAll, {{3}, {}, {0, 5}}, 5, "2.1"},
        {"none of the own seat", kAll, {{3, 5}}, 5, ""},
        {"one on the start square", kCities, {{}, {1}}, 1, "1.0"},
        {"none on a shared square", kCustom, {{}, {1}}, 1, ""},
        {"the opponent of two", kCustom, {{0, 1}, {1}}, 1, "1.0"},
        {"the later of two opponents", kCustom, {{}, {1}, {1}}, 1, "2.0"},
    };
    for (const auto& [what, rooms, squares, target, captured] : cases) {
        for (const int room : rooms) {
            EXPECT_EQ(Position(kParcheesi, room, squares).captureOn(target), captured) << what << ", room " << room;
        }
    }

    Position board{kParcheesi, 7, {{}, {}, {1}, {1}}};
    board.seat(2).updatePiece(0, 4);
    board.seat(1).updatePiece(0, 1);
    // Seat 3 came second, and moves up to first place when seat 2 leaves.
    EXPECT_EQ(board.token(3, 0)->getArrivalOrder(), 1);
    EXPECT_EQ(board.captureOn(1), "1.0") << "the later arrival, though of the lower seat";
}

TEST(ParcheesiRules, PunishAThirdDoubleByTheRoomsRule)
{
    // Seat 1 starts on 18, so its token on 5 is further along than that on 60.
    const auto punished = [](int room, int lastMoved, const DynamicValueMap& customRules = {}) {
        // Counted from its start, the token on 60 has come 43 squares and the one on 5 has come
        // 56. Square 77 lies in the seat's column.
        Position board{kParcheesi, room, {{}, {60, 5, 77, 5}}, customRules};
        // The last moved token is numbered from 1 here, so 1 means token 0. Data without tokens
        // leaves the squares as they are.
        board.seat(1).init(1, {{"LMP", lastMoved}});
        return board.seat(1).getPunishedPieceIndex();
    };
    // Two tokens share the furthest square, and the lower number is picked.
    EXPECT_EQ(punished(1, 1), 1);
    EXPECT_EQ(punished(7, 1, {{"RP", 1}}), 1);
    EXPECT_EQ(punished(7, 1), 0);
    EXPECT_EQ(punished(7, 3), kNoToken) << "it is safe in its column";
    for (const int noToken : {-1, 0, 5}) {
        EXPECT_EQ(punished(7, noToken), kNoToken) << noToken;
    }
    // Tokens in the column, at the goal and at home are all exempt, so nobody is left to punish.
    EXPECT_EQ(Position(kParcheesi, 1, {{70, 99}}).seat(0).getPunishedPieceIndex(), kNoToken);
}

} // namespace
} // namespace tavrun
