/*
 * Lays out answer rows in the puzzle's grid and checks their positions, their scale and the reuse
 * of letter boxes. The tests call initSolutionBoxes on the grid of a running word screen, which
 * replaces the rows of the level shown before. Boxes are lent by a shared pool under a name, and
 * the same name is needed to give them back. The last test goes through a thousand levels to see
 * that each fits on the map.
 */
#include "Core/Config/ConfigController.h"
#include "Tests/Words/WordScreenTest.h"
#include "Views/Word/LetterBoxPool.h"
#include "Views/Word/PuzzleContainer.h"

#include <set>

namespace tavrun {
namespace {

using engine::Vec2;

class AnswerGridTest : public WordScreenTest {
protected:
    static PuzzleContainer& grid() { return dynamic_cast<PuzzleContainer&>(*node("boxesContainer")->parent()); }
    static Vec2 rowAt(const std::string& word) { return node("boxesContainer/" + word)->position(); }

    // Collects the boxes of all rows by address, so two sets are equal only if the very same nodes
    // are in use.
    static std::set<engine::Node*> boxes()
    {
        std::set<engine::Node*> found;
        for (const auto& row : node("boxesContainer")->children()) {
            found.insert(row->children().begin(), row->children().end());
        }
        return found;
    }
};

TEST_F(AnswerGridTest, ThreeAnswersStandCentredInOneColumn)
{
    grid().initSolutionBoxes({"AT", "CAT", "CATS"}, "CAT");

    EXPECT_EQ(node("boxesContainer")->scaleX(), 1);
    // A row of n boxes is 57n - 10 wide here: 104 for AT and 218 for CATS. Each starts at minus
    // half its width, which centres it. Rows lie 57 apart, so the third is 114 below the first.
    EXPECT_EQ(rowAt("AT"), (Vec2{-52, 38.5}));
    EXPECT_EQ(rowAt("CATS"), (Vec2{-109, -75.5}));
    EXPECT_TRUE(sees("CAT/2/star"));
    EXPECT_FALSE(sees("CATS/2/star"));
}

TEST_F(AnswerGridTest, MoreAnswersStandInTwoColumnsScaledToTheMap)
{
    grid().initSolutionBoxes({"ART", "STAR", "SEA", "STARE", "TEASER"}, "");

    // The left column is as wide as STAR, 218, the right one as TEASER, 332, and with a gap of 40
    // they make 590. The left edge is thus at -295 and the second column starts at -295 + 218 + 40
    // = -37.
    EXPECT_FLOAT_EQ(node("boxesContainer")->scaleX(), 256.0f / 590);
    EXPECT_EQ(rowAt("ART"), (Vec2{-295, 38.5}));
    EXPECT_EQ(rowAt("SEA"), (Vec2{-295, -75.5}));
    EXPECT_EQ(rowAt("STARE"), (Vec2{-37, 38.5}));
    EXPECT_EQ(rowAt("TEASER"), (Vec2{-37, -18.5}));
}

TEST_F(AnswerGridTest, ANewLevelReusesTheBoxesAndEmptiesThem)
{
    ASSERT_TRUE(play("swipe YES\n wait 1"));
    const std::set<engine::Node*> before = boxes();

    // Seven letters need as many boxes as YES and EYES together, so the pool has to add none.
    grid().initSolutionBoxes({"ABCDEFG"}, "");
    EXPECT_EQ(boxes(), before);
    EXPECT_FALSE(sees("boxesContainer/letter"));
    EXPECT_NE(node("boxesContainer/size"), nullptr);
}

TEST_F(AnswerGridTest, ThePoolTakesBackOnlyWhatItLent)
{
    LetterBoxPool& pool = *LetterBoxPool::getInstance();
    LetterBox* box = pool.getBoxForUse("one");

    // A box handed back under a name it was not lent under is refused and stays in use.
    pool.restoreBoxForLater(box, "other");
    EXPECT_NE(pool.getBoxForUse("other"), box);

    pool.restoreBoxForLater(box, "one");
    // The second return must have no effect; otherwise the pool would lend the same box twice in
    // the two requests below.
    pool.restoreBoxForLater(box, "one");
    EXPECT_EQ(pool.getBoxForUse("one"), box);
    EXPECT_NE(pool.getBoxForUse("one"), box);
}

TEST_F(AnswerGridTest, EveryLevelFitsOnTheMapOfTheShortestScreen)
{
    constexpr float kTornEdge = 14;
    constexpr float kSmallestBox = 18;
    ASSERT_EQ(engine::stage().visibleSize(), (engine::Size{300, 450}));
    const engine::Node& map = *node("baseMap/map");
    const engine::Rect paper{map.toWorld({kTornEdge, kTornEdge}),
                             {map.size().width - 2 * kTornEdge, map.size().height - 2 * kTornEdge}};

    for (int id = 1; id <= 1000; ++id) {
        const DynamicValue& level = ConfigController::sharedController()->getPuzzleValue(std::to_string(id));
        grid().initSolutionBoxes(level["solutions"].asValueVector(), "");
        ASSERT_FALSE(boxes().empty()) << "level " << id;
        for (const engine::Node* box : boxes()) {
            const engine::Node& back = *box->find("back");
            const Vec2 low = back.toWorld({});
            // Both corners are taken in world coordinates, so the scale of the grid counts in the
            // size and the position.
            const Vec2 high = back.toWorld({back.size().width, back.size().height});
            ASSERT_TRUE(paper.contains(low) && paper.contains(high)) << "level " << id;
            ASSERT_GE(high.x - low.x, kSmallestBox) << "level " << id;
        }
        // No frame runs inside this loop, so the frame pool is emptied by hand after each level.
        engine::drainFramePool();
    }
}

} // namespace
} // namespace tavrun
