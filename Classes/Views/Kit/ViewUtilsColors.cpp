// The toolbox's palettes, and the backdrops that it builds.

#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Scene/DrawNode.h"
#include "Models/Match/Board.h"
#include "Views/Kit/ProfilePic.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {
namespace {

using engine::Color;
using engine::Node;

using SeatPalette = std::array<Color, 4>;

// Entries follow the order of IndexToColorStringCap: red, green, yellow, blue. Seat 2 is yellow in
// all three palettes and in its name, so they can only be reordered together.
constexpr SeatPalette kFlatColors{{{234, 73, 55}, {34, 202, 87}, {240, 198, 31}, {30, 144, 255}}};
constexpr SeatPalette kGlossyColors{{{252, 58, 37}, {12, 255, 88}, {255, 252, 28}, {0, 218, 255}}};
constexpr SeatPalette kDullColors{{{116, 54, 48}, {40, 82, 53}, {156, 131, 54}, {56, 96, 135}}};

constexpr Color kBlockedSquare{120, 75, 60};
constexpr Color kSafeSquare{193, 181, 181};
constexpr Color kSky{82, 171, 211};

struct Gradient {
    Color top;
    Color bottom;

    [[nodiscard]] engine::GradientLayer* layer() const { return engine::create<engine::GradientLayer>(top, bottom); }
};

/// By room type, from 1.
using RoomGradients = std::array<Gradient, 6>;

constexpr RoomGradients kRoomBackgrounds{{
    {{97, 0, 39}, {24, 0, 12}},
    {{80, 140, 118}, {55, 59, 68}},
    {{0, 0, 0}, {67, 67, 67}},
    {{142, 14, 0}, {42, 58, 7}},
    {{214, 174, 123}, {20, 21, 23}},
    {{11, 135, 147}, {54, 0, 51}},
}};
constexpr RoomGradients kRoomCards{{
    {{91, 192, 235}, {4, 113, 166}},
    {{155, 197, 61}, {41, 112, 69}},
    {{231, 119, 40}, {165, 64, 45}},
    {{188, 231, 132}, {82, 81, 116}},
    {{253, 71, 71}, {199, 59, 59}},
    {{91, 195, 235}, {240, 100, 73}},
}};
constexpr Gradient kPopupBackdrop{{146, 58, 112}, {74, 25, 100}};
// Both ends share one brown and the lower has alpha 0, so the shade fades out without shifting in
// hue.
constexpr Gradient kPopupShade{{54, 29, 19}, {54, 29, 19, 0}};

Color seatColor(const SeatPalette& palette, int index)
{
    // The range check comes before the cast, since -1 cast to size_t would become a huge index.
    return index >= 0 && index < std::ssize(palette) ? palette.at(static_cast<std::size_t>(index)) : engine::kWhite;
}

/// An unknown room looks like the first.
const Gradient& ofRoom(const RoomGradients& gradients, int type)
{
    // Types 1 to 6 pick entries 0 to 5: type 3 reads entry 2, while 0 and 7 both read entry 0.
    return gradients.at(type >= 1 && type <= std::ssize(gradients) ? static_cast<std::size_t>(type - 1) : 0);
}

// Turns the stencil from a child of the node into the cut-out of a clipper that holds the
// gradient. The node no longer has a stencil afterwards, so a second call finds none and returns.
void fillStencil(Node* node, const Gradient& gradient)
{
    // The Ref keeps the stencil alive between leaving its parent and being taken by the clipper.
    const engine::Ref<Node> stencil = node != nullptr ? node->child("stencil") : nullptr;
    if (!stencil) {
        return;
    }
    stencil->removeFromParent();
    auto* clipper = engine::create<engine::ClippingNode>(stencil);
    clipper->setAlphaThreshold(0.5f);
    node->addChild(clipper);

    engine::GradientLayer* fill = gradient.layer();
    fill->setPosition(stencil->position());
    fill->setSize(stencil->size());
    clipper->addChild(fill);
    clipper->addChild(node->child("design"));
}

// The circle is drawn around the clipper's own origin, so giving the clipper the sprite's position
// centres the circle there. The sprite must have a parent, which the caller checks.
Node* addRoundClipper(const Node& sprite, std::string_view name, float radius)
{
    constexpr int kSegments = 32;
    auto* circle = engine::create<engine::DrawNode>();
    circle->drawSolidCircle({}, radius, kSegments, engine::kWhite);
    auto* clipper = engine::create<engine::ClippingNode>(circle);
    clipper->setName(name);
    clipper->setPosition(sprite.position());
    sprite.parent()->addChild(clipper);
    return clipper;
}

} // namespace

