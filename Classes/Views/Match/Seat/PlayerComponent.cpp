/*
 * Runs the panel of one seat beside the board: picture, name, dice, lifeline, undo controls and
 * the marks for leaving or finishing. initWithIndexAndDice settles seat, corner and dice count,
 * and setPlayerInfo then seats a player, whom removePlayerInfo takes off again; a non-empty userId
 * marks the seat as taken. The layout holds a left and a right copy of the name plate, dice,
 * pointer and rolled numbers, and updateOrientation points the members at the copy that faces the
 * board. While a seat waits for a player, a looping strip is borrowed from rollsContainer and
 * shown in the picture's place.
 */
#include "Views/Match/Seat/PlayerComponent.h"

#include "Controllers/Match/GameController.h"
#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Names/Events.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Animation/Timeline.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Scene/ClippingNode.h"
#include "Engine/Scene/DrawNode.h"
#include "Engine/Scene/RadialProgress.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/LoadingBar.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ProfilePic.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Match/GameBoard.h"

#include <cmath>

namespace tavrun {
namespace {

// Counted in characters, not bytes, by firstCharacters.
constexpr std::size_t kNameLength = 15;
constexpr float kPictureRadius = 20;
constexpr int kPictureSegments = 40;
constexpr float kSearchScale = 0.9f;
constexpr float kLeftScale = 0.8f;
constexpr float kLeftSeconds = 0.2f;
constexpr engine::Color kGrey{166, 166, 166};
constexpr float kRankX = 50;
/// The bottom corners' rows sit over the picture; the top corners mirror the layout's, a little lower.
constexpr float kBottomRowY = 32;
constexpr float kBottomPlateY = 30;
constexpr float kTopRowDrop = 5;
/// Two dice stand on a wider button: their undo controls and pointer stand further toward the board.
constexpr float kTwoDiceUndoShift = 20;
constexpr float kTwoDicePointerShift = 16;

// These nodes are looked up under activeMode when needed instead of being bound as members.
const NamedChild kRoundTimerHolder{PlayerComponent::kView, "activeMode", "roundTimerHolder"};
const NamedChild kSeatBadge{PlayerComponent::kView, "activeMode", "seatBadge"};
const NamedChild kTeamText{PlayerComponent::kView, "activeMode", "teamName/text"};

/// The first `count` characters of a UTF-8 text.
std::string firstCharacters(std::string_view text, std::size_t count)
{
    std::size_t end = 0;
    for (std::size_t characters = 0; end < text.size() && characters < count; ++characters) {
        ++end;
        // In UTF-8 the bytes after the first of a character have 10 as their top bits, so they are
        // swallowed with it and a cut never splits a character. "Zoë" at a count of 3 keeps all 4
        // bytes.
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0U) == 0x80U) {
            ++end;
        }
    }
    return std::string(text.substr(0, end));
}

void show(engine::Node* node, bool visible)
{
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

engine::Text* infoOf(engine::Node* plate)
{
    return plate != nullptr ? plate->child<engine::Text>("info") : nullptr;
}

} // namespace

PlayerComponent* PlayerComponent::createFromCSB()
{
    return loadView<PlayerComponent>();
}

PlayerComponent::~PlayerComponent()
{
    // Callbacks scheduled for this panel would otherwise run on a destroyed object.
    engine::scheduler().cancelAll(this);
}

// Gives null without a running match or for an index that is no seat, so callers need just one
// check.
PlayerInfo* PlayerComponent::playerAt(int seatIndex)
{
    Game* match = GameController::sharedController()->getCurrentGame();
    return match != nullptr && isSeatIndex(seatIndex) ? match->getPlayer(seatIndex) : nullptr;
}

