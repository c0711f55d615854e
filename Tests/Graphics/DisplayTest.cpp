#include "Engine/Runtime/App.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/DrawNode.h"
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

TEST_F(DisplayTest, RedrawsOnlyWhatASmallMotionTouches)
{
    addSprite("deck.png", {150, 225});
    auto* clip = add<ClippingNode>();
    clip->setSize({200, 200});
    fill(*clip, kGreen, {{}, {300, 450}});
    ColorLayer* clipped = fill(*clip, kRed, {{150, 150}, {20, 20}});
    auto* disc = create<DrawNode>();
    disc->drawSolidCircle({}, 30, 32, kWhite);
    auto* round = add<ClippingNode>(disc);
    round->setPosition({230, 350});
    Sprite* roundClipped = addSprite("coin.png", {});
    roundClipped->removeFromParent();
    round->addChild(roundClipped);
    Sprite* coin = addSprite("coin.png", {50, 50});
    ColorLayer* shade = fill(scene(), {0, 0, 0, 99}, {{}, {300, 450}});
    shade->setOpacity(0);
    const int screen = 600 * 900;
    ASSERT_TRUE(display->present());
    ASSERT_EQ(display->redrawnPixels(), screen);

    const struct {
        std::function<void()> change;
        bool isSmall;
    } frames[] = {
        {[&] { coin->setX(52); }, false}, // There is no copy of the last picture yet.
        {[&] { coin->setX(54); }, true},
        {[&] { coin->setRotation(10); }, true},
        // The copy has yet to take in the coin's new place, so the patch spans both, and the copy is taken anew.
        {[&] { clipped->setX(151); }, false},
        {[&] { clipped->setX(152); }, true},
        // A round picture far from the box: the same again, then small.
        {[&] {
             roundClipped->setPosition({20, 25});
         },
         false},
        {[&] {
             roundClipped->setPosition({21, 25});
         },
         true},
        // A shade that comes has the whole frame drawn, and that picture kept, as small changes came before it.
        {[&] { shade->setOpacity(80); }, false},
        {[&] { coin->setY(52); }, true},
        {[&] { shade->setOpacity(0); }, false},
        {[&] { shade->setOpacity(80); }, false},
        {[&] { coin->setY(54); }, false}, // The last of two large changes was not kept.
        {[&] { coin->setY(56); }, true},
    };
    for (const auto& [change, isSmall] : frames) {
        change();
        ASSERT_TRUE(display->present());
        EXPECT_EQ(display->redrawnPixels() < screen / 20, isSmall) << display->redrawnPixels();
        EXPECT_FALSE(display->present()) << "nothing moves";
    }
    const Bitmap patched = Display::photograph();
    openDisplay();
    EXPECT_TRUE(patched.pixels == Display::photograph().pixels);
}

TEST_F(DisplayTest, ADownloadedPictureInThePlaceOfItsPlaceholderShows)
{
    const auto pictureFile = [this](std::string_view name, Color color) {
        Bitmap pixel(1, 1);
        pixel.at(0, 0) = color;
        const std::string path = (dataFolder.path() / name).string();
        EXPECT_TRUE(pixel.savePng(path));
        return path;
    };
    auto* portrait = add<Sprite>(Picture::file(pictureFile("placeholder.png", kRed)));
    portrait->setPosition({150, 225});
    portrait->setSize({100, 100});
    EXPECT_TRUE(display->present());
    EXPECT_FALSE(display->present());

    ASSERT_TRUE(portrait->setFile(pictureFile("downloaded.png", kGreen)));
    portrait->setSize({100, 100});
    EXPECT_TRUE(display->present()) << "the same quad, but another picture";
    EXPECT_EQ(colorAt(Display::photograph(), {150, 225}), kGreen);
}

/// A trail drawn anew every frame, as the finger drags its end: the stretches that do not lead to the finger keep their
/// quads, and clear quads of no size keep the count, so only the end of the trail is drawn anew.
TEST_F(DisplayTest, ATrailRedrawsOnlyTheStretchesThatLeadToTheFinger)
{
    addSprite("deck.png", {150, 225});
    auto* trail = add<DrawNode>(8);
    const std::vector<Vec2> tiles{{20, 100}, {70, 104}, {120, 96}, {170, 100}, {220, 104}};
    constexpr std::size_t kQuads = 400;
    const auto dragTo = [&](Vec2 finger) {
        std::vector<Vec2> points = tiles;
        points.push_back(finger);
        trail->clear();
        trail->drawSpline(points, 0.2f, 100, kWhite);
        ASSERT_LE(trail->quadCount(), kQuads);
        trail->padTo(kQuads, finger);
        ASSERT_TRUE(display->present());
    };
    dragTo({240, 110});
    dragTo({242, 112}); // There is no copy of the last picture yet.
    // The whole trail's box is 516 by 56 pixels; its last two stretches take 216 by 56, and the patch grows to at most
    // half as large again before the copy is taken anew.
    for (float step = 0; step < 10; ++step) {
        dragTo({244 + step * 2, 114 + step});
        EXPECT_LT(display->redrawnPixels(), 500 * 72 / 2) << step;
    }
    const Bitmap patched = Display::photograph();
    openDisplay();
    EXPECT_TRUE(patched.pixels == Display::photograph().pixels);
}

