#include "Controllers/Bots/LudoBot.h"
#include "Controllers/Bots/ParcheesiBot.h"
#include "Controllers/Match/FtueController.h"
#include "Controllers/Match/GameController.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/FPSController.h"
#include "Core/Names/Events.h"
#include "Engine/Runtime/Scheduler.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/GuideHand.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Tooltip.h"

namespace tavrun {
void GameBoard::initListeners()
{
    struct Route {
        std::string_view event;
        std::function<void(GameBoard&, const DynamicValue&)> handler;
        bool stops;
    };
    const auto member = [](void (GameBoard::*handler)(const DynamicValue&)) {
        return std::function<void(GameBoard&, const DynamicValue&)>(handler);
    };
    // In this order; the three invitations go no further than the page.
    const std::vector<Route> routes{
        {Events::EVENT_UNHIGHLIGHT_TOKENS, member(&GameBoard::unHighLightTokens), false},
        {Events::EVENT_PLAYER_JOIN, member(&GameBoard::playerJoin), false},
        {Events::EVENT_GAME_INIT, member(&GameBoard::initGame), false},
        {Events::EVENT_GAME_START, member(&GameBoard::startGame), false},
        {Events::EVENT_SWITCH_TURN, member(&GameBoard::switchTurn), false},
        {Events::EVENT_DICE_ROLL, member(&GameBoard::rollDice), false},
        {Events::EVENT_HIGHLIGHT_TOKENS, member(&GameBoard::highLightTokens), false},
        {Events::EVENT_MOVE_TOKEN, member(&GameBoard::moveToken), false},
        {Events::EVENT_SELECT_TOKEN, member(&GameBoard::selectToken), false},
        {Events::EVENT_PIECE_KILLED, member(&GameBoard::pieceKilled), false},
        {Events::EVENT_EXTRA_DICE_ROLL, member(&GameBoard::extraTurn), false},
        {Events::EVENT_PLAYER_LEFT, member(&GameBoard::playerLeft), false},
        {Events::EVENT_NEW_TAUNT, member(&GameBoard::newTaunt), false},
        {Events::EVENT_PIECE_GOAL_REACHED, member(&GameBoard::goalReached), false},
        {Events::EVENT_GAME_BOARD_MSG, member(&GameBoard::showBoardMessage), false},
        {Events::EVENT_HIDE_TOOL_TIP, member(&GameBoard::tooltipHidden), false},
        {Events::EVENT_EXTRA_TIME, member(&GameBoard::extraTime), false},
        {Events::EVENT_FRIEND_INVITE, member(&GameBoard::inviteFriend), true},
        {Events::EVENT_FRIEND_ADD, [](GameBoard& board, const DynamicValue&) { board.addFriend(); }, true},
        {Events::EVENT_WHATSAPP_INVITE, [](GameBoard& board, const DynamicValue&) { board.whatsAppInvite(); }, true},
        {Events::EVENT_GAME_MSG, member(&GameBoard::gameMessage), false},
        {Events::EVENT_HIDE_UNDO, member(&GameBoard::hideUndo), false},
        {Events::EVENT_GAME_COMPLETE, member(&GameBoard::gameComplete), false},
        {Events::EVENT_TOGGLE_AUTO_BTN, member(&GameBoard::toggleAuto), false},
        {Events::EVENT_UPDATE_DICE_SHARE, member(&GameBoard::updateDiceSharing), false},
        {Events::EVENT_SWITCH_INDEX, member(&GameBoard::switchIndex), false},
        {Events::EVENT_FACEBOOK_LOGIN_FAILED, [](GameBoard&, const DynamicValue&) { onFacebookLoginFailed(); }, false},
        {Events::EVENT_FACEBOOK_LOGIN_SUCCESS, member(&GameBoard::onFacebookLoginSuccess), false},
        {Events::EVENT_TUTE_MESSAGE_CHANGE, member(&GameBoard::onTuteMessageChange), false},
        {Events::EVENT_SHOW_HAND_ON_PIECE, member(&GameBoard::showHandOnPiece), false},
    };
    for (const auto& [name, handler, stops] : routes) {
        auto callback = [this, handler](const DynamicValue& value) {
            if (hasMatch()) {
                handler(*this, value);
            }
        };
        engine::events().add(ZTEventListener::create(name, std::move(callback), this, stops));
    }
    subscribeBackKey(this, [this] {
        if (hasMatch()) {
            onBackKey();
        }
    });
}

void GameBoard::switchTurn(const DynamicValue& turn)
{
    const int seat = turn["IN"].asInt();
    if (SeatPanel* ending = seatPanel(seat)) {
        const PlayerInfo* player = game().getPlayer(seat);
        if (turn["TU"].asInt() == -1 || player == nullptr) {
            ending->toggleLifeline(false, 0, 0);
        } else {
            ending->toggleLifeline(true, player->getTurnMissed(), game().getMaxTurnMisses());
        }
        ending->deactivate();
    }
    unHighLightTokens(turn);
    const int current = game().getCurrentIndex();
    const PlayerInfo* player = game().getPlayer(current);
    if (SeatPanel* next = seatPanel(current); next != nullptr && player != nullptr) {
        next->activate(game().getTimeLeft(), game().getMaxTime(), player->isHuman(), true);
    }
    askComputerToRoll();
}

void GameBoard::extraTurn(const DynamicValue& seat)
{
    if (tooltip != nullptr) {
        tooltip->hide();
    }
    const PlayerInfo* player = game().getPlayer(seat.asInt());
    if (SeatPanel* panel = seatPanel(seat.asInt()); panel != nullptr && player != nullptr) {
        // A fresh turn, with the whole time.
        panel->activate(game().getMaxTime(), game().getMaxTime(), player->isHuman(), true);
    }
    askComputerToRoll();
}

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

void GameBoard::extraTime(const DynamicValue& seat)
{
    if (SeatPanel* panel = seatPanel(seat.asInt())) {
        panel->resetTimer(game().getTimeLeft() * 1000);
    }
}

void GameBoard::hideUndo(const DynamicValue& seat)
{
    if (SeatPanel* panel = seatPanel(seat.asInt())) {
        panel->hideUndo();
        extraTime(seat);
    }
}

void GameBoard::rollDice(const DynamicValue& roll)
{
    const int seat = roll["IN"].asInt();
    SeatPanel* panel = seatPanel(seat);
    const PlayerInfo* player = game().getPlayer(seat);
    if (panel == nullptr || player == nullptr) {
        return;
    }
    // A person's dice are rolling already, since the press.
    if (!player->isHuman()) {
        panel->rollDice();
    }
    panel->setDice(roll["NM1"].asInt(), roll["NM2"].asInt());
}

void GameBoard::updateDiceSharing(const DynamicValue& seat)
{
    const PlayerInfo* player = game().getPlayer(seat["IN"].asInt());
    if (SeatPanel* panel = seatPanel(seat["IN"].asInt()); panel != nullptr && player != nullptr) {
        panel->toggleDiceSharing(player->isPlayingPartner());
    }
}

void GameBoard::highLightTokens(const DynamicValue& offer)
{
    const int seat = offer["IN"].asInt();
    const int owner = offer["PI"].asInt();
    const DynamicValueIntKeyMap& moves = offer["MP"].asIntKeyMap();
    PlayerInfo* player = game().getPlayer(owner);
    for (const auto& [token, options] : moves) {
        PieceComponent* view = getPieceComponent(owner, token);
        const Piece* piece = player != nullptr ? player->getPiece(token) : nullptr;
        if (view == nullptr || piece == nullptr) {
            continue;
        }
        view->setOptions(options.asIntKeyMap());
        view->setPlayerIndex(seat);
        view->highLight(true, showOptionsOnTokens());
        putHighlighters(view, token, piece->getGlobalBoxIndex());
        updatePieceStack(seat, piece->getGlobalBoxIndex());
    }
    showTapAreaSelectors(moves, owner);
}

void GameBoard::unHighLightTokens(const DynamicValue& offer)
{
    const int owner = offer["PI"].asInt();
    for (int token = 0; token < kTokenCount; ++token) {
        if (PieceComponent* view = getPieceComponent(owner, token)) {
            view->unHighLight();
        }
    }
    hideHighlighters();
    if (tooltip != nullptr) {
        tooltip->hide();
    }
    if (offer.asValueMap().contains("PD")) {
        if (SeatPanel* panel = seatPanel(offer["IN"].asInt())) {
            panel->deactivate();
        }
    }
    hideTapAreaSelectors();
}

void GameBoard::selectToken(const DynamicValue& offer)
{
    const int seat = offer["IN"].asInt();
    const int owner = offer["PI"].asInt();
    const int token = offer["TK"].asInt();
    PieceComponent* view = getPieceComponent(owner, token);
    const PlayerInfo* player = game().getPlayer(owner);
    if (view == nullptr || player == nullptr) {
        return;
    }
    const DynamicValueIntKeyMap& options = offer["OP"].asIntKeyMap();
    view->setOptions(options);
    view->setPlayerIndex(seat);
    view->highLight(true, false);
    if (tooltip != nullptr) {
        tooltip->setPosition(view->position());
        tooltip->show(seat, owner, token, options);
    }
    putHighlighters(view, token, player->getPiece(token)->getGlobalBoxIndex());
}

void GameBoard::tooltipHidden(const DynamicValue& offer)
{
    tooltipHiddenImplement(offer);
}

void GameBoard::moveToken(const DynamicValue& move)
{
    hideHighlighters();
    // The room controller ends the phase when it hears of the move's end.
    FPSController::getInstance()->onAnimStart();
    moveTokenImplement(move["IN"].asInt(), move["PI"].asInt(), move["TK"].asInt(), move["PT"].asValueVector(),
                       move["DL"].asInt());
}

void GameBoard::showHandOnPiece(const DynamicValue& token)
{
    PieceComponent* view = getPieceComponent(0, token.asInt());
    GuideHand* hand = FtueController::sharedController()->getGuideHand();
    const engine::Widget* button = view != nullptr ? view->getButton() : nullptr;
    if (button == nullptr || hand == nullptr) {
        return;
    }
    const engine::Ref<GuideHand> kept = hand;
    hand->removeFromParent(engine::Cleanup::Keep);
    view->addChild(hand);
    hand->setPosition(button->position());
    hand->show();
}

void GameBoard::postReconnect(int seat)
{
    // Posted, so that it reaches the room controller, which subscribes once the page is on screen.
    engine::scheduler().post([seat] {
        if (hasMatch()) {
            publish(Events::EVENT_GAME_RECONNECT, seat);
        }
    });
}

} // namespace tavrun
