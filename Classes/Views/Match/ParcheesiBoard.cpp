/*
 * Runs the Parcheesi board: it lays tokens out on their boxes, walks a moved token, colours
 * barriers and places the tap areas that choose a token. A move starts in moveTokenImplement,
 * which tidies the box being left and hands the token to walkToken; when the walk is over, endMove
 * tidies the box reached and publishes board::TokenMoved. Until then the match still holds the
 * token on its old box, and both methods rely on that when they ask the rules who stands where.
 * The tap areas share selectorSeat, which must name a seat for a press on them to count.
 */
#include "Views/Match/ParcheesiBoard.h"

#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/Widget.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/TapAreaLocator.h"

#include <algorithm>
#include <cmath>

namespace tavrun {
namespace {

// The shared track is boxes 1 to 68, four stretches of 17. Numbers outside that range are yard,
// home column or goal boxes, which take no barrier colour.
constexpr int kTrackLength = 68;
constexpr int kBoxesPerSeat = 17;
constexpr int kColumnLength = 7;
/// The tips of the arms, where a lane of boxes turns the other way.
constexpr std::array kArmTips{13, 30, 47, 64};
// Slightly smaller than PieceComponent::getMinScale, so a finished token is drawn smaller than one
// that shares a box.
constexpr float kGoalScale = 0.65f;
constexpr int kBarrier = 2;
/// Tokens on a box share this much room.
constexpr int kOddSpread = 32;
// The spread is divided by the token count in whole numbers: 5 tokens get 32 / 5 = 6 and reach 12
// either side of the middle, 4 get 16 / 4 = 4 and reach 8.
constexpr int kEvenSpread = 16;

/// By corner from the own seat, anticlockwise from bottom left.
constexpr std::array<std::pair<Location, engine::Vec2>, kSeatCount> kCorners{{
    {Location::BottomLeft, {-122, -195}},
    {Location::BottomRight, {122, -195}},
    {Location::TopRight, {122, 195}},
    {Location::TopLeft, {-122, 195}},
}};

// Anchors of a tap area, as fractions of its size. With kLeft the token lies 30% in from the left
// edge, so 70% of the area reaches to its right; the other three work alike, each named after the
// edge that the token is near.
constexpr engine::Vec2 kLeft{0.3f, 0.5f};
constexpr engine::Vec2 kRight{0.7f, 0.5f};
constexpr engine::Vec2 kTop{0.5f, 0.7f};
constexpr engine::Vec2 kBottom{0.5f, 0.3f};

/// Whether a box of the unturned board lies across its arm, so that tokens on it stand side by side along x.
bool liesAlongX(int box)
{
    // The listed ranges are the boxes whose tokens are spread along y: box 25 gives false, box 10
    // gives true. The numbers fit seat 0's view only, so a caller that works in screen directions
    // has to pass the relative index.
    return !((box >= 1 && box <= 4) || (box >= 22 && box <= 38) || (box >= 56 && box <= 75)
             || (box >= 83 && box <= 89));
}

} // namespace

ParcheesiBoard* ParcheesiBoard::createFromCSB()
{
    return loadView<ParcheesiBoard>();
}

void ParcheesiBoard::initChildren()
{
    // Selectors that the layout lacks stay null, and so does the holder; the methods that show,
    // hide or place them check for that. The circles are named from 1 while tokens count from 0,
    // so "circle1" serves token 0.
    GameBoard::initChildren();
    if (getBoardWrapper() != nullptr && (selectorHolder = getBoardWrapper()->child("pieceSelectionAlt")) != nullptr) {
        for (int token = 0; token < kTokenCount; ++token) {
            auto* selector = selectorHolder->child<engine::Widget>("circle" + std::to_string(token + 1));
            selectors[static_cast<std::size_t>(token)] = selector;
            if (selector != nullptr) {
                selector->setVisible(false);
            }
        }
    }
}

void ParcheesiBoard::onEnter()
{
    GameBoard::onEnter();
    // The first two handlers name their event through their parameter type. startGameImplement
    // takes no parameter, so its event has to be spelled out and the call wrapped in a lambda.
    subscribe(this, &ParcheesiBoard::punish);
    subscribe(this, &ParcheesiBoard::showRewardDice);
    subscribe<board::GameStartImplement>(this, [this](const auto&) { startGameImplement(); });
}

int ParcheesiBoard::getRelativeBoxIndex(int box)
{
    // Off the track the own seat does not matter: the result runs backwards from 75 and repeats
    // every 7 boxes. Box 70 gives 75 - 0 = 75, box 71 gives 74 and box 76 gives 75 - 6 = 69.
    if (box < 1 || box > kTrackLength) {
        return 75 - box % kColumnLength;
    }
    // Each seat's stretch starts 17 boxes after the one before. For own seat 1, box 20 becomes 3,
    // while box 10 becomes -7 and wraps to 61. Zero wraps too, so the result stays within 1 to 68.
    const int relative = box - kBoxesPerSeat * game().getSelfIndex();
    return relative <= 0 ? relative + kTrackLength : relative;
}

Location ParcheesiBoard::getPlayerNodeLocation(int seat, int ownSeat) const
{
    return kCorners[static_cast<std::size_t>(getRelativePos(seat, ownSeat))].first;
}

engine::Vec2 ParcheesiBoard::getPlayerSeatingPosition(int seat, int ownSeat) const
{
    return kCorners[static_cast<std::size_t>(getRelativePos(seat, ownSeat))].second;
}

void ParcheesiBoard::putHighlighters(PieceComponent* view, int token, int /*box*/)
{
    // The ring takes the token's position and scale as they are now and does not follow it
    // afterwards, so the token must be laid out first.
    if (engine::Node* ring = getHighlighter(token)) {
        ring->setPosition(view->position());
        ring->setVisible(true);
        ring->setScale(view->scaleX());
        // Stopping the old spin first keeps a ring that is highlighted again from running two
        // endless rotations at once. One turn takes a second.
        ring->stopAllActions();
        ring->run(engine::actions::forever(engine::actions::rotateBy(1, 360)));
    }
}

void ParcheesiBoard::updateBoxLocalZOrders()
{
    const float height = engine::stage().visibleSize().height;
    for (int box = 1; box <= kTrackLength + 4; ++box) {
        engine::Node* node = getBoxNode(box);
        if (node != nullptr && box != kTrackLength) {
            // The tag serves as a drawing order: the lower a box is on the screen, the larger its
            // tag, so tokens nearer the bottom overlap those behind. At a height of 640, a box at
            // y 200.5 gets 440. The tags come from world positions, so they hold only for the way
            // the board is turned at the time of the call.
            node->setTag(static_cast<int>(std::ceil(height - node->worldPosition().y)));
        }
    }
}

engine::Vec2 ParcheesiBoard::updateBlockade(bool on, int box)
{
    // Boxes off the track are ignored, so callers may pass any box whose token count happens to be
    // two, such as one in a yard.
    if (box >= 1 && box <= kTrackLength) {
        if (engine::Node* node = getBoxNode(box)) {
            node->setColor(on ? ViewUtils::getBlockadeColor() : ViewUtils::getBoxColor(box));
        }
    }
    // This board has no shift for a barrier. The zero offset matters to resizePieceSet, which
    // positions a group only when it is given zero.
    return {};
}

void ParcheesiBoard::removeAllBlockade()
{
    for (int box = 1; box <= kTrackLength; ++box) {
        updateBlockade(false, box);
    }
}

// Lays out all the tokens of one box again: scale, shared mark and place. The list has to be
// complete, because its length decides both the spacing and whether a token counts as alone. The
// goal is left out, so the scale that endMove gives a finished token stays.
void ParcheesiBoard::resizePieceSet(const BoardHelper::Pieces& tokens, int box, engine::Vec2 offset)
{
    const engine::Node* node = getBoxNode(box);
    if (tokens.empty() || box == kGoalSquare || node == nullptr) {
        return;
    }
    const engine::Vec2 centre = node->position();
    if (tokens.size() == 1) {
        if (PieceComponent* view = getPieceComponent(tokens[0]->getIndex(), tokens[0]->getPieceIndex())) {
            view->setScale(PieceComponent::getNormalScale());
            view->updatePartner(false);
            view->setPosition(centre);
        }
        return;
    }
    // Alternately either side of the middle: 3 tokens at 0, -10, +10; 2 at +8, -8; 4 at +4, -4, +8, -8.
    const int count = static_cast<int>(tokens.size());
    const bool odd = count % 2 == 1;
    const bool alongX = liesAlongX(box);
    const int step = (odd ? kOddSpread : kEvenSpread) / count;
    int distance = odd ? 0 : 1;
    int sign = 1;
    for (const Piece* token : tokens) {
        PieceComponent* view = getPieceComponent(token->getIndex(), token->getPieceIndex());
        if (view != nullptr) {
            view->setScale(PieceComponent::getMinScale());
            view->updatePartner(true);
            const auto shift = static_cast<float>(distance * step * sign);
            if (offset == engine::Vec2{}) {
                view->setPosition(centre + (alongX ? engine::Vec2{shift, 0} : engine::Vec2{0, shift}));
            }
        }
        // The distance grows once both sides at the current one are filled. An odd group starts
        // with a token in the middle, so it grows after each positive turn; an even group starts
        // at 1 and grows after each negative turn.
        if ((odd && sign == 1) || (!odd && sign == -1)) {
            ++distance;
        }
        sign = -sign;
    }
}

// Starts a move on screen. Nothing happens when the owner, the token or its view is missing, and
// then no board::TokenMoved follows either. The acting seat and the owner may differ: the panel
// calls go to the first, the token calls to the second.
void ParcheesiBoard::moveTokenImplement(int seat, int ownerSeat, int token, const DynamicValueList& path, int number)
{
    PlayerInfo* owner = game().getPlayer(ownerSeat);
    PieceComponent* mover = getPieceComponent(ownerSeat, token);
    if (owner == nullptr || mover == nullptr || owner->getPiece(token) == nullptr) {
        return;
    }
    // Choosing is over once a token moves; this also clears selectorSeat, so a late press on a tap
    // area does not reach a token.
    hideTapAreaSelectors();
    for (int index = 0; index < kTokenCount; ++index) {
        PieceComponent* view = getPieceComponent(ownerSeat, index);
        view->unHighLight();
        if (index == token) {
            // The moving token is enlarged and the owner's others return to the size that fits
            // their box, which is remembered in the shared mark set by resizePieceSet.
            view->setScale(PieceComponent::getHighlightScale());
        } else if (owner->getPiece(index)->isOnGoal()) {
            // It keeps its small size on the goal, even when it shared a box on the way there.
            continue;
        } else if (view->hasPartnered()) {
            view->setScale(PieceComponent::getMinScale());
        } else {
            view->setScale(PieceComponent::getNormalScale());
        }
    }
    if (SeatPanel* panel = seatPanel(seat)) {
        if (number == kCaptureBonus || number == kGoalBonus) {
            panel->showRewardDice(number);
        }
        panel->useDice(number);
        panel->pauseTimer();
    }
    // A barrier breaks as soon as one of its tokens leaves.
    Piece* piece = owner->getPiece(token);
    const int leftBox = piece->getGlobalBoxIndex();
    // The list still includes the moving token. With 2 on the box the barrier colour goes; then
    // the mover is taken out and the one left is centred at normal size.
    BoardHelper::Pieces left = rules().getAllPieceAtPosition(leftBox);
    if (left.size() == kBarrier) {
        updateBlockade(false, leftBox);
    }
    if (!left.empty()) {
        std::erase(left, piece);
        resizePieceSet(left, leftBox, {});
    }

    // A bonus counts its steps down on the token.
    const bool isBonus = number > 9;
    // The badge shows the full number before the first step. The hook then adds a call for each
    // step it is given, starting one lower: a bonus of 10 shows 10, then 9, 8 and so on.
    if (isBonus) {
        mover->updateMoveCounter(number);
    }
    StepHook countDown;
    if (isBonus) {
        countDown = [mover, countdown = number - 1](engine::Vec2,
                                                    std::vector<engine::Ref<engine::Action>>& walk) mutable {
            // The count is copied into each call, because the calls run later, during the walk,
            // when the shared countdown has already moved past their step.
            walk.push_back(engine::actions::call([mover, left = countdown] { mover->updateMoveCounter(left); }));
            --countdown;
        };
    }
    // The walk ends long after this method has returned, so the callback carries plain indices,
    // and endMove looks the player and token up again.
    walkToken(*mover, ownerSeat, token, path, countDown, [this, seat, ownerSeat, token, number](int box, int tag) {
        endMove(seat, ownerSeat, token, number, box, tag);
    });
}

void ParcheesiBoard::endMove(int seat, int ownerSeat, int token, int number, int lastBox, int lastTag)
{
    // The match may have closed while the token was walking; the rest of the method reads it.
    if (!hasMatch()) {
        return;
    }
    PlayerInfo* owner = game().getPlayer(ownerSeat);
    PieceComponent* mover = getPieceComponent(ownerSeat, token);
    if (owner == nullptr || mover == nullptr) {
        return;
    }
    mover->unHighLight();
    mover->setZOrder(lastTag);
    mover->hideMoveCounter();
    // The size is set here because resizePieceSet skips the goal square.
    if (lastBox == kGoalSquare) {
        mover->setScale(kGoalScale);
    }
    if (SeatPanel* panel = seatPanel(seat)) {
        if (number >= kGoalBonus) {
            panel->hideRewardDice();
        }
        panel->resumeTimer();
    }
    // The match still has the token where it was; the tokens there now are those it joins, or one that it captures.
    Piece* piece = owner->getPiece(token);
    BoardHelper::Pieces there = rules().getAllPieceAtPosition(lastBox);
    // Three cases follow. With no capture, the mover joins those on the box. With a capture where
    // two tokens stood, it takes the captured one's place: own and captured become own and mover,
    // again a pair. With a lone captured token nothing is laid out here.
    const Piece* captured = rules().canKill(piece, lastBox);
    const bool tookBarrierPlace = captured != nullptr && there.size() == kBarrier;
    if (captured == nullptr || tookBarrierPlace) {
        there.push_back(piece);
        // With no capture this erases nothing, as the list holds no null. The count is taken only
        // afterwards, so a pair formed by replacement is coloured like one formed by joining.
        std::erase(there, captured);
        const engine::Vec2 offset = there.size() == kBarrier ? updateBlockade(true, lastBox) : engine::Vec2{};
        resizePieceSet(there, lastBox, offset);
    }
    // Published last, so listeners find the token at rest with its badge, scale and box already
    // settled.
    publish(board::TokenMoved{.seat = seat, .owner = ownerSeat, .token = token, .square = lastBox});
}

// Brings the panel of the current seat in line with the state of the match, whether the turn is
// about to roll or has dice left to play. It ends either at a roll that is awaited or in
// postReconnect.
void ParcheesiBoard::startGameImplement()
{
    const int current = game().getCurrentIndex();
    PlayerInfo* player = game().getPlayer(current);
    if (player == nullptr) {
        return;
    }
    const std::vector<int>& rolls = player->getRolls();
    const std::vector<int>& start = player->getRollStart();
    const PlayerState state = player->getState();
    // After a capture or a token reaching the goal, a bonus move comes before any roll, so the
    // dice stay off even when no rolled number is left.
    const bool bonusPending = state == PlayerState::REACHED_GOAL || state == PlayerState::CAPTURED;
    const bool diceOn = !bonusPending && player->isHuman() && rolls.empty() && player->canRollDice();
    SeatPanel* panel = seatPanel(current);
    if (panel != nullptr) {
        panel->activate(game().getTimeLeft(), game().getMaxTime(), diceOn, player->isHuman());
    }
    // The dice of the turn that moves have used already: those rolled, less those still to play.
    std::vector<int> played;
    if (start.size() >= 2) {
        if (panel != nullptr) {
            panel->showDice(start[0], start[1]);
        }
        played = start;
        // Each unplayed number takes out only one match, which matters for doubles: {4, 4} with
        // one 4 still to play leaves one played 4. For {3, 5} with 5 left, the 3 is marked as
        // used.
        for (const int unused : rolls) {
            if (const auto found = std::ranges::find(played, unused); found != played.end()) {
                played.erase(found);
            }
        }
    }
    // With a roll awaited, the dice shown are not marked as used and postReconnect is not reached.
    if (!bonusPending && rolls.empty() && player->canRollDice()) {
        // A computer player's turn that comes back with a saved match is its own to roll.
        askComputerToRoll();
        return;
    }
    if (panel != nullptr) {
        for (const int value : played) {
            panel->useDice(value);
        }
    }
    postReconnect(current);
}

void ParcheesiBoard::tooltipHiddenImplement(const board::HideToolTip& offer)
{
    if (PieceComponent* view = getPieceComponent(offer.owner, offer.token)) {
        view->showSmallTooltip();
    }
}

void ParcheesiBoard::showRewardDice(const board::ShowRewardDice& reward)
{
    if (SeatPanel* panel = seatPanel(reward.seat)) {
        panel->showRewardDice(reward.steps);
        panel->resetTimer(game().getTimeLeft() * 1000);
    }
}

void ParcheesiBoard::punish(const board::Punish& punishment)
{
    // The token goes home first. Then the square it stood on loses its barrier colour, and the
    // tokens the match reports there are spaced anew. The message names the punished seat, not the
    // token's owner.
    movePieceToHome(punishment.owner, punishment.token);
    const int box = punishment.square;
    const engine::Vec2 offset = updateBlockade(false, box);
    resizePieceSet(rules().getAllPieceAtPosition(box), box, offset);
    const int seat = punishment.seat;
    showBoardMessage(
        ViewUtils::setLocalizedString("CONSECUTIVE_PUNISH", {{"%TOKEN%", ViewUtils::getSeatColourName(seat)}}));
}

engine::Vec2 ParcheesiBoard::worldPositionOf(const Piece& token) const
{
    const PieceComponent* view = getPieceComponent(token.getIndex(), token.getPieceIndex());
    // A token's position is relative to its parent, while tap areas hang under another node, so
    // world coordinates are the common ground between them.
    return view != nullptr && view->parent() != nullptr ? view->parent()->toWorld(view->position()) : engine::Vec2{};
}

void ParcheesiBoard::showTapAreaSelectors(const DynamicValueIntKeyMap& moves, int ownerSeat)
{
    PlayerInfo* owner = game().getPlayer(ownerSeat);
    if (owner == nullptr) {
        return;
    }
    // Only tokens with a move count here, grouped by box. A box can therefore hold two tokens and
    // still be treated as a single when just one of them may move.
    std::map<int, BoardHelper::Pieces> byBox;
    for (const auto& entry : moves) {
        if (Piece* piece = owner->getPiece(entry.first)) {
            byBox[piece->getGlobalBoxIndex()].push_back(piece);
        }
    }
    const auto countOn = [&byBox](int box) {
        const auto found = byBox.find(box);
        return found != byBox.end() ? static_cast<int>(found->second.size()) : 0;
    };
    for (const auto& [box, tokens] : byBox) {
        if (tokens.size() == kBarrier) {
            setDoublePiecesTapArea(tokens, box, std::ranges::find(kArmTips, box) != kArmTips.end());
            continue;
        }
        // Only the first of a crowd gets an area; the others are tapped on themselves.
        const engine::Vec2 anchor =
            TapAreaLocator::getAnchorPoint(getRelativeBoxIndex(box), countOn(box + 1), countOn(box - 1));
        setPositionOfAltSelector(tokens[0]->getPieceIndex(), worldPositionOf(*tokens[0]), anchor);
    }
    selectorSeat = ownerSeat;
}

void ParcheesiBoard::setDoublePiecesTapArea(const BoardHelper::Pieces& tokens, int box, bool flip)
{
    const Piece& first = *tokens[0];
    const Piece& second = *tokens[1];
    const engine::Vec2 firstAt = worldPositionOf(first);
    // At an arm tip the spread direction is reversed by flip, so the comparison below uses the
    // other axis.
    const engine::Vec2 secondAt = worldPositionOf(second);
    // The box as the own seat sees it, which the turned board shows where seat 0's box lies in the layout.
    const bool across = liesAlongX(getRelativeBoxIndex(box)) != flip;
    std::pair<engine::Vec2, engine::Vec2> anchors;
    if (across) {
        // The token further right is anchored near its area's left edge, so its area reaches right
        // and the other's reaches left. With the first at x 108 and the second at 92, the first
        // gets kLeft. The vertical case works the same way with the upper token and kBottom.
        anchors = firstAt.x > secondAt.x ? std::pair{kLeft, kRight} : std::pair{kRight, kLeft};
    } else {
        anchors = secondAt.y < firstAt.y ? std::pair{kBottom, kTop} : std::pair{kTop, kBottom};
    }
    setPositionOfAltSelector(first.getPieceIndex(), firstAt, anchors.first);
    setPositionOfAltSelector(second.getPieceIndex(), secondAt, anchors.second);
}

void ParcheesiBoard::setPositionOfAltSelector(int token, engine::Vec2 world, engine::Vec2 anchor)
{
    engine::Widget* selector = isTokenIndex(token) ? selectors[static_cast<std::size_t>(token)] : nullptr;
    if (selector == nullptr || selectorHolder == nullptr) {
        return;
    }
    selector->setAnchor(anchor);
    selector->setPosition(selectorHolder->toLocal(world));
    selector->setVisible(true);
}

void ParcheesiBoard::hideTapAreaSelectors()
{
    for (engine::Widget* selector : selectors) {
        if (selector != nullptr) {
            selector->setVisible(false);
        }
    }
    selectorSeat = kNoSeat;
}

void ParcheesiBoard::onButtonClicked(engine::Widget* button, CustomButtonEvent event)
{
    for (int token = 0; token < kTokenCount; ++token) {
        // While no tap areas are active, a circle's name is not matched and the press goes on to
        // the base class. The trailing number is the token index plus one.
        if (selectorSeat != kNoSeat && button->name() == "circle" + std::to_string(token + 1)) {
            // As a tap on the token itself, which publishes only while the token can be chosen.
            if (PieceComponent* view = getPieceComponent(selectorSeat, token)) {
                view->onButtonClicked(nullptr, CustomButtonEvent::Click);
            }
            return;
        }
    }
    GameBoard::onButtonClicked(button, event);
}

} // namespace tavrun
