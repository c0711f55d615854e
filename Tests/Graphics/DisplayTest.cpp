#include "Engine/Runtime/App.h"
#include "Tests/Graphics/GraphicsTest.h"

namespace engine {
namespace {

class DisplayTest : public GraphicsTest {
protected:
    void SetUp() override
    {
        openDisplay();
        ASSERT_NE(display, nullptr);
    }

    void openDisplay()
    {
        display.reset();
        display = Display::open({.mode = RuntimeOptions::Mode::Offscreen, .frameSize = stage().frameSize()}, {});
    }

    std::unique_ptr<Display> display;
};

TEST_F(DisplayTest, DrawsAFrameOnlyWhenItLooksDifferent)
{
    Sprite* coin = addSprite("coin.png", {50, 50});
    Text* text = addText("10");
    EXPECT_TRUE(display->present());
    EXPECT_FALSE(display->present());

    const std::function<void()> changes[] = {
        [&] { coin->setX(51); },         [&] { coin->setOpacity(200); },   [&] { coin->setFrame("gem.png"); },
        [&] { text->setLiteral("11"); }, [&] { coin->setVisible(false); }, [&] { display->invalidate(); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_TRUE(display->present()) << &change - changes;
        EXPECT_FALSE(display->present()) << &change - changes;
    }
    coin->setX(80);
    EXPECT_FALSE(display->present()) << "it is hidden";
}

TEST_F(DisplayTest, TextsOutliveTheirDisplay)
{
    addText("Ahoy");
    const Bitmap before = support::screenshot();
    ASSERT_GT(inkIn(before), 1000);

    openDisplay();
    EXPECT_TRUE(support::screenshot().pixels == before.pixels);
}

TEST_F(DisplayTest, ATextSurvivesAnyNumberOfOthers)
{
    addText("Ahoy");
    const Bitmap before = support::screenshot();

    Text* counter = addText("");
    for (int count = 0; count < 150; ++count) {
        counter->setLiteral(std::to_string(count * 7919));
        display->present();
    }
    counter->removeFromParent();
    EXPECT_TRUE(support::screenshot().pixels == before.pixels);
}

} // namespace
} // namespace engine