// Prepares the layout once its nodes are bound: some placeholders are swapped for nodes built in
// code, and everything that depends on a player or a turn is hidden. Seat, corner and dice count
// are not known yet, so both side copies are hidden.
void PlayerComponent::initChildren()
{
    if (activeMode != nullptr) {
        timeline = runTimeline<PlayerComponent>(activeMode);
    }
    if (timeline) {
        timeline->onEnd("undoAnim", [this] { undoAnimShown(); });
        timeline->onEnd("undoDoubleAnim", [this] { undoAnimShown(); });
    }
    hideExtra("Left");
    hideExtra("Right");
    show(rank1Crown, false);

    if (roundTimer != nullptr && activeMode != nullptr) {
        // The layout's timer image only lends its picture, position and scale to a radial ring,
        // which can show a share of the time. The holder owns the ring; turnRing merely points at
        // it and is not set when there is no holder.
        auto ring = engine::makeRef<engine::RadialProgress>(roundTimer->picture());
        ring->setPosition(roundTimer->position());
        ring->setScale(roundTimer->scaleX(), roundTimer->scaleY());
        ring->setReversed(true);
        ring->setPercent(100);
        ring->setVisible(false);
        if (engine::Node* holder = kRoundTimerHolder.in(activeMode)) {
            holder->addChild(ring);
            turnRing = ring.get();
        }
        roundTimer->removeFromParent();
        // The image may be destroyed once its parent lets go of it, so the pointer is cleared with
        // it. dpHolder below is treated the same way.
        roundTimer = nullptr;
    }
    if (heartFiller != nullptr) {
        heartFiller->setPercent(100);
    }
    if (dpHolder != nullptr && clipperHolder != nullptr) {
        // The clipping node takes the place of dpHolder and holds either the profile picture or
        // the search strip. Its round stencil comes later, in initWithIndexAndDice, once the
        // seat's colour is known.
        auto clipping = engine::makeRef<engine::ClippingNode>();
        clipping->setName("clippingNode");
        clipping->setPosition(dpHolder->position());
        clipperHolder->addChild(clipping);
        clipper = clipping.get();
        dpHolder->removeFromParent();
        dpHolder = nullptr;
    }

    show(rollsContainer, false);
    if (openProfileBtn != nullptr) {
        openProfileBtn->setEnabled(false);
    }
    for (engine::Node* hidden :
         {activeMode, inviteMode, undoConfirm, undoTooltip, undoContainer, static_cast<engine::Node*>(stencil)}) {
        // The cast in the list above gives its entries one common type, which a braced list needs.
        show(hidden, false);
    }
    toggleUndoAbility();
    toggleDiceSharing(false);
}

// Hides one side's copies, including both the one-die and the two-dice group, whatever the dice
// count is. Spinners are hidden on their own, so that showing a group again does not bring an old
// one back.
void PlayerComponent::hideExtra(std::string_view side)
{
    if (activeMode == nullptr) {
        return;
    }
    const std::string suffix(side);
    for (const std::string& name : {"playerInfo" + suffix, "rolledNumbers" + suffix, "turnPointer" + suffix}) {
        show(activeMode->child(name), false);
    }
    for (const std::string& name : {"diceNode" + suffix, "singleDiceNode" + suffix}) {
        if (engine::Node* group = activeMode->child(name)) {
            group->setVisible(false);
            show(group->child("spinner" + suffix), false);
        }
    }
}

// Points the shared members at the copies of one side. It reads diceCount, so that must be set
// before, and the caller must have checked activeMode. Any of the members may end up null, and the
// reward die exists only in the two-dice group.
void PlayerComponent::initExtra(std::string_view side)
{
    const std::string suffix(side);
    namePlate = activeMode->child("playerInfo" + suffix);
    turnPointer = activeMode->child("turnPointer" + suffix);
    diceGroup = activeMode->child((diceCount == 2 ? "diceNode" : "singleDiceNode") + suffix);
    rolledNumbers = activeMode->child("rolledNumbers" + suffix);
    rewardDice = diceCount == 2 && diceGroup != nullptr ? diceGroup->child("rewardDice") : nullptr;
    spinner = diceGroup != nullptr ? diceGroup->child("spinner" + suffix) : nullptr;
    show(rewardDice, false);
    show(rolledNumbers, false);
    show(spinner, false);
    show(teamName, false);
}

engine::Vec2 PlayerComponent::layoutPosition(engine::Node* node)
{
    // The position is stored on the first call for a node and returned unchanged from then on,
    // even after the node has moved. Mirroring thus always starts from the layout: a mark at x 40
    // goes to -40 in a left corner however often this is repeated. The first call must come before
    // the node is moved.
    return layoutPositions.try_emplace(node, node->position()).first->second;
}

