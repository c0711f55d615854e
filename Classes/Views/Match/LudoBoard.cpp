/*
 * Draws a Ludo match on the shared board: box colours, blockades, blockers, stacked tokens and the
 * walk of a token. A move starts in moveTokenImplement, which sets the sizes, pauses the seat's
 * timer and hands the path to walkToken; endMove follows when the walk is over, publishes
 * TokenMoved and then lays out the box left and the box reached. resizePieces and lineUp do that
 * layout from the pieces the rules report, so they must run after the match has taken the move.
 * Views are looked up by seat and token index.
 */
#include "Views/Match/LudoBoard.h"

#include "Controllers/SoundController.h"
#include "Controllers/UserController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/Sprite.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Tooltip.h"

#include <algorithm>
#include <cmath>

namespace tavrun {
namespace {

// Boxes 1 to 52 are the shared track, 13 to a seat. Higher numbers belong to the coloured columns,
// 5 to a seat, which updateBlockade leaves unpainted.
constexpr int kTrackLength = 52;
constexpr int kBoxesPerSeat = 13;
constexpr int kColumnLength = 5;
constexpr engine::Color kSafeBox{193, 181, 181};
/// Tokens that share a box stand this far apart.
constexpr float kRowStep = 3;
constexpr float kGoalScale = 0.65f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseScale = 1.8f;

/// By corner from the own seat, clockwise from bottom left.
constexpr std::array<std::pair<Location, engine::Vec2>, kSeatCount> kCorners{{
    {Location::BottomLeft, {-122, -195}},
    {Location::TopLeft, {-122, 195}},
    {Location::TopRight, {122, 195}},
    {Location::BottomRight, {122, -195}},
}};

} // namespace

LudoBoard* LudoBoard::createFromCSB()
{
    return loadView<LudoBoard>();
}

void LudoBoard::initChildren()
{
    GameBoard::initChildren();
    // The blockers stay hidden until startGameImplement finds that the rules demand a kill.
    if (getBlockers() != nullptr) {
        getBlockers()->setVisible(false);
    }
}

void LudoBoard::onEnter()
{
    GameBoard::onEnter();
    subscribe<board::GameStartImplement>(this, [this](const auto&) { startGameImplement(); });
}

engine::Color LudoBoard::getBoxColor(int box)
{
    if (box > kTrackLength) {
        // Boxes 53 to 57 give colour 0, 58 to 62 give colour 1, and so on: 60 is (60 - 53) / 5 =
        // 1.
        return ViewUtils::getFlatColorByIndex((box - kTrackLength - 1) / kColumnLength);
    }
    // The pattern repeats in each stretch of 13. Remainder 9 picks boxes 9, 22, 35 and 48, and
    // remainder 1 picks 1, 14, 27 and 40, which take the colours 0 to 3.
    switch (box % kBoxesPerSeat) {
    case 9:
        return kSafeBox;
    case 1:
        return ViewUtils::getFlatColorByIndex((box - 1) / kBoxesPerSeat);
    default:
        return engine::kWhite;
    }
}

Location LudoBoard::getPlayerNodeLocation(int seat, int ownSeat) const
{
    // The relative position indexes kCorners without a check, so it must lie between 0 and 3; 0 is
    // the own seat, at the bottom left.
    return kCorners[static_cast<std::size_t>(getRelativePos(seat, ownSeat))].first;
}

engine::Vec2 LudoBoard::getPlayerSeatingPosition(int seat, int ownSeat) const
{
    return kCorners[static_cast<std::size_t>(getRelativePos(seat, ownSeat))].second;
}

void LudoBoard::putHighlighters(PieceComponent* view, int token, int /*box*/)
{
    const float scale = view->scaleX();
    if (engine::Node* ring = getHighlighter(token)) {
        ring->setPosition(view->position());
        ring->setVisible(true);
        ring->setScale(scale);
        // Highlighting the same token again would otherwise add a second endless rotation to the
        // first and turn the ring faster.
        ring->stopAllActions();
        ring->run(engine::actions::forever(engine::actions::rotateBy(1, 360)));
    }
    if (engine::Sprite* pointer = getPointer(token)) {
        pointer->setPosition(view->position());
        pointer->setVisible(true);
        pointer->setScale(scale * 0.5f);
        pointer->setOpacity(255);
        pointer->stopAllActions();
        // The pointer grows for half a second and then jumps back to half the token's scale. The
        // peak of 1.8 is absolute, so it does not shrink with a small token. The fade below lasts
        // equally long, so both loops restart together.
        pointer->run(engine::actions::forever(engine::actions::sequence(
            {engine::actions::scaleTo(kPulseSeconds, kPulseScale), engine::actions::scaleTo(0, scale * 0.5f)})));
        pointer->run(engine::actions::forever(
            engine::actions::sequence({engine::actions::fadeOut(kPulseSeconds), engine::actions::fadeIn(0)})));
    }
}

void LudoBoard::updateBoxLocalZOrders()
{
    // Lower on the screen is nearer: a token that stops there is drawn over those above it.
    const float height = engine::stage().visibleSize().height;
    for (int box = 1; box <= kTrackLength; ++box) {
        if (engine::Node* node = getBoxNode(box)) {
            // The drawing order is kept in the node's tag. On a screen 800 high, a box at y 100
            // gets 700 and one at y 500 gets 300. World positions are used, so the result depends
            // on how the board lies when this is called.
            node->setTag(static_cast<int>(std::ceil(height - node->worldPosition().y)));
        }
    }
}

engine::Vec2 LudoBoard::updateBlockade(bool on, int box)
{
    if (box >= 1 && box <= kTrackLength) {
        if (engine::Node* node = getBoxNode(box)) {
            // Switching a blockade off works the colour out again from the box number, so no
            // earlier colour has to be remembered.
            node->setColor(on ? ViewUtils::getBlockadeColor() : getBoxColor(box));
        }
    }
    // The result is a zero vector whether or not a box was painted.
    return {};
}

void LudoBoard::removeAllBlockade()
{
    for (int box = 1; box <= kTrackLength; ++box) {
        updateBlockade(false, box);
    }
}

void LudoBoard::toggleBlocker(int seat, bool on)
{
    if (getBlockers() == nullptr) {
        return;
    }
    if (engine::Node* blocker = getBlockers()->child("blocker" + std::to_string(seat))) {
        blocker->setVisible(on);
    }
}

void LudoBoard::moveTokenImplement(int seat, int ownerSeat, int token, const DynamicValueList& path, int number)
{
    // seat is the one whose turn it is, and ownerSeat the one whose token moves. The panel goes by
    // the first, the pieces and their views by the second.
    PlayerInfo* owner = game().getPlayer(ownerSeat);
    PieceComponent* mover = getPieceComponent(ownerSeat, token);
    if (owner == nullptr || mover == nullptr || owner->getPiece(token) == nullptr) {
        return;
    }
    const Piece* pair = owner->getPiece(token)->getPair();
    PieceComponent* partner = pair != nullptr ? getPieceComponent(ownerSeat, pair->getPieceIndex()) : nullptr;
    for (int index = 0; index < kTokenCount; ++index) {
        PieceComponent* view = getPieceComponent(ownerSeat, index);
        view->unHighLight();
        if (index == token) {
            view->setScale(PieceComponent::getHighlightScale());
        } else if (view == partner) {
            // The partner keeps its scale, since it is hidden for the walk and laid out again at
            // the end.
            continue;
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
        // The timer stands still while the token walks; endMove resumes it.
        panel->pauseTimer();
    }
    if (partner != nullptr) {
        partner->setVisible(false);
    }

    // The partner travels unseen with the token and shows again at its end.
    const StepHook followedByPartner = [partner](engine::Vec2 target, std::vector<engine::Ref<engine::Action>>&) {
        if (partner != nullptr) {
            partner->setPosition(target);
        }
    };
    // The end is reported through a callback, so endMove runs later with the values captured here
    // and looks up the player and the views afresh.
    walkToken(*mover, ownerSeat, token, path, followedByPartner,
              [this, seat, ownerSeat, token, number](int box, int tag) {
                  endMove(seat, ownerSeat, token, number, box, tag);
              });
}

void LudoBoard::endMove(int seat, int ownerSeat, int token, int number, int lastBox, int lastTag)
{
    // The match may have gone while the token was walking.
    if (!hasMatch()) {
        return;
    }
    PlayerInfo* owner = game().getPlayer(ownerSeat);
    PieceComponent* mover = getPieceComponent(ownerSeat, token);
    if (owner == nullptr || mover == nullptr) {
        return;
    }
    const Piece* piece = owner->getPiece(token);
    const Piece* pair = piece->getPair();
    PieceComponent* partner = pair != nullptr ? getPieceComponent(ownerSeat, pair->getPieceIndex()) : nullptr;
    mover->unHighLight();
    mover->setZOrder(lastTag);
    if (partner != nullptr) {
        partner->setVisible(true);
    }
    if (lastBox == kGoalSquare) {
        // resizePieces leaves the goal square alone, so the size a finished token keeps is set
        // here.
        mover->setScale(kGoalScale);
    }
    if (SeatPanel* panel = seatPanel(seat)) {
        panel->resumeTimer();
        panel->useDice(number);
    }
    // The room controller moves the token in the match only when it hears of the end.
    const int leftBox = piece->getGlobalBoxIndex();
    publish(board::TokenMoved{.seat = seat, .owner = ownerSeat, .token = token, .square = lastBox});
    // isSlave is asked after the event, so it reflects what the move did to the pair. A partner
    // that is no longer a slave is shown, even if a listener has hidden it meanwhile.
    if (partner != nullptr && !pair->isSlave()) {
        partner->setVisible(true);
    }
    // The box left comes first, then the box reached. An empty one just loses its blockade colour;
    // in an occupied one the remaining tokens are spread or centred again.
    for (const int box : {leftBox, lastBox}) {
        const BoardHelper::Pieces tokens = rules().getAllPieceAtPosition(box);
        if (tokens.empty()) {
            updateBlockade(false, box);
        } else {
            resizePieces(tokens, box);
        }
    }
}

void LudoBoard::resizePieceSet(const BoardHelper::Pieces& tokens, int box, engine::Vec2 /*offset*/)
{
    resizePieces(tokens, box);
}

// Takes the list by value, because the trailing token of a pair is removed from it and the
// caller's list must stay whole.
void LudoBoard::resizePieces(BoardHelper::Pieces tokens, int box)
{
    const engine::Node* node = getBoxNode(box);
    if (tokens.empty() || box == kGoalSquare || node == nullptr) {
        return;
    }
    const Piece* trailing = nullptr;
    for (const Piece* token : tokens) {
        if (token->isMaster()) {
            trailing = token->getPair();
        }
    }
    if (trailing != nullptr) {
        // A pair now counts as one token. Alone on a box it leaves a list of one and is drawn as a
        // blockade; with one other token it leaves two, which are lined up without a blockade.
        std::erase(tokens, trailing);
    }
    if (tokens.size() > 1) {
        lineUp(tokens, box);
        updateBlockade(false, box);
        return;
    }
    // One token is left for certain: the list was not empty, and a master stays in it when its
    // partner is taken out.
    PieceComponent* view = getPieceComponent(tokens[0]->getIndex(), tokens[0]->getPieceIndex());
    if (view == nullptr) {
        return;
    }
    view->setScale(PieceComponent::getNormalScale());
    view->updatePartner(false);
    view->setPosition(node->position());
    updateBlockade(trailing != nullptr, box);
    // A leader that has left its partner behind loses its "2".
    view->toggleDoubledView(trailing != nullptr);
    if (trailing != nullptr) {
        if (PieceComponent* hidden = getPieceComponent(trailing->getIndex(), trailing->getPieceIndex())) {
            hidden->setVisible(false);
        }
    }
}

void LudoBoard::lineUp(const BoardHelper::Pieces& tokens, int box)
{
    const engine::Node* node = getBoxNode(box);
    // Half the length of the row, so that it is centred on the box: three tokens give 3 and stand
    // at -3, 0 and 3 from the middle. Both callers pass at least two tokens.
    const float half = static_cast<float>(tokens.size() - 1) * kRowStep / 2;
    // Across the screen, whichever way the board is turned.
    const bool alongX = getRotationIndex() % 2 == 0;
    engine::Vec2 place = node->position() - (alongX ? engine::Vec2{half, 0} : engine::Vec2{0, half});
    // Ten times the node's own order leaves room for ten tokens before the next node's range
    // begins. Within the row, a later token is drawn over an earlier one.
    int z = node->zOrder() * 10;
    for (const Piece* token : tokens) {
        PieceComponent* view = getPieceComponent(token->getIndex(), token->getPieceIndex());
        if (view == nullptr) {
            continue;
        }
        view->setScale(PieceComponent::getMinScale());
        view->updatePartner(true);
        view->setPosition(place);
        view->toggleDoubledView(false);
        view->setZOrder(z++);
        place = place + (alongX ? engine::Vec2{kRowStep, 0} : engine::Vec2{0, kRowStep});
    }
}

void LudoBoard::updatePieceStack(int seat, int box)
{
    const BoardHelper::Pieces tokens = rules().getAllPieceAtPosition(box);
    // A single token needs no row, and a box with a master is left to resizePieces, which knows
    // how to draw a pair.
    if (tokens.size() < 2 || std::ranges::any_of(tokens, &Piece::isMaster)) {
        return;
    }
    // The acting seat's tokens last, on top and at the end of the row.
    BoardHelper::Pieces ordered;
    std::ranges::copy_if(tokens, std::back_inserter(ordered),
                         [seat](const Piece* token) { return token->getIndex() != seat; });
    std::ranges::copy_if(tokens, std::back_inserter(ordered),
                         [seat](const Piece* token) { return token->getIndex() == seat; });
    lineUp(ordered, box);
}

void LudoBoard::startGameImplement()
{
    const int current = game().getCurrentIndex();
    const PlayerInfo* player = game().getPlayer(current);
    if (player == nullptr) {
        return;
    }
    const PlayerState state = player->getState();
    // In these three states the turn was already under way, so the dice are offered to a human
    // player even when canRollDice says no.
    const bool resumed =
        state == PlayerState::REACHED_GOAL || state == PlayerState::CAPTURED || state == PlayerState::ON_TURN;
    const bool diceOn = player->isHuman() && (player->canRollDice() || resumed);
    if (SeatPanel* panel = seatPanel(current)) {
        panel->activate(game().getTimeLeft(), game().getMaxTime(), diceOn, player->isHuman());
        panel->updateRolledNumbers();
        panel->showDice(player->getLastNum(), 0);
    }
    if (rules().mustKill() && getBlockers() != nullptr) {
        getBlockers()->setVisible(true);
        for (int seat = 0; seat < kSeatCount; ++seat) {
            const PlayerInfo* seated = game().getPlayer(seat);
            // A seat's blocker stands while its player has not killed yet; an empty seat has none.
            toggleBlocker(seat, seated != nullptr && !seated->hasKilled());
        }
    }
    // A player who can neither roll nor is in one of the resumed states goes through postReconnect
    // instead.
    if (!resumed && !player->canRollDice()) {
        postReconnect(current);
    } else {
        // A computer player's turn that comes back with a saved match is its own to roll.
        askComputerToRoll();
    }
}

} // namespace tavrun