/// Whatever short cuts a run of frames has led to, the picture is that of a display which has never drawn before.
TEST_F(DisplayTest, EarlierFramesLeaveNoTrace)
{
    addSprite("deck.png", {150, 225});
    Sprite* map = addSprite("map.png", {150, 300});
    auto* clip = add<ClippingNode>();
    clip->setSize({200, 200});
    fill(*clip, kGreen, {{}, {300, 450}});
    ColorLayer* clipped = fill(*clip, kRed, {{150, 150}, {100, 100}});
    ColorLayer* shade = fill(scene(), {0, 0, 0, 99}, {{}, {300, 450}});
    Sprite* coin = addSprite("coin.png", {50, 50});
    // Far from the origin, where a patch taken in the wrong units would leave it out.
    Sprite* gem = addSprite("gem.png", {260, 410});

    const std::function<void(float)> motions[] = {
        [&](float step) { coin->setX(50 + 20 * step); },
        [&](float step) {
            gem->setPosition({260 - step, 410 - step});
        },
        [&](float step) { clipped->setX(150 + step); },
        [&](float step) { step < 7 ? coin->setY(50 + step) : map->setY(310); },
        [&](float step) { step < 4 ? coin->setY(70 + step) : shade->setOpacity(20 * static_cast<int>(step)); },
        [&](float step) { step < 7 ? coin->setY(90 + step) : coin->setVisible(false); },
    };
    for (const auto& move : motions) {
        Bitmap last;
        for (float step = 0; step < 8; ++step) {
            move(step);
            last = Display::photograph();
        }
        openDisplay();
        EXPECT_TRUE(last.pixels == Display::photograph().pixels) << &move - motions;
    }
}

/// What moves beneath a popup's overlay is drawn over a copy that holds the overlay, through it: the picture is that of
/// the quads drawn in their order, but for the rounding of a channel.
TEST_F(DisplayTest, WhatMovesBeneathASteadyOverlayLooksAsIfDrawnBeneathIt)
{
    addSprite("deck.png", {150, 225});
    addSprite("map.png", {150, 300});
    Sprite* coin = addSprite("coin.png", {50, 50});
    auto* tinted = addSprite("gem.png", {200, 100});
    tinted->setColor({255, 128, 0});
    fill(scene(), {20, 8, 2, 175}, {{}, {300, 450}});
    Sprite* front = addSprite("coin.png", {150, 400});
    const auto looksAsIfDrawnAfresh = [this](int step) {
        const Bitmap drawn = Display::photograph();
        openDisplay();
        const Bitmap fresh = Display::photograph();
        ASSERT_EQ(drawn.pixels.size(), fresh.pixels.size());
        int most = 0;
        for (std::size_t pixel = 0; pixel < drawn.pixels.size(); ++pixel) {
            most = std::max(most, difference(drawn.pixels[pixel], fresh.pixels[pixel]));
        }
        EXPECT_LE(most, 2) << step;
    };
    for (int step = 0; step < 12; ++step) {
        // Far from each other, so that no frame is drawn as a patch over the last picture.
        coin->setPosition({50 + 17.0f * step, 50 + 29.0f * step});
        tinted->setOpacity(static_cast<std::uint8_t>(255 - 20 * step));
        tinted->setRotation(30.0f * step);
        front->setX(150 + (step % 2) * 100);
        ASSERT_TRUE(display->present());
        if (step % 4 == 3) {
            looksAsIfDrawnAfresh(step);
        }
    }
}

TEST_F(DisplayTest, CaptionsBatchWithoutComingOutFromUnderWhatCoversThem)
{
    for (const float y : {50.0f, 150.0f, 250.0f, 350.0f}) {
        addSprite("pill.png", {150, y});
        addText("Ahoy")->setY(y);
    }
    display->present();
    EXPECT_EQ(display->drawCalls(), 2);

    Sprite* cover = addSprite("white.png", {150, 150});
    cover->setSize({200, 40});
    cover->setColor(kRed);
    const Bitmap picture = Display::photograph();
    for (float x = 60; x < 240; ++x) {
        ASSERT_EQ(colorAt(picture, {x, 150}), kRed) << x;
    }
}

/// A row of seat panels: a rim, a round picture inside it, a badge over the picture and a name below. Each part of the
/// four panels is drawn in one batch with the same part of the others, and the pictures need no stencil.
TEST_F(DisplayTest, RoundPicturesOfARowOfPanelsBatch)
{
    for (const float x : {40.0f, 110.0f, 180.0f, 250.0f}) {
        Sprite* rim = addSprite("pill.png", {x, 225});
        rim->setSize({60, 60});
        auto* disc = create<DrawNode>();
        disc->drawSolidCircle({}, 25, 32, kWhite);
        auto* clip = add<ClippingNode>(disc);
        clip->setPosition({x, 225});
        auto* picture = Sprite::withFrame("coin.png");
        picture->setSize({56, 56});
        clip->addChild(picture);
        addSprite("gem.png", {x + 20, 205});
        addText("Ahoy")->setPosition({x, 150});
    }
    display->present();
    EXPECT_EQ(display->drawCalls(), 3) << "the rims and pictures, the badges, the names";
}

TEST_F(DisplayTest, MoreTextThanASheetHoldsComesToRest)
{
    for (int count = 0; count < 20; ++count) {
        addText("Ahoy there " + std::to_string(count));
    }
    (void)support::screenshot();
    display->present();
    EXPECT_FALSE(display->present());
}

TEST_F(DisplayTest, AnAtlasThatWasLetGoComesBack)
{
    Sprite* sprite = addSprite("medal.png", {150, 225});
    const Bitmap before = Display::photograph();
    for (const char* frame :
         {"deck.png", "coin.png", "row.png", "jar_full.png", "coins_1.png", "chest_open.png", "friends.png"}) {
        ASSERT_TRUE(sprite->setFrame(frame));
        for (int count = 0; count < 6; ++count) {
            display->invalidate();
            display->present();
        }
    }
    sprite->setFrame("medal.png");
    EXPECT_TRUE(Display::photograph().pixels == before.pixels);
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
