/*
 * Checks the board's geometry on a started match: where boxes, yards, seat panels and labels lie,
 * and how they move when the board is turned. The parameterised tests run once for Ludo and once
 * for Parcheesi, and walk each seat's way by box number from the figures in Track. Box positions
 * are compared in the board's own coordinates, with the origin in the middle, while tests that
 * turn the board convert to world coordinates first. The remaining tests start a match of one game
 * themselves.
 */
#include "Core/Events/ZTEventPublisher.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/BoardEvents.h"
#include "Tests/Views/Match/BoardTest.h"
#include "Views/Match/Seat/PlayerComponent.h"

#include <cmath>

namespace tavrun {
namespace {

using enum GameType;

/// What the rules of each game say about its track.
struct Track {
    GameType game;
    // Boxes on the shared ring, numbered from 1 to this value.
    int length;
    // Boxes in one seat's home column. The columns are numbered on from the ring, seat after seat:
    // Ludo's fill 53 to 72, Parcheesi's 69 to 96.
    int column;
    /// Seat 0's last box before its home column.
    int entry;
};

float distance(engine::Vec2 a, engine::Vec2 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

constexpr Track kLudo{LUDO, 52, 5, 51};
constexpr Track kParcheesi{PARCHEESI, 68, 7, 64};

class BoardLayout : public BoardTest, public testing::WithParamInterface<Track> {
protected:
    void SetUp() override { start(localMatch(GetParam().game, GameMode::LOCAL, 4)); }

    [[nodiscard]] static engine::Vec2 boxAt(int box)
    {
        const engine::Node* node = page().getBoxNode(box);
        // An ASSERT cannot be used in a function that returns a value, so a missing box is
        // recorded as a failure and the origin stands in for it.
        EXPECT_NE(node, nullptr) << "no box " << box;
        return node != nullptr ? node->position() : engine::Vec2{};
    }

    /// The boxes of a seat's way, from its start to its goal end.
    [[nodiscard]] static std::vector<engine::Vec2> wayOf(int seat)
    {
        const Track& track = GetParam();
        const int quarter = track.length / kSeatCount;
        // Each seat is a quarter of the ring further on: in Ludo seat 1 starts at box 14 and
        // leaves at (51 + 13) % 52 = 12. The result must not be 0, since the walk below runs over
        // 1 to length and would never meet it; neither track gives 0 for its four seats.
        const int entry = (track.entry + quarter * seat) % track.length;
        std::vector<engine::Vec2> way;
        // The step wraps from the last box to 1: 52 % 52 + 1 = 1. The entry box is added before
        // the loop ends, so it belongs to the way.
        for (int box = quarter * seat + 1;; box = box % track.length + 1) {
            way.push_back(boxAt(box));
            if (box == entry) {
                break;
            }
        }
        for (int step = 0; step < track.column; ++step) {
            // For Ludo's seat 1 this runs from 52 + 1 + 5 = 58 to 62.
            way.push_back(boxAt(track.length + 1 + track.column * seat + step));
        }
        way.push_back(page().getGoalEndPosition(seat, 0));
        return way;
    }

    /// The seat whose home spot is nearest to the point.
    [[nodiscard]] static int nearestYard(engine::Vec2 point)
    {
        int nearest = 0;
        float best = 1e9f;
        for (int seat = 0; seat < kSeatCount; ++seat) {
            for (int index = 0; index < kTokenCount; ++index) {
                // The comparison is strict, so on a tie the lower seat stays.
                if (const float gap = distance(point, page().getHomePosition(seat, index)); gap < best) {
                    best = gap;
                    nearest = seat;
                }
            }
        }
        return nearest;
    }
};

/// The corner of the board a point lies in: 0 bottom left, 1 bottom right, 2 top right, 3 top left.
int cornerOf(engine::Vec2 point)
{
    // Takes the point relative to the board's centre. A point on an axis still gets a corner: y of
    // 0 counts as top, and x of 0 as right in the lower half but left in the upper.
    if (point.y < 0) {
        return point.x < 0 ? 0 : 1;
    }
    return point.x > 0 ? 2 : 3;
}

TEST_P(BoardLayout, EachSeatsWayGoesBoxByBoxFromItsStartToItsGoal)
{
    for (int seat = 0; seat < kSeatCount; ++seat) {
        const std::vector<engine::Vec2> way = wayOf(seat);
        for (std::size_t step = 1; step < way.size(); ++step) {
            const float gap = distance(way[step - 1], way[step]);
            // The lower bound catches two successive numbers lying on nearly the same spot, the
            // upper one a number that jumps away from its neighbour.
            EXPECT_GT(gap, 8) << "seat " << seat << ", step " << step;
            EXPECT_LT(gap, 30) << "seat " << seat << ", step " << step;
        }
        // Its start lies by its own yard, and its goal end in the middle.
        EXPECT_EQ(nearestYard(way.front()), seat);
        EXPECT_LT(distance(way.back(), {}), 40);
    }
    EXPECT_EQ(page().getBoxNode(kGoalSquare)->position(), engine::Vec2{});
}

TEST_P(BoardLayout, SeatZerosYardIsBottomLeftAndTheSeatsFollowTheGamesWay)
{
    // Ludo runs clockwise, Parcheesi anticlockwise, each from seat 0's corner.
    const std::array<int, kSeatCount> corners =
        GetParam().game == LUDO ? std::array{0, 3, 2, 1} : std::array{0, 1, 2, 3};
    for (int seat = 0; seat < kSeatCount; ++seat) {
        for (int index = 0; index < kTokenCount; ++index) {
            EXPECT_EQ(cornerOf(page().getHomePosition(seat, index)), corners[static_cast<std::size_t>(seat)]) << seat;
        }
    }
}

TEST_P(BoardLayout, TurningTheBoardPutsTheOwnYardBottomLeftWithItsTokensUpright)
{
    const engine::Node* wrapper = page().getBoxNode(1)->parent()->parent();
    // Read once, before any turn, and used after each of them. That works because rotateBoard
    // turns the boxes' parent and not this wrapper above it.
    const engine::Vec2 centre = wrapper->toWorld({150, 225});
    // Each turn starts from the one before, so the outcome must depend on the seat asked for and
    // not on how the board stood.
    for (const int seat : {2, 1, 3, 0}) {
        page().rotateBoard(seat);
        const engine::Node& spot = token(seat, 0);
        // Home positions are in the coordinates of the token's parent, which turns with the board,
        // so the conversion has to follow the turn.
        const engine::Vec2 home = spot.parent()->toWorld(page().getHomePosition(seat, 0));
        EXPECT_EQ(cornerOf(home - centre), 0) << "own seat " << seat;
        // The token's own angle has to cancel its parent's. std::fmod keeps the sign of its first
        // argument, so 720 is added to bring a negative sum above zero: -90 becomes 630 and leaves
        // 270.
        EXPECT_NEAR(std::fmod(spot.rotation() + spot.parent()->rotation() + 720, 360), 0, 0.01) << "own seat " << seat;
    }
}

TEST_P(BoardLayout, EverySeatsPanelStandsBesideItsOwnYardInTheCornerItIsLaidOutFor)
{
    // By `Location`: bottom left, bottom right, top left, top right.
    constexpr std::array kCornerOfLocation{0, 1, 3, 2};
    for (int own = 0; own < kSeatCount; ++own) {
        // Own seat 0 uses the match from SetUp; each later seat ends the running match and starts
        // another with its index under "SI".
        if (own > 0) {
            controller().endGame();
            runFor(1);
            GameConfig config = localMatch(GetParam().game, GameMode::LOCAL, 4);
            config.extra["SI"] = own;
            start(config);
        }
        // Stops here if the index did not reach the game, as the corners below would then be
        // checked against the wrong own seat.
        ASSERT_EQ(game().getSelfIndex(), own);
        // Looked up for each match, because page() returns whichever board is on screen now.
        const engine::Node* wrapper = page().getBoxNode(1)->parent()->parent();
        const engine::Vec2 centre = wrapper->toWorld({150, 225});
        for (int seatIndex = 0; seatIndex < kSeatCount; ++seatIndex) {
            const auto* panel = dynamic_cast<const PlayerComponent*>(page().seatPanel(seatIndex));
            ASSERT_NE(panel, nullptr) << "seat " << seatIndex;
            const int corner = cornerOf(onScreen(*panel) - centre);
            const engine::Node& spot = token(seatIndex, 0);
            const engine::Vec2 yard = spot.parent()->toWorld(page().getHomePosition(seatIndex, 0));
            EXPECT_EQ(corner, cornerOf(yard - centre)) << "seat " << seatIndex << ", own seat " << own;
            EXPECT_EQ(corner, kCornerOfLocation.at(static_cast<std::size_t>(panel->getLocation())))
                << "seat " << seatIndex << ", own seat " << own;
        }
        EXPECT_EQ(cornerOf(onScreen(*page().seatPanel(own)) - centre), 0) << "the own seat sits bottom left";
    }
}

TEST_F(BoardTest, ALudoBoxPutsTheActingSeatsOwnTokensInFrontWhenTheyAreOnOffer)
{
    board.playsForPeople = false;
    start(localMatch(LUDO, GameMode::LOCAL, 4));
    constexpr int kBox = 10;
    // Pairs of seat and token index, put down out of seat order so that the sorted order expected
    // below cannot come from the order of arrival.
    const std::array<std::pair<int, int>, 3> shared{{{1, 0}, {0, 0}, {2, 1}}};
    for (const auto& [seatIndex, index] : shared) {
        controller().getBoardHelper()->setPiece(seat(seatIndex).getPiece(index), kBox);
    }
    std::vector<std::pair<int, int>> held;
    for (const Piece* each : controller().getBoardHelper()->getAllPieceAtPosition(kBox)) {
        held.emplace_back(each->getIndex(), each->getPieceIndex());
    }
    ASSERT_EQ(held, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}})) << "the box holds them by seat";
    // Sorts the three tokens once by depth and once by x, and expects the same order from both, so
    // the returned list reads from left to right and from back to front.
    const auto rowOrder = [&] {
        std::vector<std::pair<int, int>> byDepth(shared.begin(), shared.end());
        std::ranges::sort(byDepth, {}, [](const auto& one) { return token(one.first, one.second).zOrder(); });
        std::vector<std::pair<int, int>> byPlace(shared.begin(), shared.end());
        std::ranges::sort(byPlace, {}, [](const auto& one) { return token(one.first, one.second).position().x; });
        EXPECT_EQ(byDepth, byPlace) << "each next one in the row lies over the last";
        return byDepth;
    };
    const DynamicValueIntKeyMap steps{{3, 1}};
    publish(board::HighlightTokens{.seat = 0, .owner = 0, .movable = {{0, steps}}});
    // Seat 0's token moves from first place to last, and the other two keep their order.
    EXPECT_EQ(rowOrder(), (std::vector<std::pair<int, int>>{{1, 0}, {2, 1}, {0, 0}}));

