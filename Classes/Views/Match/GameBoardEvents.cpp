/*
 * Turns match events into changes on the board page. initListeners binds the events to handlers,
 * nearly all behind a hasMatch check, because the handlers read game() freely. They take seats,
 * players and pieces from the match model and pass the result to seat panels, token views,
 * highlighters and the tooltip. A turn typically runs from switchTurn or extraTurn through
 * askComputerToRoll, rollDice, highLightTokens and moveToken. Highlighting stops the blocker signs
 * from taking touches, and unHighLightTokens must follow to switch them on again.
 */
#include "Controllers/Bots/LudoBot.h"
#include "Controllers/Bots/ParcheesiBot.h"
#include "Controllers/Match/FtueController.h"
#include "Controllers/Match/GameController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/FPSController.h"
#include "Core/Names/Events.h"
#include "Engine/Core/Scheduler.h"
#include "Engine/Widgets/Widget.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/GuideHand.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Tooltip.h"

namespace tavrun {
void GameBoard::initListeners()
{
    // Only while a match is on: the page may outlive it by a frame.
    const auto on = [this]<typename Event>(void (GameBoard::*handler)(const Event&)) {
        // The event type is deduced from the handler's parameter, so listing a method below is
        // enough to bind it to the right event.
        subscribe<Event>(this, [this, handler](const Event& event) {
            if (hasMatch()) {
                (this->*handler)(event);
            }
        });
    };
    // These handlers take no parameter, so nothing reveals the event type and the calls must spell
    // it out through operator().
    const auto onNotice = [this]<typename Event>(void (GameBoard::*handler)()) {
        subscribe<Event>(this, [this, handler](const Event&) {
            if (hasMatch()) {
                (this->*handler)();
            }
        });
    };
    on(&GameBoard::unHighLightTokens);
    on(&GameBoard::playerJoin);
    onNotice.operator()<board::GameInit>(&GameBoard::initGame);
    onNotice.operator()<board::GameStart>(&GameBoard::startGame);
    on(&GameBoard::switchTurn);
    on(&GameBoard::rollDice);
    on(&GameBoard::highLightTokens);
    on(&GameBoard::moveToken);
    on(&GameBoard::selectToken);
    on(&GameBoard::pieceKilled);
    on(&GameBoard::extraTurn);
    on(&GameBoard::playerLeft);
    on(&GameBoard::newTaunt);
    on(&GameBoard::gameMessage);
    on(&GameBoard::goalReached);
    // No hasMatch check here: the text comes whole with the event, so game() is not needed to find
    // it.
    subscribe<board::GameBoardMessage>(
        this, [this](const board::GameBoardMessage& message) { showBoardMessage(message.text); });
    subscribe<board::HideToolTip>(this, [this](const board::HideToolTip& offer) {
        if (hasMatch()) {
            tooltipHiddenImplement(offer);
        }
    });
    // extraTime takes a bare seat because hideUndo calls it too, so the event is unpacked here.
    subscribe<board::ExtraTime>(this, [this](const board::ExtraTime& time) {
        if (hasMatch()) {
            extraTime(time.seat);
        }
    });
    // The invitations go no further than the page.
    using Invitation = void (*)(GameBoard&, const DynamicValue&);
    for (const auto& [name, handler] : std::initializer_list<std::pair<std::string_view, Invitation>>{
             {Events::EVENT_FRIEND_INVITE,
              [](GameBoard& page, const DynamicValue& friends) { page.inviteFriend(friends); }},
             {Events::EVENT_FRIEND_ADD, [](GameBoard& page, const DynamicValue&) { page.addFriend(); }},
             {Events::EVENT_WHATSAPP_INVITE, [](GameBoard& page, const DynamicValue&) { page.whatsAppInvite(); }},
         }) {
        // The handler is copied into the callback, since the list it comes from is gone after the
        // loop.
        auto callback = [this, handler](const DynamicValue& value) {
            if (hasMatch()) {
                handler(*this, value);
            }
        };
        engine::events().add(ZTEventListener::create(name, std::move(callback), this, true));
    }
    on(&GameBoard::hideUndo);
    on(&GameBoard::gameComplete);
    subscribe<board::ToggleAutoBtn>(this, [this](const board::ToggleAutoBtn& change) {
        if (hasMatch()) {
            toggleAuto(change.autoPlayed);
        }
    });
    on(&GameBoard::updateDiceSharing);
    on(&GameBoard::switchIndex);
    subscribe(this, Events::EVENT_FACEBOOK_LOGIN_FAILED, [] { onFacebookLoginFailed(); });
    subscribe(this, Events::EVENT_FACEBOOK_LOGIN_SUCCESS, &GameBoard::onFacebookLoginSuccess);
    on(&GameBoard::onTuteMessageChange);
    on(&GameBoard::showHandOnPiece);
    subscribeBackKey(this, [this] {
        if (hasMatch()) {
            onBackKey();
        }
    });
}

// The event names the seat whose turn ends, while the seat to play next is read from the match,
// which must therefore have moved on already. With turn.seat 0 and a current index of 2, panel 0
// stops and panel 2 starts its clock.
void GameBoard::switchTurn(const board::SwitchTurn& turn)
{
    if (SeatPanel* ending = seatPanel(turn.seat)) {
        const PlayerInfo* player = game().getPlayer(turn.seat);
        if (turn.timedOutSeat == kNoSeat || player == nullptr) {
            ending->toggleLifeline(false, 0, 0);
        } else {
            ending->toggleLifeline(true, player->getTurnMissed(), game().getMaxTurnMisses());
        }
        ending->deactivate();
    }
    // Comes before the next panel is activated, so a seat that follows itself still ends up
    // active.
    unHighLightTokens({.seat = turn.seat, .owner = turn.owner});
    const int current = game().getCurrentIndex();
    const PlayerInfo* player = game().getPlayer(current);
    if (SeatPanel* next = seatPanel(current); next != nullptr && player != nullptr) {
        next->activate(game().getTimeLeft(), game().getMaxTime(), player->isHuman(), true);
    }
    askComputerToRoll();
}

void GameBoard::extraTurn(const board::ExtraDiceRoll& turn)
{
    if (tooltip != nullptr) {
        tooltip->hide();
    }
    const PlayerInfo* player = game().getPlayer(turn.seat);
    if (SeatPanel* panel = seatPanel(turn.seat); panel != nullptr && player != nullptr) {
        // A fresh turn, with the whole time.
        panel->activate(game().getMaxTime(), game().getMaxTime(), player->isHuman(), true);
    }
    askComputerToRoll();
}

// Does nothing for a player who is not a bot, nor for game types other than the two below.
void GameBoard::askComputerToRoll()
{
    // The current seat's, which an extra turn need not name.
    const int current = game().getCurrentIndex();
    const PlayerInfo* player = game().getPlayer(current);
    if (player == nullptr || !player->isBot()) {
        return;
    }
    if (game().isGameType(GameType::PARCHEESI)) {
        ParcheesiBot::getInstance()->rollDice(current);
    } else if (game().isGameType(GameType::LUDO)) {
        LudoBot::getInstance()->rollDice(current);
    }
}

// The panel's timer takes a thousand times the match's time left, where activate takes it as it
// is: 12 left goes in as 12000.
void GameBoard::extraTime(int seat)
{
    if (SeatPanel* panel = seatPanel(seat)) {
        panel->resetTimer(game().getTimeLeft() * 1000);
    }
}

void GameBoard::hideUndo(const board::HideUndo& undo)
{
    if (SeatPanel* panel = seatPanel(undo.seat)) {
        panel->hideUndo();
        extraTime(undo.seat);
    }
}

void GameBoard::rollDice(const board::DiceRoll& roll)
{
    SeatPanel* panel = seatPanel(roll.seat);
    const PlayerInfo* player = game().getPlayer(roll.seat);
    if (panel == nullptr || player == nullptr) {
        return;
    }
    // A person's dice are rolling already, since the press.
    if (!player->isHuman()) {
        panel->rollDice();
    }
    panel->setDice(roll.firstDie, roll.secondDie);
}

void GameBoard::updateDiceSharing(const board::UpdateDiceShare& share)
{
    const PlayerInfo* player = game().getPlayer(share.seat);
    if (SeatPanel* panel = seatPanel(share.seat); panel != nullptr && player != nullptr) {
        panel->toggleDiceSharing(player->isPlayingPartner());
    }
}

// offer.owner says whose tokens light up and offer.seat is the seat the views are told to act for;
// the two are kept apart all the way, so neither can stand in for the other.
void GameBoard::highLightTokens(const board::HighlightTokens& offer)
{
    PlayerInfo* player = game().getPlayer(offer.owner);
    for (const auto& [token, options] : offer.movable) {
        PieceComponent* view = getPieceComponent(offer.owner, token);
        const Piece* piece = player != nullptr ? player->getPiece(token) : nullptr;
        if (view == nullptr || piece == nullptr) {
            continue;
        }
        view->setOptions(options.asIntKeyMap());
        view->setPlayerIndex(offer.seat);
        view->highLight(true, showOptionsOnTokens());
        putHighlighters(view, token, piece->getGlobalBoxIndex());
        updatePieceStack(offer.seat, piece->getGlobalBoxIndex());
    }
    showTapAreaSelectors(offer.movable, offer.owner);
    // While tokens can be picked the signs must not catch the touch; unHighLightTokens gives it
    // back to them.
    letBlockersTakeTouches(false);
}

void GameBoard::unHighLightTokens(const board::UnhighlightTokens& offer)
{
    // Goes through the owner's whole set of tokens, as the event does not say which ones were lit.
    for (int token = 0; token < kTokenCount; ++token) {
        if (PieceComponent* view = getPieceComponent(offer.owner, token)) {
            view->unHighLight();
        }
    }
    hideHighlighters();
    if (tooltip != nullptr) {
        tooltip->hide();
    }
    // Without turnOver the panel stays active, so highlights can be cleared in the middle of a
    // turn.
    if (offer.turnOver) {
        if (SeatPanel* panel = seatPanel(offer.seat)) {
            panel->deactivate();
        }
    }
    hideTapAreaSelectors();
    letBlockersTakeTouches(true);
}

// Children that are not widgets cannot be enabled or disabled and are passed over. A sign that is
// enabled answers a press with its explanation in onButtonClicked.
void GameBoard::letBlockersTakeTouches(bool on) const
{
    if (blockers == nullptr) {
        return;
    }
    for (const engine::Ref<engine::Node>& sign : blockers->children()) {
        if (auto* button = dynamic_cast<engine::Widget*>(sign.get())) {
            button->setEnabled(on);
        }
    }
}

void GameBoard::selectToken(const board::SelectToken& offer)
{
    PieceComponent* view = getPieceComponent(offer.owner, offer.token);
    const PlayerInfo* player = game().getPlayer(offer.owner);
    if (view == nullptr || player == nullptr) {
        return;
    }
    view->setOptions(offer.options);
    view->setPlayerIndex(offer.seat);
    // The second flag is false, where highLightTokens asks showOptionsOnTokens, because here the
    // options go to the tooltip.
    view->highLight(true, false);
    if (tooltip != nullptr) {
        tooltip->setPosition(view->position());
        tooltip->show(offer.seat, offer.owner, offer.token, offer.options);
    }
    putHighlighters(view, offer.token, player->getPiece(offer.token)->getGlobalBoxIndex());
}

void GameBoard::moveToken(const board::MoveToken& move)
{
    hideHighlighters();
    // The room controller ends the phase when it hears of the move's end.
    FPSController::getInstance()->onAnimStart();
    moveTokenImplement(move.seat, move.owner, move.token, move.path, move.steps);
}

void GameBoard::showHandOnPiece(const board::ShowHandOnPiece& pointing)
{
    PieceComponent* view = getPieceComponent(0, pointing.token);
    GuideHand* hand = FtueController::sharedController()->getGuideHand();
    const engine::Widget* button = view != nullptr ? view->getButton() : nullptr;
    if (button == nullptr || hand == nullptr) {
        return;
    }
    // There is one shared hand, moved from parent to parent. This reference keeps it alive between
    // removeFromParent, which drops the old parent's hold, and addChild.
    const engine::Ref<GuideHand> kept = hand;
    hand->removeFromParent(engine::Cleanup::Keep);
    view->addChild(hand);
    hand->setPosition(button->position());
    hand->show();
}

// The posted call captures the seat but not the page, which may be gone by the time it runs;
// whether a match is on is asked again then.
void GameBoard::postReconnect(int seat)
{
    // Posted, so that it reaches the room controller, which subscribes once the page is on screen.
    engine::scheduler().post([seat] {
        if (hasMatch()) {
            publish(board::GameReconnect{seat});
        }
    });
}

} // namespace tavrun