// Places the panel for a corner and may be called again when the seat changes corner. A left
// corner uses the right-hand copies and the other way round, so that dice and name face the board.
void PlayerComponent::updateOrientation(Location place, int seatIndex, int ownSeatIndex)
{
    if (activeMode == nullptr) {
        return;
    }
    seat = seatIndex;
    ownSeat = ownSeatIndex;
    corner = place;
    const bool leftCorner = place == Location::BottomLeft || place == Location::TopLeft;
    // A seat that changes corner mid-match keeps its name and its dice in sight on the other side.
    const engine::Text* oldInfo = infoOf(namePlate);
    // The name and the two visibility states are read before initExtra, which replaces the
    // pointers they come from. On the first call there is no plate or dice group yet, so both stay
    // hidden.
    const std::string name = oldInfo != nullptr ? oldInfo->text() : "";
    const bool plateShown = namePlate != nullptr && namePlate->isVisible();
    const bool diceShown = diceGroup != nullptr && diceGroup->isVisible();
    hideExtra("Left");
    hideExtra("Right");
    initExtra(leftCorner ? "Right" : "Left");
    if (engine::Text* info = infoOf(namePlate)) {
        info->setLiteral(name);
    }
    show(namePlate, plateShown);
    show(diceGroup, diceShown);

    // The marks beside the picture keep to the board's side of it; the layout places them for a right-hand corner.
    for (engine::Node* mark : {lifeline, static_cast<engine::Node*>(teamName), static_cast<engine::Node*>(diceSharing),
                               static_cast<engine::Node*>(autoToggleBtn), kSeatBadge.in(activeMode)}) {
        if (mark != nullptr) {
            mark->setX(leftCorner ? -layoutPosition(mark).x : layoutPosition(mark).x);
        }
    }
    // The rows stand over the picture in the bottom corners and under it in the top ones.
    const auto placeRow = [this](engine::Node* row, float bottomY, float drop) {
        if (row != nullptr) {
            row->setY(isTopCorner() ? -layoutPosition(row).y - drop : bottomY);
        }
    };
    placeRow(rolledNumbers, kBottomRowY, kTopRowDrop);
    placeRow(namePlate, kBottomPlateY, kTopRowDrop);
    placeRow(inviteText, kBottomRowY, 0);

    // Two dice are wider: their undo controls and pointer stand further toward the board.
    const float shift = diceCount == 2 ? kTwoDiceUndoShift : 0;
    // The shift is positive for left corners and negative for right ones. With two dice the undo
    // controls move 20 right in a left corner and 20 left in a right one; with one die they return
    // to the layout's x.
    const float towardBoard = leftCorner ? 1.0f : -1.0f;
    if (undoContainer != nullptr) {
        undoContainer->setX(layoutPosition(undoContainer).x + towardBoard * shift);
    }
    if (turnPointer != nullptr) {
        const engine::Vec2 home = layoutPosition(turnPointer);
        const float pull = diceCount == 2 ? kTwoDicePointerShift : 0;
        // A running pointer animation would move it away from the new place, and pointerHome has
        // to record the position at rest. The x is not mirrored, since each side has a pointer of
        // its own.
        turnPointer->stopAllActions();
        turnPointer->setPosition({home.x + towardBoard * pull, isTopCorner() ? -home.y : home.y});
        pointerHome = turnPointer->position();
    }
    updateSpeechPosition();
}

