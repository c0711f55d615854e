/*
 * Builds a small carousel from a JSON layout and checks which rooms it takes, where a fling would
 * land and how rooms scale with their place in the view. Each test calls build() first, which
 * swaps in its own rooms.csb, so the row's geometry is known and positions can be worked out by
 * hand.
 */
#include "Views/Lobby/RoomScrollView.h"

#include "Engine/Layout/LayoutLoader.h"
#include "Tests/Views/ViewTest.h"

namespace tavrun {
namespace {

class RoomCarousel : public ViewTest {
protected:
    /// A view 100 wide over rooms 100 wide, numbered as given.
    RoomScrollView& build(std::string_view rooms)
    {
        // Doubled braces come out of fmt as single ones, so the lone pair is where the rooms go.
        overrideResource("rooms.csb",
                         fmt::format(R"({{"children": [{{"name": "template", "type": "listView",
            "direction": "horizontal", "size": [100, 80], "at": [150, 200], "children": [{}]}}]}})",
                                     rooms));
        engine::Node* page = add<engine::Node>();
        page->addChild(engine::layouts::load("rooms.csb"));
        auto* layoutTemplate = page->find<engine::ListView>("template");
        auto* carousel = engine::create<RoomScrollView>();
        // The template has to be on the page and found before this call, which takes over its
        // position and removes it.
        carousel->initChildren(*layoutTemplate);
        page->addChild(carousel);
        return *carousel;
    }

    static std::string room(int number) { return fmt::format(R"({{"name": "room{}", "size": [100, 80]}})", number); }
};

TEST_F(RoomCarousel, TakesTheRoomsUpToTheFirstMissingNumberAndTheTemplatesPlace)
{
    RoomScrollView& carousel = build(room(1) + "," + room(2) + "," + room(4));
    EXPECT_EQ(carousel.items().size(), 2U);
    EXPECT_EQ(carousel.position(), (engine::Vec2{150, 200}));
    EXPECT_EQ(scene().find("template"), nullptr);
}

TEST_F(RoomCarousel, AFlingJumpsARoomForEachNineHundredUnitsASecondAndStopsAtTheEnds)
{
    RoomScrollView& carousel = build(room(1) + "," + room(2) + "," + room(3) + "," + room(4));
    tap(&carousel);
    ASSERT_EQ(carousel.getCurrentIndex(), 0) << "the first press notes where the row stands";
    struct Case {
        engine::Vec2 velocity;
        int room;
    };
    // From room 0, -1900 is 2.1 times 900 and gives room 2, -9000 would give room 10 but stops at
    // 3, and a positive speed points back past the start.
    for (const Case& example :
         {Case{{-1000, 0}, 1}, Case{{-1900, 0}, 2}, Case{{-9000, 0}, 3}, Case{{1000, 0}, 0}, Case{{500, 0}, 0}}) {
        EXPECT_EQ(carousel.targetForFling(example.velocity), example.room) << example.velocity.x;
    }
}

TEST_F(RoomCarousel, TheMiddleRoomGrowsAsItComesToRestAndOnlyAMoveRescales)
{
    // Drawn or dragged, the carousel rescales as here.
    RoomScrollView& carousel = build(room(1) + "," + room(2) + "," + room(3));
    EXPECT_FLOAT_EQ(carousel.items()[1]->scaleX(), 0.85f) << "every room starts small";
    carousel.scaleItems();
    EXPECT_FLOAT_EQ(carousel.items()[0]->scaleX(), 1.2f) << "its left edge lies at the view's";

    // Room index 1 starts at 100, so its left edge now lies at -50.
    carousel.jumpTo({-150, 0});
    carousel.scaleItems();
    EXPECT_FLOAT_EQ(carousel.items()[1]->scaleX(), 1.0f) << "half its width away";
    EXPECT_FLOAT_EQ(carousel.items()[2]->scaleX(), 0.85f) << "its neighbour in view";

    // Scaling would not yield 3 by itself, so finding it afterwards shows the call left the item
    // alone.
    carousel.items()[1]->setScale(3);
    carousel.scaleItems();
    EXPECT_FLOAT_EQ(carousel.items()[1]->scaleX(), 3) << "the row stood still";
}

} // namespace
} // namespace tavrun
