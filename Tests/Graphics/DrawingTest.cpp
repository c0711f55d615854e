/*
 * Builds small scenes, takes screenshots and compares pixels at points given in stage units, on a
 * stage 300 wide and 450 high with y running upwards. Some tests draw the same scene in two ways
 * and compare the pictures, which spares them expected colours. Others also render the stage into
 * a Renderer of their own and look at the vertices it recorded, because the picture does not tell
 * how many quads made it. Loops that build a scene for each case clear the old one first, since a
 * screenshot shows whatever is still on the stage.
 */
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Widgets/ScrollView.h"
#include "Tests/Graphics/GraphicsTest.h"

#include <array>
#include <cmath>

namespace engine {
namespace {

using support::screenshot;
using DrawingTest = GraphicsTest;

// Red may show only where the clips overlap. The outer one passes x 0 to 200 and y 100 to 200, the
// inner one x 100 to 300 and y 0 to 150, which leaves x 100 to 200 and y 100 to 150.
TEST_F(DrawingTest, NestedClipsShowOnlyWhatBothLetThrough)
{
    // Opaque at the top and clear at the bottom, so that the threshold cuts it in half.
    auto* fading = create<GradientLayer>(kWhite, Color{255, 255, 255, 0});
    fading->setSize({200, 200});
    auto* outer = add<ClippingNode>(fading);
    // Alpha grows with height as y / 200, so the cut is at y 100: the point at 105 has 0.525 and
    // passes, the one at 95 has 0.475 and does not.
    outer->setAlphaThreshold(0.5f);
    // Given no stencil node, it clips to its own box.
    auto* inner = create<ClippingNode>();
    inner->setPosition({100, 0});
    inner->setSize({200, 150});
    outer->addChild(inner);
    // Larger than both clips, so the edges of the red come from the clipping and not from the
    // fill.
    fill(*inner, kRed, {{-100, 0}, {300, 450}});
    // Lies above the inner clip's top at 150, so it shows only if the inner clip has ended by
    // then. It reaches up to 270 itself, and the outer clip must still end it at 200.
    fill(*outer, kGreen, {{0, 170}, {300, 100}});
    // Lies to the right of the outer clip, so it would be missing if clipping went on after that
    // node.
    fill(scene(), kBlue, {{250, 0}, {50, 50}});

    const Bitmap picture = screenshot();
    EXPECT_EQ(colorAt(picture, {150, 105}), kRed);
    EXPECT_EQ(colorAt(picture, {150, 95}), kBlack) << "below the threshold";
    EXPECT_EQ(colorAt(picture, {50, 125}), kBlack) << "outside the inner clip";
    EXPECT_EQ(colorAt(picture, {250, 125}), kBlack) << "outside the outer clip";
    EXPECT_EQ(colorAt(picture, {150, 185}), kGreen) << "after the inner clip";
    EXPECT_EQ(colorAt(picture, {150, 215}), kBlack);
    EXPECT_EQ(colorAt(picture, {275, 25}), kBlue) << "after both";
}

// Two checks complement each other: a point in the middle of each quarter tells which way the
// sweep runs, and the lit area tells how far it has come.
TEST_F(DrawingTest, ARadialProgressShowsItsShareOfATurnFromTwelveOClock)
{
    auto* ring = add<RadialProgress>(Picture::frame("white.png"));
    ring->setSize({200, 200});
    ring->setPosition({150, 225});
    const Vec2 upperRight{200, 275};
    const Vec2 lowerRight{200, 175};
    const Vec2 lowerLeft{100, 175};
    const Vec2 upperLeft{100, 275};
    struct Case {
        float percent;
        bool reversed;
        std::vector<Vec2> lit;
    };
    // 60 percent is 216 degrees, which takes in both right-hand quarters and 36 degrees of the
    // lower left one. The point there lies 45 degrees into its quarter and so stays dark.
    const std::vector<Case> cases{
        {25, false, {upperRight}},
        {25, true, {upperLeft}},
        {60, false, {upperRight, lowerRight}},
        {100, false, {upperRight, lowerRight, lowerLeft, upperLeft}},
        {0, false, {}},
    };
    // One node goes through the cases, so both values are set each time; otherwise the reversal of
    // the second case would carry over into the third.
    for (const auto& [percent, reversed, lit] : cases) {
        ring->setPercent(percent);
        ring->setReversed(reversed);
        const Bitmap picture = screenshot();
        for (const Vec2 point : {upperRight, lowerRight, lowerLeft, upperLeft}) {
            const bool expected = std::ranges::find(lit, point) != lit.end();
            EXPECT_EQ(colorAt(picture, point), expected ? kWhite : kBlack) << percent << " " << reversed;
        }
        // The side is 200 units at two pixels a unit. At 60 percent 96000 pixels should be lit;
        // the tolerance of 2000 leaves room for the slanted edges.
        constexpr int kPixelsOfTheSquare = 400 * 400;
        EXPECT_NEAR(inkIn(picture), kPixelsOfTheSquare * percent / 100, 2000) << percent;
    }
}

// The red starts at the clip's local x 0 and runs to its right, which the scale of -1 turns into
// the left of 150 on the stage. So the mirroring has to reach the content too.
TEST_F(DrawingTest, APicturesShapeClipsEvenMirrored)
{
    auto* disc = Sprite::withFrame("wheel.png");
    auto* clip = add<ClippingNode>(disc);
    clip->setAlphaThreshold(0.9f);
    clip->setPosition({150, 225});
    clip->setScale(-1, 1);
    fill(*clip, kRed, {{0, -200}, {200, 400}});

    const Bitmap picture = screenshot();
    // In the clip's coordinates the three points are (80, 0), (80, 80) and (-80, 0). The second is
    // under the red but about 113 units from the centre, and the third has no red over it.
    EXPECT_EQ(colorAt(picture, {70, 225}), kRed);
    EXPECT_EQ(colorAt(picture, {70, 305}), kBlack) << "the picture's clear corner";
    EXPECT_EQ(colorAt(picture, {230, 225}), kBlack);
}

/// A single circle cuts what it clips to its shape, without the stencil; a second circle, far away, leaves the stencil
/// to do it. The two must look alike, up to a few pixels along the rim.
TEST_F(DrawingTest, ACircleCutsItsContentAsItsStencilWould)
{
    struct Case {
        const char* name;
        float threshold;
        Color disc;
        Vec2 scale;
        float rotation;
        bool withinABox;
    };
    // The names are more than labels: the last check finds the case that must stay black by how
    // its name begins. An alpha of 100 is 0.39 of full, which passes a threshold of 0.2 but not
    // one of 0.5.
    const Case cases[] = {
        {"plain", 0, kWhite, {1, 1}, 0, false},
        {"half way through the rim", 0.5f, kWhite, {1, 1}, 0, false},
        {"mirrored, squashed and turned", 0, kWhite, {-1, 0.6f}, 30, false},
        {"a faint disc", 0.2f, {255, 255, 255, 100}, {1, 1}, 0, false},
        {"a disc too faint to let anything through", 0.5f, {255, 255, 255, 100}, {1, 1}, 0, false},
        {"within a box that cuts it", 0, kWhite, {1, 1}, 10, true},
    };
    // Builds a case from an empty scene and returns its screenshot. The two calls for a case
    // differ in byStencil alone, so a difference between the pictures comes from the way of
    // clipping.
    const auto picture = [](const Case& shape, bool byStencil) {
        scene().removeAllChildren();
        Node* parent = &scene();
        if (shape.withinABox) {
            // The box begins at x 100 and the disc, with a radius of 60 around x 150, at 90, so
            // the box takes 10 units off the disc's left side.
            auto* box = add<ClippingNode>();
            box->setPosition({100, 150});
            box->setSize({120, 200});
            parent = box;
        }
        auto* disc = create<DrawNode>();
        disc->drawSolidCircle({}, 60, 32, shape.disc);
        if (byStencil) {
            // Too far off the stage to be seen, but with it the stencil is no longer a single
            // circle.
            disc->drawSolidCircle({-2000, -2000}, 1, 8, shape.disc);
        }
        auto* clip = create<ClippingNode>(disc);
        clip->setAlphaThreshold(shape.threshold);
        // Converted so that the disc's centre falls on the same stage point with the box as
        // without it.
        clip->setPosition(parent->toLocal({150, 225}));
        clip->setScale(shape.scale.x, shape.scale.y);
        clip->setRotation(shape.rotation);
        parent->addChild(clip);
        // Its lower end is half transparent, so a fault in blending would show as well as one in
        // shape. It reaches 80 units to either side, past the disc's 60, so that the rim has
        // something to cut.
        auto* sky = create<GradientLayer>(kRed, Color{0, 0, 255, 128});
        sky->setPosition({-80, -20});
        sky->setSize({160, 100});
        clip->addChild(sky);
        auto* coin = Sprite::withFrame("coin.png");
        coin->setScale(3);
        coin->setRotation(15);
        clip->addChild(coin);
        return screenshot();
    };
    for (const Case& shape : cases) {
        const Bitmap cut = picture(shape, false);
        const Bitmap stencilled = picture(shape, true);
        int differing = 0;
        for (std::size_t i = 0; i < cut.pixels.size(); ++i) {
            // Up to 3 steps in a channel pass as equal, which keeps rounding from being counted.
            differing += difference(cut.pixels[i], stencilled.pixels[i]) > 3 ? 1 : 0;
        }
        EXPECT_LE(differing, 12) << shape.name;
        // Two black pictures would agree perfectly, so this makes sure that there was something to
        // compare, except in the one case where nothing may show.
        EXPECT_EQ(inkIn(cut) == 0, std::string_view(shape.name).starts_with("a disc too faint")) << shape.name;
    }
}

// Lays a grid of points over the stage and takes each back into the view's own coordinates. That
// way one test for inside and outside serves scaled, mirrored and turned views alike.
TEST_F(DrawingTest, AScrollViewShowsItsContentOnlyWithinItsBox)
{
    struct Case {
        const char* name;
        Vec2 scale;
        float rotation;
    };
    const Case cases[] = {
        {"plain", {1, 1}, 0},
        {"shrunk as a list in a popup", {0.8f, 0.6f}, 0},
        {"mirrored and turned", {-1, 1}, 25},
    };
    for (const Case& shape : cases) {
        scene().removeAllChildren();
        auto* view = add<ScrollView>();
        view->setAnchor({});
        view->setPosition({60, 120});
        view->setSize({160, 200});
        view->setInnerSize({160, 600});
        view->setScale(shape.scale.x, shape.scale.y);
        view->setRotation(shape.rotation);
        // Leaves the box to red and green, the two colours that its points are compared with.
        view->setScrollBarEnabled(false);
        view->jumpTo({0, -150});
        // Reaches past the view on all four sides, so whatever the view fails to cut shows up as
        // colour on black.
        fill(view->container(), kRed, {{-300, -300}, {800, 1200}});
        // A round picture across the view's edge, as a card's picture is while the list moves.
        auto* disc = create<DrawNode>();
        disc->drawSolidCircle({}, 40, 32, kWhite);
        auto* round = create<ClippingNode>(disc);
        // The disc spans x 110 to 190 in the container while the view is 160 wide, so this clip
        // and the view's must both apply.
        round->setPosition({150, 300});
        view->container().addChild(round);
        fill(*round, kGreen, {{-50, -50}, {100, 100}});

        const Bitmap picture = screenshot();
        int wrong = 0;
        for (float x = 1; x < 300; x += 3) {
            for (float y = 1; y < 450; y += 3) {
                // The view's coordinates tell whether a point is in the box, the container's how
                // far it is from the disc, whose position is given in them.
                const Vec2 local = view->toLocal({x, y});
                const Vec2 inContainer = view->container().toLocal({x, y});
                const auto within = [](Vec2 point, Rect box, float margin) {
                    return point.x > box.origin.x + margin && point.y > box.origin.y + margin
                        && point.x < box.origin.x + box.size.width - margin
                        && point.y < box.origin.y + box.size.height - margin;
                };
                const bool inBox = within(local, {{}, view->size()}, 1.5f);
                // This is the box of 160 by 200 grown by 1.5 on each side. With the margin of
                // inBox it leaves a band along the edge where a point is neither in nor out and
                // goes unchecked, since an edge pixel may be a blend.
                const bool outOfBox = !within(local, {{-1.5f, -1.5f}, {163, 203}}, 0);
                // The disc's radius is 40, and distances from 38 to 42 are passed over so that its
                // rim is not judged either.
                const float fromCentre = (inContainer - round->position()).length();
                const Color seen = colorAt(picture, {x, y});
                if (outOfBox) {
                    wrong += seen == kBlack ? 0 : 1;
                } else if (inBox && fromCentre < 38) {
                    wrong += difference(seen, kGreen) <= 3 ? 0 : 1;
                } else if (inBox && fromCentre > 42) {
                    wrong += difference(seen, kRed) <= 3 ? 0 : 1;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << shape.name;
    }
}

/// A box that is not turned keeps one quad of each upright quad that it holds, wherever the quad lies, and inside the
/// box the quad looks as it does unclipped: its picture and its colours stay where they were.
TEST_F(DrawingTest, ABoxKeepsOneQuadOfEachUprightQuadItHolds)
{
    struct Case {
        const char* name;
        Vec2 at;
        Vec2 scale;
        float rotation;
        bool gradient;
    };
    // The positions are where the middle of the quad goes, and the box spans x 100 to 220 and y
    // 150 to 350. The turns are multiples of 90 degrees, which keep a quad's sides upright.
    const Case cases[] = {
        {"inside", {160, 250}, {3, 3}, 0, false},
        {"mirrored inside", {160, 250}, {-3, 2}, 0, false},
        {"a quarter turned inside", {160, 250}, {3, 2}, 90, false},
        {"across the left side", {105, 250}, {3, 3}, 0, false},
        {"across the top right corner", {215, 345}, {3, 3}, 0, false},
        {"mirrored across the bottom", {160, 155}, {-3, 2}, 0, false},
        {"a quarter turned across the right side", {218, 250}, {3, 2}, 90, false},
        {"upside down across the left side", {102, 200}, {3, 3}, 180, false},
        {"wholly outside", {30, 60}, {3, 3}, 0, false},
        {"a gradient across the top", {160, 350}, {1, 1}, 0, true},
        {"a gradient mirrored across the left side", {110, 250}, {-1, 1}, 0, true},
    };
    const Rect box{{100, 150}, {120, 200}};
    for (const Case& one : cases) {
        // Draws the case with or without the box, returns the picture and reports the number of
        // quads through the pointer. The scene is emptied first, or quads of the previous drawing
        // would be counted too.
        const auto picture = [&](bool clipped, int* quads) {
            scene().removeAllChildren();
            Node* parent = &scene();
            if (clipped) {
                auto* clip = add<ClippingNode>();
                clip->setPosition(box.origin);
                clip->setSize(box.size);
                parent = clip;
            }
            Node* shown = nullptr;
            if (one.gradient) {
                // A layer stands on its bottom left corner.
                auto* sky = create<GradientLayer>(kRed, Color{0, 0, 255, 128});
                sky->setSize({90, 60});
                shown = sky;
                // Shifts the corner so that the layer's middle lies on one.at. For the mirrored
                // gradient at x 110 the corner goes to 110 + 45 = 155 and the layer runs left from
                // there to 65, across the box's side at 100.
                shown->setPosition(parent->toLocal(one.at - Vec2{45 * one.scale.x, 30 * one.scale.y}));
            } else {
                shown = Sprite::withFrame("coin.png");
                shown->setPosition(parent->toLocal(one.at));
            }
            shown->setScale(one.scale.x, one.scale.y);
            shown->setRotation(one.rotation);
            parent->addChild(shown);
            // Records the frame apart from the screenshot, at the same two pixels a unit; four
            // vertices make a quad.
            Renderer renderer;
            renderer.beginFrame(stage().visibleSize(), 2);
            stage().render(renderer);
            renderer.endFrame();
            *quads = static_cast<int>(renderer.frame().vertices.size() / 4);
            return screenshot();
        };
        int unclippedQuads = 0;
        int clippedQuads = 0;
        // The unclipped picture supplies the expected colours inside the box, so a picture that
        // was squeezed or shifted to fit the box would be noticed.
        const Bitmap whole = picture(false, &unclippedQuads);
        const Bitmap cut = picture(true, &clippedQuads);
        EXPECT_EQ(unclippedQuads, 1) << one.name;
        // Holds for the quad wholly outside as well, which is still counted although it leaves no
        // ink.
        EXPECT_EQ(clippedQuads, 1) << one.name;
        int wrong = 0;
        for (float x = 0.5f; x < 300; x += 1) {
            for (float y = 0.5f; y < 450; y += 1) {
                const Vec2 point{x, y};
                // Points within one unit of the box's edge, on either side, are neither inside nor
                // outside and are not compared.
                const bool inside = point.x > box.origin.x + 1 && point.y > box.origin.y + 1
                    && point.x < box.origin.x + box.size.width - 1 && point.y < box.origin.y + box.size.height - 1;
                const bool outside = point.x < box.origin.x - 1 || point.y < box.origin.y - 1
                    || point.x > box.origin.x + box.size.width + 1 || point.y > box.origin.y + box.size.height + 1;
                if (inside) {
                    wrong += difference(colorAt(cut, point), colorAt(whole, point)) <= 3 ? 0 : 1;
                } else if (outside) {
                    wrong += colorAt(cut, point) == kBlack ? 0 : 1;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << one.name;
        EXPECT_EQ(inkIn(cut) == 0, std::string_view(one.name) == "wholly outside") << one.name;
    }
}

// Opacities and colours multiply on the way down. The white square has 128 / 255 twice, about
// 0.25, and the parent's tint: red 255 * 0.25 = 64, green 128 * 0.25 = 32, and blue keeps 0.75 of
// the background, 191. The sprite has the parent's opacity alone, hence half and half.
TEST_F(DrawingTest, OpacityAndColourCascade)
{
    fill(scene(), kBlue, {{}, {300, 450}});
    Node* parent = add();
    parent->setOpacity(128);
    parent->setColor({255, 128, 0});
    fill(*parent, kWhite, {{}, {100, 100}})->setOpacity(128);
    auto* sprite = Sprite::withFrame("white.png");
    sprite->setPosition({200, 200});
    parent->addChild(sprite);

    const Bitmap picture = screenshot();
    EXPECT_THAT(colorAt(picture, {50, 50}), LooksLike(Color{64, 32, 191}));
    EXPECT_THAT(colorAt(picture, {200, 200}), LooksLike(Color{128, 64, 127}));
}

// No size is set, so the test also relies on the layer covering the stage by itself; its points
// lie close to all four sides.
TEST_F(DrawingTest, AGradientRunsFromTopToBottom)
{
    add<GradientLayer>(kRed, kBlue);

    const Bitmap picture = screenshot();
    EXPECT_THAT(colorAt(picture, {10, 449}), LooksLike(kRed));
    EXPECT_THAT(colorAt(picture, {290, 225}), LooksLike(Color{128, 0, 127}));
    EXPECT_THAT(colorAt(picture, {150, 0}), LooksLike(kBlue));
}

TEST_F(DrawingTest, ASlicedPictureKeepsItsCorners)
{
    Sprite* button = addSprite("button_green.png", {});
    button->setAnchor({});
    // Must be read before the button is resized, as the comparison needs both sizes.
    const Size natural = button->size();
    const Bitmap small = screenshot();
    button->setSize({280, 200});
    const Bitmap large = screenshot();

    // Carries a point near the small button's top right corner to the same place in the large one.
    // The natural size cancels out: at step 0 the point in the large picture is (279, 199).
    const Vec2 growth{280 - natural.width, 200 - natural.height};
    for (float step = 0; step < 16; ++step) {
        const Vec2 low{step, step};
        const Vec2 high{natural.width - 1 - step, natural.height - 1 - step};
        EXPECT_THAT(colorAt(large, low), LooksLike(colorAt(small, low))) << step;
        EXPECT_THAT(colorAt(large, high + growth), LooksLike(colorAt(small, high))) << step;
    }
    // The middle must be filled in as well, not just the corners kept.
    EXPECT_GT(colorAt(large, {140, 100}).g, 128);
}

// A width of 8 is 4 to each side of the line, so the trail covers y 196 to 204 and its ends reach
// x 96 and 204.
TEST_F(DrawingTest, ATrailHasItsWidthAndRoundEnds)
{
    const std::array<Vec2, 2> ends{{{100, 200}, {200, 200}}};
    add<DrawNode>(8)->drawSpline(ends, 0.5f, 50, kRed);

    const Bitmap picture = screenshot();
    for (const Vec2 inside : {Vec2{150, 203}, {150, 196.5f}, {203, 200}, {96.5f, 200}}) {
        EXPECT_THAT(colorAt(picture, inside), LooksLike(kRed)) << inside.x << ", " << inside.y;
    }
    // (203.5, 203.5) is 4.95 units from the end point, beyond the radius of 4. A square end would
    // cover it, a round one does not.
    for (const Vec2 outside : {Vec2{150, 204.5f}, {150, 195}, {203.5f, 203.5f}, {205, 200}}) {
        EXPECT_EQ(colorAt(picture, outside), kBlack) << outside.x << ", " << outside.y;
    }
}

TEST_F(DrawingTest, ATrailBendsRoundOnEitherHand)
{
    // Without tension the pieces meet at a corner; the second trail turns the other way.
    const std::array<Vec2, 3> left{{{100, 200}, {200, 200}, {200, 300}}};
    const std::array<Vec2, 3> right{{{100, 100}, {200, 100}, {200, 0}}};
    add<DrawNode>(8)->drawSpline(left, 1, 50, kRed);
    add<DrawNode>(8)->drawSpline(right, 1, 50, kRed);

    const Bitmap picture = screenshot();
    // (202, 198) and (202, 102) lie on the outer side of the bends, past the end of one piece and
    // before the start of the next, so only a join fills them. The other two lie on the inner
    // side.
    for (const Vec2 inside : {Vec2{202, 198}, {197, 203}, {202, 102}, {197, 97}}) {
        EXPECT_THAT(colorAt(picture, inside), LooksLike(kRed)) << inside.x << ", " << inside.y;
    }
    // These are 4.95 units from the corner, where a pointed join would still reach but a round one
    // with a radius of 4 does not.
    for (const Vec2 outside : {Vec2{203.5f, 196.5f}, {203.5f, 103.5f}}) {
        EXPECT_EQ(colorAt(picture, outside), kBlack) << outside.x << ", " << outside.y;
    }
}

TEST_F(DrawingTest, ATrailTakesOnePieceAStraightStretchAndFollowsItsCurves)
{
    // However finely it is divided, a straight stretch is one piece.
    const std::array<Vec2, 3> line{{{50, 300}, {100, 300}, {250, 300}}};
    auto* fine = add<DrawNode>(8);
    fine->drawSpline(line, 0.2f, 100, kRed);
    // Compared by its count alone and not put into the scene, so the picture below shows the
    // finely divided line.
    auto* coarse = create<DrawNode>(8);
    coarse->drawSpline(line, 0.2f, 2, kRed);
    EXPECT_EQ(fine->quadCount(), coarse->quadCount());

    // Without tension, the curve from (50, 100) through (150, 200) to (250, 100) passes (93.75, 156.25) halfway to the
    // top, 8.8 units off the straight line there.
    const std::array<Vec2, 3> arch{{{50, 100}, {150, 200}, {250, 100}}};
    add<DrawNode>(8)->drawSpline(arch, 0, 100, kRed);
    const Bitmap picture = screenshot();
    for (const Vec2 inside : {Vec2{93.75f, 156.25f}, {206.25f, 156.25f}, {150, 198}, {75, 300}, {200, 303}}) {
        EXPECT_THAT(colorAt(picture, inside), LooksLike(kRed)) << inside.x << ", " << inside.y;
    }
    // (100, 150) and (200, 150) are on the straight lines between the given points, where a trail
    // that ignored the curve would run. (150, 206) is 6 units above the top, past the half width
    // of 4.
    for (const Vec2 outside : {Vec2{100, 150}, {200, 150}, {150, 206}}) {
        EXPECT_EQ(colorAt(picture, outside), kBlack) << outside.x << ", " << outside.y;
    }
}

// Whether letters join is judged by width and ink relative to a single letter, so the test does
// not depend on exact glyph shapes.
TEST_F(DrawingTest, HindiLettersJoinIntoConjuncts)
{
    Text* text = addText("क");
    const int inkOfOne = inkIn(screenshot());
    const float widthOfOne = text->size().width;
    // Without ink from the first letter the later ratios would mean nothing, so the test stops
    // here.
    ASSERT_GT(inkOfOne, 300);

    // Ka, virama and ssa are one sign, no wider than ka alone; a non-joiner keeps them apart.
    text->setLiteral("क्ष");
    const int inkOfJoined = inkIn(screenshot());
    EXPECT_LT(text->size().width, widthOfOne * 1.1f);
    text->setLiteral("क्\u200Cष");
    EXPECT_GT(text->size().width, widthOfOne * 1.5f);
    EXPECT_GT(inkIn(screenshot()), inkOfJoined * 5 / 4);
}

/// A text's quad covers its letters, their outline and reach with a clear pixel round them, and no more: the margins
/// that its pixels were painted with would only be blended for nothing.
TEST_F(DrawingTest, ATextHandsOverOnlyThePixelsOfItsLetters)
{
    struct Case {
        const char* name;
        const char* words;
        TextStyle style;
        float scale;
    };
    const Case cases[] = {
        {"plain", "Ahoy", {.size = 40}, 1},
        {"outlined", "Ahoy", {.size = 40, .outlineWidth = 3, .outlineColor = kRed}, 1},
        {"two lines to the left", "Ahoy\nthere, sailor", {.size = 30, .align = TextAlign::Left}, 1},
        {"two lines to the right", "Ahoy\nthere, sailor", {.size = 30, .align = TextAlign::Right}, 1},
        {"reaching below the line", "jog, Quay", {.size = 40}, 1},
        {"shrunk", "Ahoy", {.size = 40}, 0.5f},
        {"grown", "Ahoy", {.size = 20}, 2},
    };
    // Must match the scale of the screenshot, because the quad's corners are multiplied by it and
    // then compared with pixels.
    constexpr float kPixelsPerUnit = 2;
    for (const Case& one : cases) {
        scene().removeAllChildren();
        Text* text = addText("");
        text->setStyle(one.style);
        text->setLiteral(one.words);
        text->setScale(one.scale);
        // Texts settle at the size that they are shown at within a few frames.
        Bitmap picture;
        for (int frame = 0; frame < 4; ++frame) {
            picture = screenshot();
        }
        Renderer renderer;
        renderer.beginFrame(stage().visibleSize(), kPixelsPerUnit);
        stage().render(renderer);
        renderer.endFrame();
        // Letters and outline have to share one quad; the corners below are read on that
        // condition.
        ASSERT_EQ(renderer.frame().vertices.size(), 4u) << one.name;
        // Taking the least and greatest coordinates makes the result independent of the order of
        // the corners.
        Vec2 low = renderer.frame().vertices.front().position;
        Vec2 high = low;
        for (const Renderer::Vertex& corner : renderer.frame().vertices) {
            low = {std::min(low.x, corner.position.x), std::min(low.y, corner.position.y)};
            high = {std::max(high.x, corner.position.x), std::max(high.y, corner.position.y)};
        }
        // In pixels from the bottom left.
        Vec2 inkLow{1e9f, 1e9f};
        // The bounds start inside out, so the first lit pixel sets both of them.
        Vec2 inkHigh{-1e9f, -1e9f};
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (picture.at(x, y) != kBlack) {
                    // Rows of the picture count from the top, while the quad is measured from the
                    // bottom.
                    const Vec2 pixel{static_cast<float>(x), static_cast<float>(picture.height - 1 - y)};
                    inkLow = {std::min(inkLow.x, pixel.x), std::min(inkLow.y, pixel.y)};
                    // A pixel covers the span from x to x + 1, so the upper bound is its far side.
                    inkHigh = {std::max(inkHigh.x, pixel.x + 1), std::max(inkHigh.y, pixel.y + 1)};
                }
            }
        }
        // If nothing was drawn the bounds are still inside out, and the case fails here.
        ASSERT_LT(inkLow.x, inkHigh.x) << one.name;
        // Filtering spreads a letter by a pixel at most where the text is scaled.
        const float slack = (one.scale == 1 ? 1 : 2) * one.scale + 1.5f;
        const Vec2 quadLow = low * kPixelsPerUnit;
        const Vec2 quadHigh = high * kPixelsPerUnit;
        // First the quad must enclose the ink, then it may exceed it by no more than the slack:
        // 2.5 pixels at scales 1 and 0.5, and 5.5 at scale 2.
        EXPECT_LE(quadLow.x, inkLow.x) << one.name;
        EXPECT_LE(quadLow.y, inkLow.y) << one.name;
        EXPECT_GE(quadHigh.x, inkHigh.x) << one.name;
        EXPECT_GE(quadHigh.y, inkHigh.y) << one.name;
        EXPECT_GE(quadLow.x, inkLow.x - slack) << one.name;
        EXPECT_GE(quadLow.y, inkLow.y - slack) << one.name;
        EXPECT_LE(quadHigh.x, inkHigh.x + slack) << one.name;
        EXPECT_LE(quadHigh.y, inkHigh.y + slack) << one.name;
    }
}

// Two dark fills over the screen may be folded into one quad if the result looks the same as
// blending them in turn. The colours are therefore checked in the cases that fold and in those
// that do not.
TEST_F(DrawingTest, AFillOverAFillThatHidesTheScreenIsBlendedOnce)
{
    const Rect screen{{}, {300, 450}};
    const Rect beyond{{-50, -300}, {400, 1100}};
    const Rect within{{10, 10}, {280, 430}};
    // Quads count from 0: white picture, blue square, overlay, shade. Folding leaves the fill at
    // 2. A shade that is turned or smaller than the screen does not fold, and with both fills
    // small the answer is -1, so the white picture is not counted.
    const struct Case {
        Rect overlay;
        Rect shade;
        float shadeTurn;
        bool folds;
        /// The last quad that fills the screen.
        int screenFill;
    } cases[] = {
        {screen, beyond, 0, true, 2},  {screen, screen, 0, true, 2},   {screen, within, 0, false, 2},
        {within, screen, 0, false, 3}, {screen, beyond, 30, false, 2}, {within, within, 0, false, -1},
    };
    static constexpr Color kOverlay{0, 0, 0, 120};
    static constexpr Color kShade{20, 8, 2, 175};
    for (const Case& one : cases) {
        scene().removeAllChildren();
        addSprite("white.png", {150, 225})->setScale(100);
        fill(scene(), kBlue, {{100, 100}, {100, 100}});
        fill(scene(), kOverlay, one.overlay);
        ColorLayer* shade = fill(scene(), kShade, one.shade);
        shade->setRotation(one.shadeTurn);
        Renderer renderer;
        renderer.beginFrame(stage().visibleSize(), 2);
        stage().render(renderer);
        renderer.endFrame();
        const std::size_t unfolded = 4 * 4;
        // Folding saves one quad, 12 vertices instead of 16. The difference of pointers in the
        // message is the index of the case.
        EXPECT_EQ(renderer.frame().vertices.size(), one.folds ? unfolded - 4 : unfolded) << &one - cases;
        EXPECT_EQ(renderer.frame().screenFill, one.screenFill) << &one - cases;

        // Each layer of dark over white, then over blue.
        const auto through = [](Color under) {
            // Ordinary blending of a layer over what is below, in floats. Rounding waits until
            // both layers are on: for red over white, 255 becomes 135 under the overlay and 56
            // under the shade.
            const auto over = [](float lower, std::uint8_t upper, Color layer) {
                return upper * layer.a / 255.0f + lower * (1 - layer.a / 255.0f);
            };
            const auto channel = [&](std::uint8_t lower, std::uint8_t overlay, std::uint8_t shade) {
                return static_cast<std::uint8_t>(std::lround(over(over(lower, overlay, kOverlay), shade, kShade)));
            };
            return Color{channel(under.r, kOverlay.r, kShade.r), channel(under.g, kOverlay.g, kShade.g),
                         channel(under.b, kOverlay.b, kShade.b)};
        };
        // Both points lie inside the smaller rectangle too, so the same two layers cover them in
        // the cases that use it.
        const Bitmap picture = screenshot();
        EXPECT_THAT(colorAt(picture, {150, 150}), LooksLike(through(kBlue))) << &one - cases;
        EXPECT_THAT(colorAt(picture, {50, 300}), LooksLike(through(kWhite))) << &one - cases;
    }
}

// Direction and speed are ranges with equal ends, so the particles fly together: in half a second
// at 100 units a second they go 50 units to the right, from x 100 to 150.
TEST_F(DrawingTest, ABurstOfParticlesFliesOutAndDies)
{
    auto* burst = add<ParticleSystem>(
        ParticleSettings{.colors = {kRed}, .count = 20, .direction = {90, 90}, .speed = {100, 100}});
    burst->setPosition({100, 200});
    runFrames();
    runFor(0.5f);

    EXPECT_EQ(burst->liveCount(), 20);
    EXPECT_FALSE(burst->isEmitting());
    const Bitmap picture = screenshot();
    EXPECT_THAT(colorAt(picture, {150, 200}), LooksLike(kRed));
    EXPECT_EQ(colorAt(picture, {100, 200}), kBlack);

    // Makes 1.1 seconds in the two timed runs, by which time the particles must be gone.
    runFor(0.6f);
    EXPECT_EQ(inkIn(screenshot()), 0);
}

// A duration of -1 keeps the emitter going. The count may dip a little below 30 while dead
// particles are being replaced, hence the range.
TEST_F(DrawingTest, AnEndlessEmitterKeepsItsCountUntilStopped)
{
    auto* snow = add<ParticleSystem>(ParticleSettings{.count = 30, .duration = -1});
    runFor(5);
    EXPECT_THAT(snow->liveCount(), testing::AllOf(testing::Ge(27), testing::Le(30)));

    snow->stop();
    // Gives particles that were already out time to die, since none may follow them.
    runFor(1.1f);
    EXPECT_EQ(snow->liveCount(), 0);
}

} // namespace
} // namespace engine