// Sets up the panel for a seat that has no player yet. An open table starts in active mode with
// the search strip running; a private one shows the invitation instead.
void PlayerComponent::initWithIndexAndDice(Location place, int seatIndex, int ownSeatIndex, int dice, bool privateTable,
                                           bool teamRoom)
{
    // Any count other than 2 is treated as one die. This comes before updateOrientation, which
    // chooses the dice group and the shifts by it.
    diceCount = dice == 2 ? 2 : 1;
    // No roll is under way: values that arrive now are shown at once.
    diceLanded = diceCount;
    updateOrientation(place, seatIndex, ownSeatIndex);
    show(namePlate, false);
    const engine::Color colour = ViewUtils::getFlatColorByIndex(seatIndex);
    for (engine::Node* tinted :
         {static_cast<engine::Node*>(basePlayerColor), static_cast<engine::Node*>(imageBaseRect)}) {
        if (tinted != nullptr) {
            tinted->setColor(colour);
        }
    }
    if (auto* badge = kSeatBadge.in<engine::Sprite>(activeMode)) {
        badge->setFrame("badge_" + std::string(GameBoard::kSeatColours[static_cast<std::size_t>(seatIndex)]) + ".png");
    }
    if (clipper != nullptr) {
        auto circle = engine::makeRef<engine::DrawNode>();
        // Only the shape matters for clipping: the picture and the search strip show through this
        // circle.
        circle->drawSolidCircle({0, 0}, kPictureRadius, kPictureSegments, colour);
        clipper->setStencil(circle);
    }
    if (!privateTable) {
        // The strip is chosen by seat, which updateOrientation has stored above.
        startSearch();
    }
    if (playerLeft != nullptr && diceGroup != nullptr) {
        playerLeft->setX(kLeftScale * diceGroup->position().x);
    }
    show(playerLeft, false);
    show(lifeline, false);
    show(inviteMode, privateTable);
    show(activeMode, !privateTable);
    if (teamName != nullptr) {
        if (auto* letter = teamRoom ? kTeamText.in<engine::Text>(activeMode) : nullptr) {
            // Partners sit opposite each other: seats 0 and 2 are "A", 1 and 3 are "B".
            letter->setLiteral(seatIndex % 2 == 0 ? "A" : "B");
        }
        teamName->setVisible(teamRoom);
    }
}

// Seats a player and switches the panel from searching or inviting to active. A null player
// changes nothing; it does not empty the seat, which is the task of removePlayerInfo.
void PlayerComponent::setPlayerInfo(PlayerInfo* shown)
{
    if (shown == nullptr) {
        return;
    }
    if (engine::Text* info = infoOf(namePlate)) {
        info->setLiteral(firstCharacters(shown->getName(), kNameLength));
    }
    // This must come before the picture is set: setProfilePicture empties the clipping node, and a
    // strip still inside would be dropped instead of going back to rollsContainer for the next
    // search.
    stopSearch();
    setProfilePicture(*shown);
    show(namePlate, true);
    userId = shown->getUserId();
    if (openProfileBtn != nullptr) {
        openProfileBtn->setEnabled(true);
    }
    show(inviteMode, false);
    show(activeMode, true);

    // Only the own seat listens for the pre-roll and hand events and shows its dice at once. Its
    // undo controls need both an online match and a signed-in user with undo enabled. This branch
    // reads the current game, so a match must be running.
    if (isOwn()) {
        initListeners();
        show(diceGroup, true);
        const User* signedIn = UserController::sharedController()->getCurrentUser();
        const GameConfig* config = GameController::sharedController()->getCurrentGame()->getGameConfig();
        show(undoContainer, config->isOnline() && signedIn != nullptr && signedIn->isUndoEnabled());
        toggleDice(false, false);
        hideUndo();
        if (shown->isMyBot()) {
            toggleAuto(true);
        }
    } else {
        toggleAuto(false);
    }
}

void PlayerComponent::setProfilePicture(const PlayerInfo& shown)
{
    if (clipper == nullptr) {
        return;
    }
    clipper->removeAllChildren();
    // A picture address comes first, then the avatar id, then the SNUID, which is used even when
    // it is empty.
    ProfilePic* picture = !shown.getProfilePic().empty() ? ProfilePic::createWithURLOnly(shown.getProfilePic())
        : !shown.getAvatarId().empty()                   ? ProfilePic::createWithFBID(shown.getAvatarId())
                                                         : ProfilePic::createWithFBID(shown.getSNUID());
    clipper->addChild(picture);
    // The height equals the diameter of the stencil circle, 2 * 20 = 40.
    picture->scaleToHeight(2 * kPictureRadius);
}