    // A player who has finished moves the partner's tokens: the box goes by whose tokens they are, and those of the
    // player who moves come last.
    publish(board::HighlightTokens{.seat = 2, .owner = 0, .movable = {{0, steps}}});
    // Seat 2 is already last in the box's order, so that order comes back unchanged. Going by the
    // owner, seat 0, would give the previous row again.
    EXPECT_EQ(rowOrder(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 1}}));
    for (const auto& [seatIndex, index] : shared) {
        EXPECT_FLOAT_EQ(token(seatIndex, index).scaleX(), PieceComponent::getMinScale());
        // The row spreads along x alone and stays level with the box.
        EXPECT_FLOAT_EQ(token(seatIndex, index).position().y, page().getBoxNode(kBox)->position().y);
    }
}

TEST_F(BoardTest, AClockwiseBoardTurnsBackForSeatTwoAndOnlyOnce)
{
    start(localMatch(LUDO, GameMode::LOCAL, 4));
    const engine::Node* boxes = page().getBoxNode(1)->parent();
    page().rotateBoard(2);
    // The sign matters here: 180 would look the same but would mean the board turned the other
    // way.
    EXPECT_FLOAT_EQ(boxes->rotation(), -180);
    EXPECT_FLOAT_EQ(token(0, 0).rotation(), 180);
    page().rotateBoard(2);
    // Turning is to an angle, not by one: a repeated call that added its turn would end at -360.
    EXPECT_FLOAT_EQ(boxes->rotation(), -180);
    EXPECT_FLOAT_EQ(token(0, 0).rotation(), 180);
}

