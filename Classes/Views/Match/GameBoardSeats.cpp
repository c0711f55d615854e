#include "Controllers/Match/GameController.h"
#include "Controllers/SoundController.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Platform/DeviceInfoInterface.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Seat/PlayerComponent.h"

namespace tavrun {
namespace {

constexpr int kOwnPanelZ = 10;
/// A match on one device stands the board a little lower.
constexpr float kLocalBoardLift = 14;

void leaveBreadcrumb(const std::string& line)
{
    DeviceInfoInterface::getInstance()->sendCrashlyticsLog(line);
}

/// A seat's panel, built from its layout; null when that does not load, and the seat then shows its tokens alone.
SeatPanel* createSeatPanel()
{
    return PlayerComponent::createFromCSB();
}

bool isPrivateTable(const Game& match)
{
    return match.getGameConfig()->gameMode == GameMode::PRIVATE_TABLE;
}

} // namespace

void GameBoard::initPlayers()
{
    const GameConfig& config = *game().getGameConfig();
    for (int seat = 0; seat < kSeatCount; ++seat) {
        // Online, every seat of the table waits for its player, and two players sit opposite each other. Whoever
        // the server has seated elsewhere is shown too.
        const bool awaitsPlayer = config.isOnline() && (config.players == 2 ? seat % 2 == 0 : seat < config.players);
        if (awaitsPlayer || game().getPlayer(seat) != nullptr) {
            initPlayer(seat);
        }
    }
}

void GameBoard::initPlayer(int seat)
{
    if (!isSeatIndex(seat)) {
        return;
    }
    leaveBreadcrumb("initPlayer start " + std::to_string(seat));
    const GameConfig& config = *game().getGameConfig();
    const int ownSeat = game().getSelfIndex();
    if (SeatPanel* old = seatPanel(seat)) {
        old->removeFromParent();
        seatPanels.erase(seat);
    }
    SeatPanel* panel = seatsNode != nullptr ? createSeatPanel() : nullptr;
    if (panel != nullptr) {
        seatPanels[seat] = panel;
        panel->initChildren();
        panel->setPosition(getPlayerSeatingPosition(seat, ownSeat));
        panel->initWithIndexAndDice(getPlayerNodeLocation(seat, ownSeat), seat, ownSeat,
                                    game().isGameType(GameType::PARCHEESI) ? 2 : 1, isPrivateTable(game()),
                                    game().isTeamRoom());
        seatsNode->addChild(panel, seat == ownSeat ? kOwnPanelZ : 0);
    }
    if (config.gameMode == GameMode::LOCAL) {
        showBoardMessage(ViewUtils::getLocalizedString("TIPS_REMOVE_PLAYER"));
        if (panel != nullptr) {
            panel->setOffline(true);
        }
        if (getBoardWrapper() != nullptr) {
            getBoardWrapper()->setY(getBoardY() - kLocalBoardLift);
        }
    }

    PlayerInfo* player = game().getPlayer(seat);
    if (player == nullptr) {
        if (panel != nullptr) {
            panel->removePlayerInfo(isPrivateTable(game()));
        }
        hideTokens(seat);
        leaveBreadcrumb("initPlayer end " + std::to_string(seat));
        return;
    }
    if (panel != nullptr) {
        panel->setPlayerInfo(player);
        panel->toggleLifeline(player->getTurnMissed() > 0, player->getTurnMissed(), game().getMaxTurnMisses());
        panel->toggleDiceSharing(player->isPlayingPartner());
        if (player->getState() == PlayerState::LEFT) {
            panel->togglePlayerLeft(true);
            panel->animatePlayerLeft(false);
        } else if (player->getState() == PlayerState::FINISHED) {
            panel->showRank(player->getRank());
        }
    }
    layOutTokens(seat);
    if (rules().mustKill()) {
        toggleBlocker(seat, !player->hasKilled());
    }
    leaveBreadcrumb("initPlayer end " + std::to_string(seat));
}

void GameBoard::layOutTokens(int seat)
{
    PlayerInfo* player = game().getPlayer(seat);
    for (int token = 0; token < kTokenCount; ++token) {
        PieceComponent* view = getPieceComponent(seat, token);
        const Piece* piece = player != nullptr ? player->getPiece(token) : nullptr;
        if (view == nullptr || piece == nullptr) {
            continue;
        }
        view->stopAllActions();
        view->setScale(PieceComponent::getNormalScale());
        placeToken(*view, seat, token, piece->getGlobalBoxIndex());
        // A Ludo pair is drawn as its leader, with a "2".
        if (piece->isMaster()) {
            view->toggleDoubledView(true);
        } else if (piece->isSlave()) {
            view->setVisible(false);
        } else {
            view->toggleDoubledView(false);
        }
    }
}

void GameBoard::hideTokens(int seat)
{
    for (int token = 0; token < kTokenCount; ++token) {
        if (PieceComponent* view = getPieceComponent(seat, token)) {
            view->setVisible(false);
        }
    }
}

void GameBoard::showSearchWhileWaiting()
{
    // The last player found fills the table, which starts counting down.
    const GameState state = game().getState();
    if (game().getGameConfig()->gameMode == GameMode::ONLINE
        && (state == GameState::WAITING || state == GameState::STARTING)) {
        layers.showSearch(*this, game());
    }
}

void GameBoard::playerJoin(const board::PlayerJoin& join)
{
    const int seat = join.seat;
    leaveBreadcrumb("PlayerJoin: IN " + std::to_string(seat));
    PlayerInfo* player = game().getPlayer(seat);
    if (player == nullptr) {
        return;
    }
    // A computer player comes after the board was laid out, to a seat that has nothing yet.
    if (seatPanel(seat) == nullptr) {
        initPlayer(seat);
    } else {
        seatPanel(seat)->setPlayerInfo(player);
        // The player may come with a pair, whose second stays hidden.
        layOutTokens(seat);
    }
    if (seat != game().getSelfIndex()) {
        SoundController::sharedController()->playSound("match.mp3");
    }
    showSearchWhileWaiting();
    if (isPrivateTable(game()) && game().getSelfIndex() == 0 && game().getPlayerCount() >= 2) {
        showStartPanel();
    }
}

void GameBoard::playerLeft(const board::PlayerLeft& leave)
{
    const int seat = leave.seat;
    if (!isSeatIndex(seat)) {
        return;
    }
    SeatPanel* panel = seatPanel(seat);
    if (game().getState() == GameState::WAITING) {
        showSearchWhileWaiting();
        if (panel != nullptr) {
            panel->removePlayerInfo(isPrivateTable(game()));
        }
        if (isPrivateTable(game()) && game().getSelfIndex() == 0 && !game().isTeamRoom()) {
            setStartButton(game().getPlayerCount() > 1);
        }
        hideTokens(seat);
        return;
    }
    if (panel != nullptr) {
        panel->deactivate();
        panel->togglePlayerLeft(true);
        panel->animatePlayerLeft(true);
    }
    // The player is told why the match is over for them.
    if (seat == game().getSelfIndex()) {
        layers.makeRoomForNotice();
    }
    PlayerInfo* player = game().getPlayer(seat);
    for (int token = 0; token < kTokenCount; ++token) {
        movePieceToHome(seat, token);
        Piece* piece = player != nullptr ? player->getPiece(token) : nullptr;
        if (piece == nullptr || piece->isSlave()) {
            continue;
        }
        const int box = piece->getGlobalBoxIndex();
        if (piece->isMaster()) {
            updateBlockade(false, box);
            continue;
        }
        // The tokens left behind close up.
        BoardHelper::Pieces rest = rules().getAllPieceAtPosition(box);
        if (rest.size() == 2) {
            updateBlockade(false, box);
        }
        std::erase(rest, piece);
        resizePieceSet(rest, box, {});
    }
}

void GameBoard::switchIndex(const board::SwitchIndex& seats)
{
    const int from = seats.oldSeat;
    const int to = seats.newSeat;
    leaveBreadcrumb("Switch Index: OIN " + std::to_string(from) + " NIN" + std::to_string(to));
    if (!isSeatIndex(from) || !isSeatIndex(to)) {
        return;
    }
    // The match swaps the two seats, so the old one may now hold the player who sat in the new one.
    for (const int seat : {from, to}) {
        PlayerInfo* player = game().getPlayer(seat);
        if (SeatPanel* panel = seatPanel(seat); panel != nullptr && player != nullptr) {
            panel->setPlayerInfo(player);
        } else if (panel != nullptr) {
            panel->removePlayerInfo(true);
        }
    }
    // The own seat may have moved, and every corner with it.
    const int ownSeat = game().getSelfIndex();
    for (const auto& [seat, panel] : seatPanels) {
        panel->updateOrientation(getPlayerNodeLocation(seat, ownSeat), seat, ownSeat);
        panel->setPosition(getPlayerSeatingPosition(seat, ownSeat));
    }
    for (const int seat : {from, to}) {
        if (game().getPlayer(seat) != nullptr) {
            layOutTokens(seat);
        } else {
            hideTokens(seat);
        }
    }
    rotateBoard(ownSeat);
}

} // namespace tavrun
