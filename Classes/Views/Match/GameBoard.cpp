/*
 * Builds the page of one match, lays the match out on it and answers where seats, tokens and boxes
 * lie. initChildren finds the layers and prepares tokens, marks and messages while they are
 * hidden. onEnter then subscribes and calls initGame, which reads the match as it stands and so
 * can be run again. From there control passes to startGame if the match is playing, or to the
 * start panel or the search while it waits. The shared rotationIndex, set by rotateBoard, decides
 * the layers' angles and the box labels. Nodes are found by name, and the lookups answer null or a
 * zero position for a missing one.
 */
#include "Views/Match/GameBoard.h"

#include "Controllers/Match/FtueController.h"
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Controllers/SoundController.h"
#include "Core/Config/GameConstant.h"
#include "Core/FPSController.h"
#include "Engine/Animation/Actions.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Scene/ParticleSystem.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Image.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Platform/DeviceInfoInterface.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/Match/PieceComponent.h"
#include "Views/Match/Seat/XpReward.h"
#include "Views/Match/Tooltip.h"

#include <algorithm>
#include <cmath>

namespace tavrun {
namespace {

constexpr auto kMatchingLoop = "matching_loop.mp3";
constexpr auto kPointerFrame = "test1.png";
/// The board's own size, and the strip below it that the seat panels need on a short screen.
constexpr float kBoardHeight = 450;
constexpr float kBoardY = 24;
constexpr int kXpRewardZ = 1000;
constexpr float kPanelStrip = 60;
constexpr float kHomeFlight = 0.45f;
constexpr engine::Color kGradientTop{146, 58, 112};
constexpr engine::Color kGradientBottom{74, 25, 100};
/// Every layer that turns with the own seat; "pieces" turns its tokens back, so that they stay upright.
constexpr std::array kTurningLayers{"homeDesigns", "homeBase",          "homes",         "boxes",      "triangles",
                                    "pieces",      "pieceHighlighters", "piecePointers", "topOfBoard", "blockers"};
/// Parcheesi numbers its track from 1 to 68, a quarter to each seat; box 1 has no label.
constexpr int kLabelledTrack = 68;
constexpr int kLabelsPerSeat = 17;

// The start and end lines around onEnter and initGame show in a crash log how far the page had
// come: a start without its end places the crash between the two.
void leaveBreadcrumb(std::string_view line)
{
    DeviceInfoInterface::getInstance()->sendCrashlyticsLog(line);
}

/// The node named `name` among the direct children of `parent`, or null.
engine::Node* childOf(const engine::Node* parent, std::string_view name)
{
    return parent != nullptr ? parent->child(name) : nullptr;
}

} // namespace

GameBoard::GameBoard()
{
    // A second match must not find the first one's page in the cache.
    stubborn = true;
    FPSController::getInstance()->resetFPSLimit(true);
}

// Takes back the constructor's call to the limiter. The map holds plain pointers to panels that
// belong to the seats node, so clearing it destroys no panel.
GameBoard::~GameBoard()
{
    seatPanels.clear();
    if (FPSController* limiter = FPSController::existing()) {
        limiter->resetFPSLimit(false);
    }
}

bool GameBoard::hasMatch()
{
    return GameController::sharedController()->getCurrentGame() != nullptr;
}

// Dereferences the current match without a test, so it may be called only while hasMatch is true.
// Callbacks that can run after the match has ended have to ask that first.
Game& GameBoard::game()
{
    return *GameController::sharedController()->getCurrentGame();
}

BoardHelper& GameBoard::rules()
{
    return *GameController::sharedController()->getBoardHelper();
}

bool GameBoard::onLocateMemberCallback(std::string_view name, engine::Node* node)
{
    // The chain stops at the first bind that accepts the node. A member that the layout does not
    // offer stays null, which is why the rest of the page tests these pointers before use.
    const MemberBinding offered{kBindings, name, node};
    return offered.bind("screenDesign", screenDesign) || offered.bind("radialGradient", radialGradient)
        || offered.bind("boardWrapper", boardWrapper) || offered.bind("wallStencils", wallStencils)
        || offered.bind("boxWrapper", boxWrapper) || offered.bind("emitterHolder", emitterHolder)
        || offered.bind("triggerStartMessage", triggerStartMessage)
        || offered.bind("privateTableCode", privateTableCode) || offered.bind("blockers", blockers);
}

void GameBoard::initChildren()
{
    // These nodes are not among the names bound above, so they are fetched from boardWrapper once
    // it has been bound. If the wrapper is missing, childOf passes the null on and they stay null
    // too.
    seatsNode = childOf(boardWrapper, "playersContainer");
    boardMessenger = childOf(boardWrapper, "boardMessenger");
    pointersNode = childOf(boardWrapper, "piecePointers");
    if ((startPanel = childOf(boardWrapper, "triggerStart")) != nullptr) {
        // Above the board, whatever the layout's order.
        const engine::Ref<engine::Node> kept = startPanel;
        // The reference in kept holds the panel while it has no parent; without it the removal
        // could destroy the panel before it is added again. Added last, it is drawn after siblings
        // of the same order.
        startPanel->setVisible(false);
        startPanel->removeFromParent(engine::Cleanup::Keep);
        boardWrapper->addChild(kept);
    }
    initParticleEffects();
    fitToScreen();
    if (boardMessenger != nullptr) {
        boardMessenger->setVisible(false);
    }
    // The tooltip has to exist before prepareTokens runs, because that is where it is put into the
    // pieces layer.
    if ((tooltip = Tooltip::createFromCSB()) != nullptr) {
        tooltip->initChildren();
    }
    if (engine::Node* holder = childOf(boardWrapper, "xpRewardNode"); holder != nullptr) {
        if ((xpReward = XpReward::createFromCSB()) != nullptr) {
            xpReward->initChildren();
            xpReward->hide();
            holder->addChild(xpReward, kXpRewardZ);
        }
    }
    layers.build(*this);
    prepareTokens();
    // Needs pointersNode, found at the top of this method, as the parent of the pointer sprites.
    createHighlighters();
    if ((ftueMessage = dynamic_cast<engine::Text*>(childOf(childOf(boardWrapper, "topOfBoxes"), "gameFtueMessage")))) {
        ftueMessage->setVisible(false);
    }
    if (triggerStartMessage != nullptr) {
        startMessageBaseY = triggerStartMessage->position().y;
    }
}

// Meant to run once for a page: a second call would widen radialGradient by another 20 and lay one
// more gradient into screenDesign. On a screen 800 high boardY becomes (800 - 450) / 2 = 175; on
// one 400 high the half would be -25, so kBoardY keeps it at 24.
void GameBoard::fitToScreen()
{
    const engine::Size screen = engine::stage().visibleSize();
    if (radialGradient != nullptr) {
        radialGradient->setSize({radialGradient->size().width + 20, screen.height});
    }
    if (screenDesign != nullptr) {
        const engine::Ref<engine::GradientLayer> gradient =
            engine::makeRef<engine::GradientLayer>(kGradientTop, kGradientBottom);
        gradient->setSize(screen);
        screenDesign->addChild(gradient);
    }
    if (boardWrapper == nullptr) {
        return;
    }
    // A tall screen has the board in its middle rather than at its foot.
    boardY = std::max(kBoardY, (screen.height - kBoardHeight) / 2);
    boardWrapper->setY(boardY);
    // A short screen gets a smaller board, centred across.
    if (screen.height < kPanelStrip + kBoardHeight) {
        // Below a height of 60 + 450 = 510 the board shrinks to what the strip leaves. At 400 the
        // scale is 340 / 450, about 0.76. Scaling draws the board towards the wrapper's origin, so
        // x moves by half of the width lost.
        const float scale = (screen.height - kPanelStrip) / kBoardHeight;
        boardWrapper->setScale(scale);
        boardWrapper->setX((1 - scale) * kDesignSize.width / 2);
    }
}

void GameBoard::prepareTokens()
{
    // The tokens are drawn small and hidden until their seat is laid out; the chooser lies above every one of them.
    engine::Node* pieces = childOf(boardWrapper, "pieces");
    if (pieces != nullptr) {
        for (const engine::Ref<engine::Node>& each : pieces->children()) {
            if (auto* view = dynamic_cast<PieceComponent*>(each.get())) {
                view->setScale(PieceComponent::getNormalScale());
                view->setVisible(false);
                view->initChildren();
            }
        }
        if (tooltip != nullptr) {
            // The order is far above what the tokens use: a screen 640 high gives 6400.
            pieces->addChild(tooltip, static_cast<int>(engine::stage().visibleSize().height * 10));
        }
    }
    updateBoxLocalZOrders();
}

// Gives every token index one highlighter and one pointer. The highlighters come from the layout,
// whose names count from 1, so token 0 gets "highlighter1"; the pointers are made here. Both start
// hidden. Without the highlighter layer neither is made, and getHighlighter and getPointer answer
// null.
void GameBoard::createHighlighters()
{
    engine::Node* layer = childOf(boardWrapper, "pieceHighlighters");
    if (layer == nullptr) {
        return;
    }
    for (int token = 0; token < kTokenCount; ++token) {
        const auto index = static_cast<std::size_t>(token);
        if ((highlighters[index] = layer->child("highlighter" + std::to_string(token + 1))) != nullptr) {
            highlighters[index]->setVisible(false);
        }
        engine::Ref<engine::Sprite> pointer = engine::makeRef<engine::Sprite>();
        pointer->setFrame(kPointerFrame);
        pointer->setVisible(false);
        pointers[index] = pointer.get();
        if (pointersNode != nullptr) {
            pointersNode->addChild(pointer);
        }
    }
}

// The order matters: the listeners stand before the match is laid out, and toggleAuto comes after
// initGame because it looks up the own seat's panel.
void GameBoard::onEnter()
{
    leaveBreadcrumb("GameBoard::onEnter start");
    Page::onEnter();
    initListeners();
    initGame();
    // Outside the tutorial the match counts as initialized as soon as it is laid out. In the
    // tutorial this waits until the player has answered the welcome popup.
    if (game().getGameConfig()->gameMode == GameMode::TUTORIAL) {
        welcomeToTutorial();
    } else {
        game().markInitialized(true);
    }
    const PlayerInfo* self = game().getPlayer(game().getSelfIndex());
    if (self != nullptr && self->isMyBot()) {
        toggleAuto(true);
    }
    leaveBreadcrumb("GameBoard::onEnter end");
}

// The work is done in the popup's answer, not here: it marks the match initialized, closes the
// popup, sets the tutorial to its first roll and then shows the hint to tap the dice.
void GameBoard::welcomeToTutorial()
{
    PopupController::sharedController()->openGenericPopup(
        "", "FTUE_WELCOME", "", "OK", nullptr,
        [this] {
            game().markInitialized(true);
            PopupController::sharedController()->closeGenericPopup();
            FtueController::sharedController()->setControlTuteStage(FtueController::ControlTuteStage::FirstRoll);
            showFtueMessage(ViewUtils::getLocalizedString("FTUE_TAP_DICE"));
        },
        true);
}

void GameBoard::onExit()
{
    // Drops the listeners registered for this page, so that no event reaches it once it is off the
    // stage. onEnter calls initListeners again should the page come back.
    ZTEventListener::removeAllListenerForTarget(this);
    Page::onExit();
    leaveBreadcrumb("GameBoard::onExit");
}

// Can run on a page that already shows a match, so it first clears what an earlier layout left:
// blockades, tooltip, highlighters and tap areas. Seats come before tokens' sharing of boxes, and
// the turning of the board comes near the end; that does not disturb the tokens, since their
// positions are relative to the layer that turns.
void GameBoard::initGame()
{
    leaveBreadcrumb("initGame start");
    initPlayers();
    layers.initGame(*game().getGameConfig());

    // Blockades are cleared as a whole and then set again box by box. Two or more tokens on a box
    // make it blocked, and just then does the offset from updateBlockade reach resizePieceSet; a
    // single token is laid out with a zero offset.
    removeAllBlockade();
    for (const auto& [box, tokens] : rules().getBoardMap()) {
        const bool blocked = tokens.size() > 1;
        const engine::Vec2 offset = updateBlockade(blocked, box);
        resizePieceSet(tokens, box, blocked ? offset : engine::Vec2{});
    }
    if (tooltip != nullptr) {
        tooltip->hide();
    }
    hideHighlighters();
    hideTapAreaSelectors();
    for (engine::Sprite* pointer : pointers) {
        if (pointer != nullptr) {
            pointer->setColor(ViewUtils::getDullColorByIndex(game().getSelfIndex()));
        }
    }

    // The event's value is the state before; what counts is the state now.
    const GameState matchState = game().getState();
    const GameMode mode = game().getGameConfig()->gameMode;
    // A match already under way goes straight to startGame, without the waiting screens. A match
    // that is over, or in the state numbered 4, gets neither a start nor a waiting screen. For the
    // rest, a private table shows its start panel and an online match its search.
    if (matchState == GameState::PLAYING) {
        startGame();
    } else if (matchState != GameState::OVER && static_cast<int>(matchState) != 4) {
        if (mode == GameMode::PRIVATE_TABLE) {
            showStartPanel();
        } else if (mode == GameMode::ONLINE) {
            SoundController::sharedController()->playLoopSound(kMatchingLoop);
            layers.showSearch(*this, game());
        }
    }
    rotateBoard(game().getSelfIndex());
    // Picks the look of the Ludo board: "woodentype" and "full" are shown and "circular" is
    // hidden. A design that the layout lacks is passed over.
    if (GameConstant::isAppLudo()) {
        engine::Node* designs = childOf(boardWrapper, "homeDesigns");
        for (const auto& [layer, name, shown] :
             {std::tuple{childOf(boardWrapper, "baseBoardDesign"), "woodentype", true},
              std::tuple{designs, "circular", false}, std::tuple{designs, "full", true}}) {
            if (engine::Node* design = childOf(layer, name)) {
                design->setVisible(shown);
            }
        }
    }
    leaveBreadcrumb("initGame end");
}

void GameBoard::startGame()
{
    if (game().getGameConfig()->gameMode == GameMode::PRIVATE_TABLE) {
        if (startPanel != nullptr) {
            startPanel->setVisible(false);
        }
        // The seats that nobody took at the table go.
        for (int seat = 0; seat < kSeatCount; ++seat) {
            // The panel is taken from the map before its entry goes, and the entry has to go with
            // it, since removal may destroy the panel and seatPanel would then answer a dead
            // pointer. The loop counts seats rather than walking the map, so erasing inside it is
            // harmless.
            SeatPanel* panel = seatPanel(seat);
            if (!game().isPlaying(seat) && panel != nullptr) {
                panel->removeFromParent();
                seatPanels.erase(seat);
                hideTokens(seat);
            }
        }
    }
    layers.startMatch(*game().getGameConfig());
    // Ends the loop that initGame starts while an online match is still searching.
    SoundController::sharedController()->stopLoopSound(kMatchingLoop);
    startGameImplement();
}

// Turns by the difference from the present rotation, so a second call for the same seat does not
// turn the board again. From seat 0 to seat 2 the layers turn by 2 * 90 = 180 degrees, positive on
// an anticlockwise board and negative on a clockwise one. The boxes are numbered even without a
// turn, so that the first layout gets its labels too.
void GameBoard::rotateBoard(int seat)
{
    const int from = rotationIndex;
    if (seat != from) {
        turnLayers(static_cast<float>((isAntiClockwise() ? 1 : -1) * (seat - from) * 90));
        rotationIndex = seat;
        updateBoxLocalZOrders();
    }
    numberBoxes();
}

void GameBoard::turnLayers(float degrees)
{
    for (const char* name : kTurningLayers) {
        engine::Node* layer = childOf(boardWrapper, name);
        if (layer == nullptr) {
            continue;
        }
        layer->setRotation(layer->rotation() + degrees);
        // Each child is turned back by the same angle: a layer at +90 with a token at -90 leaves
        // the token upright. The tooltip is also a child of this layer and stays upright in the
        // same way.
        if (std::string_view(name) == "pieces") {
            for (const engine::Ref<engine::Node>& token : layer->children()) {
                token->setRotation(token->rotation() - degrees);
            }
        }
    }
}

void GameBoard::numberBoxes()
{
    // The labels stay where they are while the boxes turn under them, so each names the box that now lies there.
    engine::Node* numbers = childOf(boardWrapper, "numbers");
    if (numbers == nullptr) {
        return;
    }
    for (int label = 2; label <= kLabelledTrack; ++label) {
        if (auto* text = numbers->child<engine::Text>("num" + std::to_string(label))) {
            // Subtracting 1 before the remainder and adding it after keeps the numbers within 1 to
            // 68. With rotationIndex 1, label 2 shows (17 + 1) % 68 + 1 = 19, and label 68 shows
            // (17 + 67) % 68 + 1 = 17.
            text->setLiteral(std::to_string((kLabelsPerSeat * rotationIndex + label - 1) % kLabelledTrack + 1));
        }
    }
}

// The ranges describe the unturned board, and a quarter turn swaps the two directions. Box 30 lies
// in a listed range, so the answer is false at rotations 0 and 2 and true at 1 and 3.
bool GameBoard::isHorizontallyLayed(int box) const
{
    const bool across =
        !((box >= 1 && box <= 4) || (box >= 22 && box <= 38) || (box >= 56 && box <= 75) || (box >= 83 && box <= 89));
    return rotationIndex % 2 == 0 ? across : !across;
}

int GameBoard::getRelativePos(int seat, int ownSeat)
{
    // The remainder of a negative number is negative or zero in C++, hence the added kSeatCount.
    // For seat 0 seen from own seat 3, -3 % 4 is -3, plus 4 is 1.
    return ((seat - ownSeat) % kSeatCount + kSeatCount) % kSeatCount;
}

// Builds the layout's name from the seat's colour and the token counted from 1: seat 1, token 0 is
// "greenToken1". A missing node and a node of another type both give null. The view is tagged
// again at every lookup.
PieceComponent* GameBoard::getPieceComponent(int seat, int token) const
{
    if (!isSeatIndex(seat) || !isTokenIndex(token)) {
        return nullptr;
    }
    auto* view = dynamic_cast<PieceComponent*>(
        childOf(childOf(boardWrapper, "pieces"),
                std::string(kSeatColours[static_cast<std::size_t>(seat)]) + "Token" + std::to_string(token + 1)));
    if (view != nullptr) {
        view->setIndex(seat, token);
    }
    return view;
}

engine::Node* GameBoard::getBoxNode(int box) const
{
    return childOf(boxWrapper, "box" + std::to_string(box));
}

engine::Vec2 GameBoard::getGoalEndPosition(int seat, int token) const
{
    // Here seat and token both count from 0, unlike in the token names: seat 1, token 0 is
    // "box99_1_0". A missing node gives the zero vector, which is the board's centre.
    const engine::Node* end = childOf(boxWrapper, "box99_" + std::to_string(seat) + "_" + std::to_string(token));
    return end != nullptr ? end->position() : engine::Vec2{};
}

engine::Vec2 GameBoard::getHomePosition(int seat, int token) const
{
    if (!isSeatIndex(seat)) {
        return {};
    }
    const engine::Node* spot =
        childOf(childOf(boardWrapper, "homes"),
                std::string(kSeatColours[static_cast<std::size_t>(seat)]) + "Space" + std::to_string(token + 1));
    return spot != nullptr ? spot->position() : engine::Vec2{};
}

SeatPanel* GameBoard::seatPanel(int seat) const
{
    const auto found = seatPanels.find(seat);
    return found != seatPanels.end() ? found->second : nullptr;
}

engine::Node* GameBoard::getHighlighter(int token) const
{
    return isTokenIndex(token) ? highlighters[static_cast<std::size_t>(token)] : nullptr;
}

engine::Sprite* GameBoard::getPointer(int token) const
{
    return isTokenIndex(token) ? pointers[static_cast<std::size_t>(token)] : nullptr;
}

// Moves the picture alone; the match's own record of the token is not touched. Highlight, doubled
// view and scale are reset first, because the token may come from a shared box or from the goal,
// where it is drawn differently. The home spot's position can be used as it is, since both layers
// have their origin at the board's centre.
void GameBoard::movePieceToHome(int seat, int token)
{
    PieceComponent* view = getPieceComponent(seat, token);
    if (view == nullptr) {
        return;
    }
    view->unHighLight();
    view->toggleDoubledView(false);
    view->setVisible(true);
    view->setScale(PieceComponent::getNormalScale());
    view->run(engine::actions::moveTo(kHomeFlight, getHomePosition(seat, token), engine::Ease::BackOut));
}

// Sets the token down at once, where movePieceToHome lets it fly. The scale is changed for the
// goal alone, and a box without a node leaves the token where it was.
void GameBoard::placeToken(PieceComponent& view, int seat, int token, int box) const
{
    view.setVisible(true);
    view.unHighLight();
    if (box == kHomeSquare) {
        view.setPosition(getHomePosition(seat, token));
    } else if (box == kGoalSquare) {
        view.setPosition(getGoalEndPosition(seat, token));
        view.setScale(0.65f);
    } else if (const engine::Node* node = getBoxNode(box)) {
        view.setPosition(node->position());
    }
}

void GameBoard::hideHighlighters()
{
    for (int token = 0; token < kTokenCount; ++token) {
        // The cast is needed because a braced list in a loop must have a single element type.
        // Actions are stopped before hiding, so that no animation goes on with a hidden mark.
        for (engine::Node* mark : {getHighlighter(token), static_cast<engine::Node*>(getPointer(token))}) {
            if (mark != nullptr) {
                mark->stopAllActions();
                mark->setVisible(false);
            }
        }
    }
}

void GameBoard::onBackKey()
{
    // The match may end inside, and take the page with it.
    const engine::Ref<GameBoard> kept = this;
    PopupController& popups = *PopupController::sharedController();
    // The key is offered in a fixed order, and the first taker ends it: an open layer of the
    // match, then the top popup, then the exit warning. A stubborn popup swallows the key, except
    // when the match is over; then the popup is closed and the match ended.
    if (layers.closeOnBackKey()) {
        return;
    }
    if (!popups.isTopPopupStubborn()) {
        if (popups.countOpenPopups() > 0) {
            popups.hideTopPopup();
        } else {
            GameController::sharedController()->showGameExitWarning();
        }
    } else if (game().getState() == GameState::OVER) {
        popups.closePopup(false);
        GameController::sharedController()->endGame();
    }
}

} // namespace tavrun
