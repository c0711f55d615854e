/*
 * Shows the search for opponents and fills its places as players are found. `init` loads the
 * layout and hides both groups of places, `initialise` picks one group, gives its places round
 * clippers and sets the rolls going, and `setPlayer` then replaces a roll with a picture. The
 * calls have to come in that order, because the visible group tells `setPlayer` where to look, and
 * `placed` counts the places given out so far.
 */
#include "Views/Match/Layers/MatchingLayer.h"

#include "Core/DeviceController.h"
#include "Engine/Graphics/Picture.h"
#include "Engine/Layout/LayoutLoader.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/PlayerInfo.h"
#include "Views/Kit/ProfilePic.h"

#include <string>

namespace tavrun {
namespace {

using engine::Node;

constexpr float kMaskRadius = 25;
constexpr int kMaskSegments = 32;
constexpr float kMaskLineWidth = 2;
constexpr engine::Color kMaskColor{0, 255, 0};
constexpr float kRollScale = 1.4f;
constexpr float kPictureHeight = 40;
constexpr auto kClipperName = "clippingNode";
constexpr auto kRollName = "ROLL";
constexpr auto kDiceFrame = "dice/roll6.png";

std::string numbered(std::string_view name, int number)
{
    return std::string(name) + std::to_string(number);
}

} // namespace

bool MatchingLayer::init()
{
    layout = engine::layouts::load(kLayout);
    if (layout == nullptr) {
        return false;
    }
    addChild(layout);
    setUpButtonsAndInitVar(*layout);
    // `setClippingNodes` tests the timeline before it plays it, so without one the faces stand
    // still and the search still shows.
    timeline = engine::layouts::loadTimeline(kLayout);
    return true;
}

void MatchingLayer::setUpButtonsAndInitVar(Node& root)
{
    if (Node* logo = root.find("baseLayer/gameLogo")) {
        logo->setVisible(false);
    }
    twoPlayerGroup = root.child("twoPlayerMatching");
    fourPlayerGroup = root.child("fourPlayerMatching");
    // With both groups hidden, `getActiveMainNode` answers null until `initialise` has picked one.
    for (Node* group : {twoPlayerGroup, fourPlayerGroup}) {
        if (group != nullptr) {
            group->setVisible(false);
        }
    }
    searchText = root.child<engine::Text>("searchingText");
    setMatchingMessage("Searching...");
}

void MatchingLayer::initialise(int players)
{
    Node* shown = players == 2 ? twoPlayerGroup : players == 4 ? fourPlayerGroup : nullptr;
    if (shown == nullptr) {
        return;
    }
    Node* other = players == 2 ? fourPlayerGroup : twoPlayerGroup;
    shown->setVisible(true);
    if (other != nullptr) {
        other->setVisible(false);
    }
    setClippingNodes(*shown, players);
}

void MatchingLayer::setClippingNodes(Node& group, int count)
{
    // Places are numbered from 1, and the rolls lag one behind because the first place has none:
    // of four places, player2, player3 and player4 take roll1, roll2 and roll3.
    for (int slot = 1; slot <= count; ++slot) {
        Node* place = group.child(numbered("player", slot));
        if (place == nullptr) {
            continue;
        }
        auto* mask = engine::create<engine::DrawNode>();
        mask->setLineWidth(kMaskLineWidth);
        mask->drawSolidCircle({}, kMaskRadius, kMaskSegments, kMaskColor);
        auto* clipper = engine::create<engine::ClippingNode>(mask);
        // The clipper sits in the middle of the place, and the circle is drawn around the
        // clipper's own origin, so both share one centre.
        clipper->setPosition({place->size().width / 2, place->size().height / 2});
        clipper->setName(kClipperName);
        // The first place is the player's own, known from the start.
        if (Node* roll = slot > 1 ? getRollNode(slot - 1) : nullptr) {
            // The reference keeps the column alive between leaving its old parent and joining the
            // clipper. Without it, the removal could free the node.
            const engine::Ref<Node> column = roll;
            column->removeFromParent(engine::Cleanup::Keep);
            column->setScale(kRollScale);
            column->setName(kRollName);
            clipper->addChild(column);
            if (timeline) {
                column->run(timeline);
                timeline->play("rollMovement", engine::Playback::Loop);
            }
        }
        place->addChild(clipper);
    }
}

// The columns wait under `unusedLayers`. One that `setClippingNodes` has moved into a place is no
// longer found here.
Node* MatchingLayer::getRollNode(int column) const
{
    Node* unused = layout != nullptr ? layout->child("unusedLayers") : nullptr;
    return unused != nullptr ? unused->child(numbered("roll", column)) : nullptr;
}

void MatchingLayer::setPlayer(const PlayerInfo* player)
{
    if (player == nullptr) {
        return;
    }
    // The first call gives slot 1 and fills player1 and player1Info, the next goes on to slot 2. A
    // place that the layout lacks is passed over, and a call beyond the last place finds no nodes
    // and shows nothing.
    const int slot = ++placed;
    Node* group = getActiveMainNode();
    if (group == nullptr) {
        return;
    }
    Node* place = group->child(numbered("player", slot));
    if (Node* clipper = place != nullptr ? place->child(kClipperName) : nullptr) {
        setProfilePicInsideClipper(*clipper, player->getProfilePic());
    }
    setPlayerInfo(player, group->child(numbered("player", slot) + "Info"));
}

void MatchingLayer::setProfilePicInsideClipper(Node& slot, std::string_view picture)
{
    // The roll has to go before the picture comes, or it would keep moving in the same circle. The
    // first place has no roll to remove.
    if (Node* roll = slot.child(kRollName)) {
        roll->removeFromParent();
    }
    // A found player is known by the address alone; without one, the placeholder shows.
    ProfilePic* shown =
        picture.empty() ? ProfilePic::createWithURL(picture, "", false) : ProfilePic::createWithURLOnly(picture);
    if (shown == nullptr) {
        return;
    }
    shown->scaleToHeight(kPictureHeight);
    slot.addChild(shown);
}

void MatchingLayer::setPlayerInfo(const PlayerInfo* player, Node* info)
{
    if (player == nullptr || info == nullptr) {
        return;
    }
    // A place says nothing until somebody takes it.
    info->setVisible(true);
    if (auto* name = info->child<engine::Text>("name")) {
        name->setText(player->getName());
    }
    auto* dice = info->child<engine::Sprite>("dice");
    // When the frame is not available, the sprite keeps the picture it has.
    if (dice != nullptr && engine::Picture::hasFrame(kDiceFrame)) {
        dice->setFrame(kDiceFrame);
    }
    if (auto* coins = info->child<engine::Text>("coinCount")) {
        coins->setLiteral(DeviceController::sharedController()->formatNumber(0, false));
    }
}

void MatchingLayer::setMatchingMessage(std::string_view text)
{
    if (searchText != nullptr) {
        searchText->setText(text);
    }
}

Node* MatchingLayer::getActiveMainNode() const
{
    // `initialise` shows one group and hides the other, so the order of these two tests does not
    // matter.
    if (twoPlayerGroup != nullptr && twoPlayerGroup->isVisible()) {
        return twoPlayerGroup;
    }
    if (fourPlayerGroup != nullptr && fourPlayerGroup->isVisible()) {
        return fourPlayerGroup;
    }
    return nullptr;
}

} // namespace tavrun