TEST_F(BoardTest, EveryParcheesiLabelNamesTheBoxThatLiesUnderItWhicheverWayTheBoardIsTurned)
{
    start(localMatch(PARCHEESI, GameMode::LOCAL, 4));
    const engine::Node* numbers = page().getBoxNode(1)->parent()->parent()->child("numbers");
    ASSERT_NE(numbers, nullptr);
    for (const int seat : {0, 2, 1, 3, 0}) {
        page().rotateBoard(seat);
        for (int label = 2; label <= 68; ++label) {
            // The number in the node's name is just a handle. After a turn the label may show a
            // different number, so its text is what gets compared with the box beneath it.
            const auto* text = numbers->child<engine::Text>("num" + std::to_string(label));
            ASSERT_NE(text, nullptr);
            const engine::Vec2 at = numbers->toWorld(text->position());
            // While this is 0, box 1 stands as the best so far. Box 1 is not nearer than itself,
            // so 0 at the end means that box 1 won.
            int nearest = 0;
            for (int box = 1; box <= 68; ++box) {
                const engine::Node* node = page().getBoxNode(box);
                const engine::Node* best = page().getBoxNode(nearest == 0 ? 1 : nearest);
                if (distance(node->worldPosition(), at) < distance(best->worldPosition(), at)) {
                    nearest = box;
                }
            }
            EXPECT_EQ(text->text(), std::to_string(nearest == 0 ? 1 : nearest))
                << "label " << label << ", seat " << seat;
        }
    }
}

TEST_F(BoardTest, AParcheesiBoxsTokensStandAlongItsLongSide)
{
    start(localMatch(PARCHEESI, GameMode::LOCAL, 4));
    // 96 is the ring's 68 boxes and four home columns of 7.
    for (int box = 1; box <= 96; ++box) {
        const engine::Node* node = page().getBoxNode(box);
        EXPECT_EQ(node->size().width > node->size().height, page().isHorizontallyLayed(box)) << box;
    }
    page().rotateBoard(1);
    EXPECT_FALSE(page().isHorizontallyLayed(5));
    // Box 89 ends seat 2's column (83 to 89) and box 90 begins seat 3's (90 to 96); these two
    // columns lie at right angles, whichever way the board is turned.
    EXPECT_TRUE(page().isHorizontallyLayed(90) != page().isHorizontallyLayed(89));
}

INSTANTIATE_TEST_SUITE_P(Of, BoardLayout, testing::Values(kLudo, kParcheesi),
                         [](const auto& row) { return row.param.game == LUDO ? "Ludo" : "Parcheesi"; });

} // namespace
} // namespace tavrun
