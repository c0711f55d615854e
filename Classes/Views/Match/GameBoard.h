#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Match/Board.h"
#include "Models/Match/BoardEvents.h"
#include "Models/Rules/BoardHelper.h"
#include "Views/Kit/Page.h"
#include "Views/Kit/View.h"
#include "Views/Match/Layers/MatchLayers.h"
#include "Views/Match/SeatPanel.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace tavrun {

class Game;
struct InvitationRecord;
class PieceComponent;
class Tooltip;
class XpReward;

/// The page of one Ludo or Parcheesi match. It turns what the match controller and the room controller announce into
/// animation, and reports the ends of moves back; it decides nothing and reads the match from
/// `GameController::getCurrentGame`. `LudoBoard` and `ParcheesiBoard` are built from their own layouts and give it what
/// differs between the two boards.
///
/// The board is turned so that the own seat's yard lies in seat 0's corner, bottom left; every layer that turns, and
/// every layer whose positions are copied into it, has its origin at the board's centre. The page is stubborn, so a new
/// match is shown on a new page (GameBoard.cpp: the page itself; GameBoardEvents.cpp: turns, dice, highlights and
/// moves; GameBoardEffects.cpp: captures, goals and messages; GameBoardSeats.cpp: seats and tokens;
/// GameBoardInvites.cpp: private tables and invitations).
class GameBoard : public Page, public NodeCallback {
public:
    /// By seat; they name the token views and home spots.
    static constexpr std::array<std::string_view, kSeatCount> kSeatColours{"red", "green", "yellow", "blue"};

    GameBoard();
    ~GameBoard() override;

    void initChildren() override;
    void reload() override {}
    void onEnter() override;
    void onExit() override;
    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

    /// Null for a seat or token outside 0 to 3. It tags the view with them.
    [[nodiscard]] PieceComponent* getPieceComponent(int seat, int token) const;
    /// Null when the board has no such box.
    [[nodiscard]] engine::Node* getBoxNode(int box) const;
    [[nodiscard]] engine::Vec2 getGoalEndPosition(int seat, int token) const;
    [[nodiscard]] engine::Vec2 getHomePosition(int seat, int token) const;
    /// Null for a seat without a panel.
    [[nodiscard]] SeatPanel* seatPanel(int seat) const;
    /// Null when its layout did not load.
    [[nodiscard]] Tooltip* getTooltip() const { return tooltip; }
    /// The seat for which the board is turned.
    [[nodiscard]] int getRotationIndex() const { return rotationIndex; }
    /// Whether a box's tokens stand side by side along x on screen.
    [[nodiscard]] bool isHorizontallyLayed(int box) const;

    void movePieceToHome(int seat, int token);
    void hideHighlighters();
    /// The signs of a blocked home entry lie in front of the tokens, and take no touch while tokens are on offer.
    void letBlockersTakeTouches(bool on) const;
    /// Turns the board for that seat, and numbers the Parcheesi boxes as they now lie.
    void rotateBoard(int seat);
    /// Lays the match out anew, as it now stands.
    void initGame();
    void startGame();

protected:
    /// What both boards' layouts offer the page; each board declares its own layout.
    static constexpr ViewDeclaration kBindings{"GameBoard", "", "Classes/Views/Pages/GameBoard"};

    /// The corner of a seat counted from the own seat, which is corner 0.
    [[nodiscard]] static int getRelativePos(int seat, int ownSeat);
    /// The page may outlive its match by a frame or two, while its animations end.
    [[nodiscard]] static bool hasMatch();
    /// The running match and its rules.
    [[nodiscard]] static Game& game();
    [[nodiscard]] static BoardHelper& rules();

    /// What a board adds to the walk after each step, such as a counter's next number.
    using StepHook = std::function<void(engine::Vec2 target, std::vector<engine::Ref<engine::Action>>& walk)>;
    /// Walks the token box by box along the path, with a click a step, then calls `arrived` with the last box and
    /// its node's tag.
    void walkToken(PieceComponent& mover, int ownerSeat, int token, const DynamicValueList& path,
                   const StepHook& eachStep, std::function<void(int lastBox, int lastTag)> arrived);

    virtual void putHighlighters(PieceComponent* view, int token, int box) = 0;
    /// Gives each box the drawing order that a token takes when it stops there.
    virtual void updateBoxLocalZOrders() = 0;
    /// Animates the move along the path of box numbers, and publishes its end.
    virtual void moveTokenImplement(int seat, int ownerSeat, int token, const DynamicValueList& path, int number) = 0;
    /// Lays out the tokens that share a box.
    virtual void resizePieceSet(const BoardHelper::Pieces& tokens, int box, engine::Vec2 offset) = 0;
    [[nodiscard]] virtual bool showOptionsOnTokens() const = 0;
    /// Answers the offset for the tokens on the box.
    virtual engine::Vec2 updateBlockade(bool on, int box) = 0;
    [[nodiscard]] virtual Location getPlayerNodeLocation(int seat, int ownSeat) const = 0;
    [[nodiscard]] virtual engine::Vec2 getPlayerSeatingPosition(int seat, int ownSeat) const = 0;
    [[nodiscard]] virtual bool isAntiClockwise() const = 0;
    /// The board's part of a start or restart in the middle of a match.
    virtual void startGameImplement() = 0;
    virtual void tooltipHiddenImplement(const board::HideToolTip& offer) = 0;
    /// Brings the acting seat's tokens on the box to the front, so that they can be tapped.
    virtual void updatePieceStack(int seat, int box) = 0;
    virtual void toggleBlocker(int seat, bool on) = 0;
    virtual void removeAllBlockade() = 0;
    virtual void showTapAreaSelectors(const DynamicValueIntKeyMap& moves, int ownerSeat) = 0;
    virtual void hideTapAreaSelectors() = 0;