// Empties the seat. With keepsSeat it goes back to the invitation, otherwise the search starts
// again.
void PlayerComponent::removePlayerInfo(bool keepsSeat)
{
    // An empty userId means nobody is seated, so a repeated call neither restarts the search nor
    // changes the mode.
    if (userId.empty()) {
        return;
    }
    if (engine::Text* info = infoOf(namePlate)) {
        info->setLiteral("");
    }
    // The strip, if one is running, goes back to its container before the clipping node is
    // emptied.
    stopSearch();
    if (clipper != nullptr) {
        clipper->removeAllChildren();
    }
    show(namePlate, false);
    userId.clear();
    if (openProfileBtn != nullptr) {
        openProfileBtn->setEnabled(false);
    }
    if (keepsSeat) {
        show(inviteMode, true);
        show(activeMode, false);
    } else {
        startSearch();
    }
    ZTEventListener::removeAllListenerForTarget(this);
}

void PlayerComponent::initListeners()
{
    // Clearing first keeps a second setPlayerInfo for the own seat from subscribing twice and
    // handling each event two times.
    ZTEventListener::removeAllListenerForTarget(this);
    subscribe(this, Events::EVENT_DICE_PRE_ROLL, [this] { preDiceRoll(); });
    subscribe<board::ShowHandOnDice>(this, [this](const auto&) { showHandOnDice(); });
}

std::string PlayerComponent::searchStripName() const
{
    // Seat 0 is always the own seat or a partner's, and shares the first strip.
    return "roll" + std::to_string(seat == 0 ? 1 : seat);
}

// Moves this seat's strip from rollsContainer into the clipping node and loops it there. Calling
// it again while the strip is out does nothing, since the container no longer has a child of that
// name.
void PlayerComponent::startSearch()
{
    if (isOwn() || rollsContainer == nullptr || clipper == nullptr) {
        return;
    }
    // The reference keeps the strip alive between leaving one parent and joining the next.
    const engine::Ref<engine::Node> strip = rollsContainer->child(searchStripName());
    if (!strip) {
        return;
    }
    strip->removeFromParent(engine::Cleanup::Keep);
    strip->setPosition({0, 0});
    strip->setScale(kSearchScale);
    strip->setVisible(true);
    clipper->addChild(strip);
    if (const engine::Ref<engine::Timeline> strips = runTimeline<PlayerComponent>(strip.get())) {
        strips->play("rollMovement", engine::Playback::Loop);
    }
}

// Undoes startSearch by returning the strip, hidden, to rollsContainer. It finds the strip by the
// name made from the current seat, and without such a child it does nothing, so it can be called
// whether or not a search is running.
void PlayerComponent::stopSearch()
{
    if (clipper == nullptr || rollsContainer == nullptr) {
        return;
    }
    const engine::Ref<engine::Node> strip = clipper->child(searchStripName());
    if (!strip) {
        return;
    }
    strip->stopAllActions();
    strip->setVisible(false);
    strip->removeFromParent(engine::Cleanup::Keep);
    rollsContainer->addChild(strip);
}

// Shows or hides the heart and fills it by the share of missed turns still allowed. Without a
// match, or in the tutorial, the panel is left as it is.
void PlayerComponent::toggleLifeline(bool on, int missedTurns, int allowedMisses)
{
    const Game* match = GameController::sharedController()->getCurrentGame();
    if (match == nullptr || match->getGameConfig()->gameMode == GameMode::TUTORIAL) {
        return;
    }
    show(lifeline, on);
    // An allowance of none leaves no heart to show.
    if (on && heartFiller != nullptr) {
        // One miss out of 3 leaves 66.67, cut to 66. More misses than allowed would give a
        // negative share, which is raised to 0.
        const double left = allowedMisses > 0
            ? static_cast<double>(allowedMisses - missedTurns) / static_cast<double>(allowedMisses) * 100.0
            : 0.0;
        heartFiller->setPercent(static_cast<float>(std::trunc(std::max(left, 0.0))));
    }
}

void PlayerComponent::togglePlayerLeft(bool left)
{
    show(playerLeft, left);
    // Taking the mark away again does not bring the dice back; that is left to the caller.
    if (left) {
        show(diceGroup, false);
    }
}

// The flag decides only about the sound; the panel shrinks and turns grey either way.
void PlayerComponent::animatePlayerLeft(bool animated)
{
    if (animated) {
        SoundController::sharedController()->playSound("huythoat.mp3");
    }
    run(engine::actions::scaleTo(kLeftSeconds, kLeftScale));
    setColor(kGrey);
    if (activeMode != nullptr) {
        activeMode->setColor(kGrey);
    }
}