std::string ViewUtils::getSeatColourName(int seat)
{
    // The English words are the keys of their translations.
    return isSeatIndex(seat) ? getLocalizedString(IndexToColorStringCap[static_cast<std::size_t>(seat)]) : "";
}

Color ViewUtils::getFlatColorByIndex(int index)
{
    return seatColor(kFlatColors, index);
}

Color ViewUtils::getGlossyColorByIndex(int index)
{
    return seatColor(kGlossyColors, index);
}

Color ViewUtils::getDullColorByIndex(int index)
{
    return seatColor(kDullColors, index);
}

Color ViewUtils::getBlockadeColor()
{
    return kBlockedSquare;
}

// The track is four stretches of 17 squares. Squares 1, 18, 35 and 52 leave remainder 1 and take
// the colours of seats 0 to 3, as 35 / 17 = 2 gives yellow. Remainders 8 and 13, such as squares
// 25 and 30, are safe squares. The length check matters because 76 also leaves 8 and would
// otherwise look safe.
Color ViewUtils::getBoxColor(int square)
{
    constexpr int kSquaresPerSeat = 17;
    constexpr int kTrackLength = 4 * kSquaresPerSeat;
    if (square > kTrackLength) {
        return engine::kWhite;
    }
    switch (square % kSquaresPerSeat) {
    case 1:
        return getFlatColorByIndex(square / kSquaresPerSeat);
    case 8:
    case 13:
        return kSafeSquare;
    default:
        return engine::kWhite;
    }
}

// The enum's number picks the gradient, so the table's order must match RoomType's values. The
// game type has no influence.
engine::GradientLayer* ViewUtils::getGradientLayer(RoomType roomType, GameType /*gameType*/)
{
    return ofRoom(kRoomBackgrounds, static_cast<int>(roomType)).layer();
}

void ViewUtils::formPopupDesign(Node* node)
{
    fillStencil(node, kPopupBackdrop);
}

void ViewUtils::formRoomSelectionUI(Node* node, int type)
{
    fillStencil(node, ofRoom(kRoomCards, type));
}

// The layout's "gradient" serves only as a model for the size. It is removed once measured, so a
// repeated call finds no model and adds no second shade.
void ViewUtils::addPopupGradient(Node* node)
{
    Node* holder = node != nullptr ? node->child("gradientHolder") : nullptr;
    Node* model = holder != nullptr ? holder->child("gradient") : nullptr;
    if (model == nullptr) {
        return;
    }
    engine::GradientLayer* shade = kPopupShade.layer();
    shade->setSize(model->size());
    shade->setPosition({-model->size().width, -model->size().height});
    holder->addChild(shade);
    model->removeFromParent();
}

void ViewUtils::setUpCloudAndBackground(Node* node)
{
    constexpr float kUpperCloudDepth = 65;
    constexpr float kTabletLift = 10;
    if (node == nullptr) {
        return;
    }
    const engine::Size screen = engine::stage().visibleSize();
    Node* menuArea = node->child("menuArea");
    if (const Node* cloudBase = node->child("cloudBase"); menuArea != nullptr && cloudBase != nullptr) {
        const float betweenClouds = (cloudBase->position().y + screen.height - kUpperCloudDepth) / 2;
        menuArea->setY(betweenClouds + (Globals::isTablet() ? kTabletLift : 0));
    }
    if (Node* cloudUpper = node->child("cloudUpper")) {
        auto* aboveCloud = engine::create<engine::ColorLayer>(engine::kWhite);
        aboveCloud->setSize({screen.width, screen.height - cloudUpper->position().y});
        cloudUpper->addChild(aboveCloud);
    }
    if (Node* background = node->child("mainBackground")) {
        background->addChild(engine::create<engine::ColorLayer>(kSky));
    }
}

void ViewUtils::setImageInsideCircle(Node* sprite, std::string_view id, float radius, bool isUrl)
{
    if (sprite == nullptr || sprite->parent() == nullptr) {
        return;
    }
    // The derived name lets later calls for the same sprite find its clipper and swap the picture
    // rather than stack another. Siblings therefore need distinct names, and the circle keeps the
    // radius of the call that made it.
    const std::string clipperName = sprite->name() + "clipper";
    Node* clipper = sprite->parent()->child(clipperName);
    if (clipper == nullptr) {
        clipper = addRoundClipper(*sprite, clipperName, radius);
    }
    clipper->removeAllChildren();

    ProfilePic* picture = isUrl ? ProfilePic::createWithURLOnly(id) : ProfilePic::createWithFBID(id);
    picture->scaleToHeight(2 * radius);
    clipper->addChild(picture);
}

} // namespace tavrun