    /// Where a token is drawn for its box: its home spot, its goal end, or the box.
    void placeToken(PieceComponent& view, int seat, int token, int box) const;
    void showBoardMessage(std::string_view text);
    /// Posts the restart of the seat's turn to the room controller, which subscribes only after the page has entered.
    static void postReconnect(int seat);
    /// The seat on turn rolls, where a computer player at this device plays it.
    static void askComputerToRoll();

    [[nodiscard]] engine::Node* getBoardWrapper() const { return boardWrapper; }
    /// Where the board stands on this screen.
    [[nodiscard]] float getBoardY() const { return boardY; }
    [[nodiscard]] engine::Node* getBlockers() const { return blockers; }
    [[nodiscard]] engine::Node* getHighlighter(int token) const;
    [[nodiscard]] engine::Sprite* getPointer(int token) const;

private:
    void initListeners();
    void fitToScreen();
    void createHighlighters();
    void prepareTokens();
    void turnLayers(float degrees);
    void numberBoxes();
    void onBackKey();

    // Turns, dice, highlights and moves.
    void switchTurn(const board::SwitchTurn& turn);
    void extraTurn(const board::ExtraDiceRoll& turn);
    void extraTime(int seat);
    void hideUndo(const board::HideUndo& undo);
    void rollDice(const board::DiceRoll& roll);
    void updateDiceSharing(const board::UpdateDiceShare& share);
    void highLightTokens(const board::HighlightTokens& offer);
    void unHighLightTokens(const board::UnhighlightTokens& offer);
    void selectToken(const board::SelectToken& offer);
    void moveToken(const board::MoveToken& move);
    void showHandOnPiece(const board::ShowHandOnPiece& hand);

    // Captures, goals and messages.
    void pieceKilled(const board::PieceKilled& capture);
    /// From a point on the stage to the own seat.
    void showXpReward(engine::Vec2 from, int amount);
    void goalReached(const board::PieceGoalReached& arrival);
    void gameComplete(const board::GameComplete& result);
    void hideBoardMessage();
    void gameMessage(const board::GameMsg& line);
    void newTaunt(const board::NewTaunt& taunt);
    void onTuteMessageChange(const board::TuteMessageChange& change);
    /// The tutorial's welcome, whose answer begins the match.
    void welcomeToTutorial();
    void showFtueMessage(std::string_view text);
    void hideFtueMessage();
    void toggleAuto(bool on);
    void initParticleEffects();
    void playParticleSystem(engine::ParticleSystem* emitter, int bursts);

    // Seats and tokens.
    void initPlayers();
    void initPlayer(int seat);
    void layOutTokens(int seat);
    void playerJoin(const board::PlayerJoin& join);
    void playerLeft(const board::PlayerLeft& leave);
    /// Matchmaking's search follows the players who come and go until the match starts.
    void showSearchWhileWaiting();
    void switchIndex(const board::SwitchIndex& seats);
    void hideTokens(int seat);

    // Private tables and invitations.
    [[nodiscard]] engine::Widget* getStartGameButton() const;
    void showStartPanel();
    void setStartButton(bool enabled);
    void setStartMessage(std::string_view key);
    void setPrivateTableCode(std::string_view code);
    void inviteFriend(const DynamicValue& friends);
    void addFriend();
    void whatsAppInvite();
    [[nodiscard]] static InvitationRecord invitation();
    void onFacebookLoginSuccess(const DynamicValue& identity);
    static void onFacebookLoginFailed();

    engine::Node* screenDesign = nullptr;
    engine::Image* radialGradient = nullptr;
    engine::Node* boardWrapper = nullptr;
    engine::Node* wallStencils = nullptr;
    engine::Node* boxWrapper = nullptr;
    engine::Node* emitterHolder = nullptr;
    engine::Text* triggerStartMessage = nullptr;
    engine::Text* privateTableCode = nullptr;
    engine::Node* blockers = nullptr;

    engine::Node* seatsNode = nullptr;
    engine::Node* boardMessenger = nullptr;
    engine::Node* pointersNode = nullptr;
    engine::Node* startPanel = nullptr;
    engine::Text* ftueMessage = nullptr;
    Tooltip* tooltip = nullptr;
    /// Null when its layout did not load.
    XpReward* xpReward = nullptr;
    /// The HUD and the taunt panel.
    MatchLayers layers;
    std::array<engine::Node*, kTokenCount> highlighters{};
    std::array<engine::Sprite*, kTokenCount> pointers{};
    engine::Ref<engine::ParticleSystem> explosion;
    engine::Ref<engine::ParticleSystem> snow;

    /// Seat → its panel, a child of the seats node; a seat has an entry exactly while a panel shows it.
    std::map<int, SeatPanel*> seatPanels;
    int rotationIndex = 0;
    float startMessageBaseY = 0;
    float boardY = 0;
};

} // namespace tavrun