// Shows the final place of a player. A rank without a picture frame gets no medal, but the dice
// and undo controls are hidden all the same, and the crown is shown for rank 1 only.
void PlayerComponent::showRank(int rank)
{
    const std::string frame = "rank" + std::to_string(rank) + ".png";
    if (engine::Picture::hasFrame(frame)) {
        auto medal = engine::makeRef<engine::Sprite>(engine::Picture::frame(frame));
        const engine::Node* first = die(1);
        // The medal goes to the side where the first die stands, at x 50 or -50, filling the room
        // the dice leave. Without a die it goes to the left.
        medal->setPosition({first != nullptr && first->worldPosition().x > worldPosition().x ? kRankX : -kRankX, 0});
        addChild(medal);
    }
    show(diceGroup, false);
    show(rank1Crown, rank == 1);
    show(undoContainer, false);
}

// Stops what the panel was showing of a turn: rolling dice, undo controls, timer and side copies.
void PlayerComponent::reload()
{
    for (int number = 1; number <= diceCount; ++number) {
        engine::Sprite* rolling = die(number);
        // Only a die caught in the middle of an animation is reset; one at rest keeps its place
        // and scale.
        if (rolling == nullptr || !rolling->hasActions()) {
            continue;
        }
        setResult(number == 1 ? "dice1" : "dice2", 0);
        rolling->setScale(kLeftScale);
        const engine::Vec2 home = number == 1 ? firstDieHome : secondDieHome;
        // A zero home means that no resting place was recorded, so the die is left where it is.
        if (home != engine::Vec2{}) {
            rolling->setPosition(home);
        }
    }
    if (isOwn()) {
        hideUndo();
        show(undoContainer, false);
        show(undoConfirm, false);
        toggleUndoTooltip(false);
    }
    toggleAuto(false);
    deactivate();
    hideExtra("Left");
    hideExtra("Right");
    if (timeline) {
        // Rewinding before pausing leaves the nodes in the first frame instead of halfway through
        // an undo animation.
        timeline->rewind();
        timeline->pause();
    }
    hideRewardDice();
}

bool PlayerComponent::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    // Called with one named node at a time; the chain stops at the first member that takes it, and
    // a name that none takes gives false. The name plate, dice group, pointer and rolled numbers
    // are missing on purpose: initExtra looks them up, as they depend on the corner.
    const MemberBinding offered{kView, name, node};
    return offered.bind("inviteText", inviteText) || offered.bind("roundTimer", roundTimer)
        || offered.bind("dpHolder", dpHolder) || offered.bind("rollsContainer", rollsContainer)
        || offered.bind("clipperHolder", clipperHolder) || offered.bind("targetEmoji", targetEmoji)
        || offered.bind("targetChat", targetChat) || offered.bind("errorMoveNumber", errorMoveNumber)
        || offered.bind("speechContainer", speechContainer) || offered.bind("basePlayerColor", basePlayerColor)
        || offered.bind("imageBaseRect", imageBaseRect) || offered.bind("rank1Crown", rank1Crown)
        || offered.bind("lifeline", lifeline) || offered.bind("playerLeft", playerLeft)
        || offered.bind("openProfileBtn", openProfileBtn) || offered.bind("activeMode", activeMode)
        || offered.bind("inviteMode", inviteMode) || offered.bind("heartFiller", heartFiller)
        || offered.bind("undoButton", undoButton) || offered.bind("undoCost", undoCost)
        || offered.bind("undoTooltip", undoTooltip) || offered.bind("undoContainer", undoContainer)
        || offered.bind("stencil", stencil) || offered.bind("leftUndoCount", leftUndoCount)
        || offered.bind("parcheesiUndoEffect", parcheesiUndoEffect) || offered.bind("ludoUndoEffect", ludoUndoEffect)
        || offered.bind("undoConfirm", undoConfirm) || offered.bind("undoAbilityBtn", undoAbilityBtn)
        || offered.bind("autoToggleBtn", autoToggleBtn) || offered.bind("undoCostIcon", undoCostIcon)
        || offered.bind("teamName", teamName) || offered.bind("diceSharing", diceSharing)
        || offered.bind("backShadow", backShadow);
}

} // namespace tavrun
