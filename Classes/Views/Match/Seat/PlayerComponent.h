#pragma once

#include "Models/Match/Board.h"
#include "Models/Match/BoardEvents.h"
#include "Views/Match/SeatPanel.h"

#include <cstdint>
#include <map>
#include <string>

namespace engine {
class ClippingNode;
class RadialProgress;
class Timeline;
} // namespace engine

namespace tavrun {

/// The panel of one seat at its corner of the board: the picture in its seat-colour ring, the name plate toward the
/// board, the dice on their button, the turn timer ring and pointer, the missed-turn hearts, the marks for a player who
/// left or finished, the auto-play and team badges, the speech bubble and, on the own seat, undo. An empty seat
/// searches for an opponent or, at a private table, shows the invitation.
///
/// Its nodes that face the board come in two copies, "…Left" and "…Right"; a panel in a left-hand corner uses the
/// "Right" ones. The board page drives it by direct calls; it reports a dice press, a roll's end, an undo answer and a
/// turn that ran out on the bus (PlayerComponent.cpp: structure, corner, record and marks; PlayerComponentTurn.cpp:
/// dice and the turn timer; PlayerComponentUndo.cpp: undo; PlayerComponentButtons.cpp: bubble and buttons).
class PlayerComponent final : public SeatPanel {
public:
    static constexpr ViewDeclaration kView{"PlayerComponent", "player_component.csb",
                                           "Classes/Views/Nodes/PlayerComponent"};

    /// Null when its layout does not load.
    [[nodiscard]] static PlayerComponent* createFromCSB();
    ~PlayerComponent() override;

    void initChildren() override;
    void initWithIndexAndDice(Location corner, int seat, int ownSeat, int diceCount, bool privateTable,
                              bool teamRoom) override;
    void updateOrientation(Location corner, int seat, int ownSeat) override;
    void setPlayerInfo(PlayerInfo* player) override;
    void removePlayerInfo(bool keepsSeat) override;
    void setOffline(bool on) override { offline = on; }

    void activate(int secondsLeft, int fullSeconds, bool diceOn, bool playsSound) override;
    void deactivate() override;
    void resetTimer(int milliseconds) override;
    void pauseTimer() override;
    void resumeTimer() override;
    void toggleLifeline(bool on, int missedTurns, int allowedMisses) override;

    void rollDice() override;
    void setDice(int first, int second) override;
    void showDice(int first, int second) override;
    void useDice(int value) override;
    void updateRolledNumbers() override;
    void showRewardDice(int steps) override;
    void hideRewardDice() override;
    void toggleDiceSharing(bool on) override;
    void hideUndo() override;

    void showRank(int rank) override;
    void togglePlayerLeft(bool left) override;
    void animatePlayerLeft(bool animated) override;
    void toggleAuto(bool on) override;
    void showChatMessage(std::string_view text) override;
    void showTaunt(int kind, int id) override;

    /// Stops the dice and ends the turn display, keeping the seat's player.
    void reload();

    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;
    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;

    [[nodiscard]] int getSeat() const { return seat; }
    /// The corner that it is laid out for.
    [[nodiscard]] Location getLocation() const { return corner; }
    [[nodiscard]] bool isTimerRunning() const { return running; }
    /// The turn time left, frozen while the timer is paused.
    [[nodiscard]] int getRemainingMilliseconds() const { return remaining; }
    /// The ring that drains with the turn time; null when the layout has none.
    [[nodiscard]] const engine::RadialProgress* getTurnRing() const { return turnRing; }
    /// Null before the corner is known.
    [[nodiscard]] engine::Node* getDiceGroup() const { return diceGroup; }
    [[nodiscard]] engine::Widget* getDiceButton() const;
    [[nodiscard]] engine::Button* getUndoButton() const { return undoButton; }

private:
    [[nodiscard]] bool isOwn() const { return seat == ownSeat; }
    [[nodiscard]] bool isTopCorner() const { return corner == Location::TopLeft || corner == Location::TopRight; }
    [[nodiscard]] static PlayerInfo* playerAt(int seatIndex);
    [[nodiscard]] PlayerInfo* player() const { return playerAt(seat); }

    // Structure and corner.
    void hideExtra(std::string_view side);
    void initExtra(std::string_view side);
    /// Where the layout put it; the corners move some nodes from there, and may do so again.
    [[nodiscard]] engine::Vec2 layoutPosition(engine::Node* node);
    void setProfilePicture(const PlayerInfo& shown);
    void startSearch();
    void stopSearch();
    [[nodiscard]] std::string searchStripName() const;
    void initListeners();
    void preDiceRoll();
    void showHandOnDice();

    // Dice and the turn timer.
    void toggleDice(bool active, bool white);
    void pressDice();
    void runDiceAnim(int die, int value, float peakScale, float offset);
    void dieLanded(int die);
    void completeRoll();
    void showSpinner();
    void hideSpinner();
    void setResult(std::string_view dieName, int value);
    void setTurnAnimation(bool on);
    void tick();
    void scheduleTick();
    [[nodiscard]] engine::Sprite* die(int number) const;

    // Undo.
    [[nodiscard]] bool waitForUndo(const PlayerInfo& shown) const;
    void showUndo();
    void toggleUndoBtn(bool usable);
    void toggleUndoAbility();
    void toggleUndoTooltip(bool on);
    void toggleUndoTextDisplay(bool offerOpen);
    void handleUndoPressed(engine::Widget* pressed);
    void declineUndo();
    void undoAnimShown();

    // Bubble and buttons.
    void updateSpeechPosition();
    void animSpeechBox();
    void askToRemovePlayer();
    void askServerToPlay();
    static void showNote(std::string_view title, std::string_view text);

    Location corner = Location::BottomLeft;
    int seat = kNoSeat;
    int ownSeat = kNoSeat;
    int diceCount = 1;
    std::string userId;
    bool offline = false;

    bool running = false;
    int totalTime = 0;
    int remaining = 0;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    bool lastSecondsSound = false;

    int firstDie = 0;
    int secondDie = 0;
    int diceLanded = 0;
    engine::Vec2 firstDieHome;
    engine::Vec2 secondDieHome;
    engine::Vec2 pointerHome;
    engine::Vec2 speechStart;

    std::map<engine::Node*, engine::Vec2> layoutPositions;
    engine::Ref<engine::Timeline> timeline;
    engine::RadialProgress* turnRing = nullptr;
    engine::RadialProgress* undoRing = nullptr;
    engine::ClippingNode* clipper = nullptr;

    // Found by corner.
    engine::Node* namePlate = nullptr;
    engine::Node* rolledNumbers = nullptr;
    engine::Node* diceGroup = nullptr;
    engine::Node* turnPointer = nullptr;
    engine::Node* spinner = nullptr;
    engine::Node* rewardDice = nullptr;

    // Bound from the layout.
    engine::Text* inviteText = nullptr;
    engine::Sprite* roundTimer = nullptr;
    engine::Image* dpHolder = nullptr;
    engine::Node* rollsContainer = nullptr;
    engine::Node* clipperHolder = nullptr;
    engine::Sprite* targetEmoji = nullptr;
    engine::Text* targetChat = nullptr;
    engine::Text* errorMoveNumber = nullptr;
    engine::Node* speechContainer = nullptr;
    engine::Image* basePlayerColor = nullptr;
    engine::Image* imageBaseRect = nullptr;
    engine::Sprite* rank1Crown = nullptr;
    engine::Node* lifeline = nullptr;
    engine::Node* playerLeft = nullptr;
    engine::Button* openProfileBtn = nullptr;
    engine::Node* activeMode = nullptr;
    engine::Node* inviteMode = nullptr;
    engine::LoadingBar* heartFiller = nullptr;
    engine::Button* undoButton = nullptr;
    engine::Text* undoCost = nullptr;
    engine::Node* undoTooltip = nullptr;
    engine::Node* undoContainer = nullptr;
    engine::Sprite* stencil = nullptr;
    engine::Text* leftUndoCount = nullptr;
    engine::Node* parcheesiUndoEffect = nullptr;
    engine::Node* ludoUndoEffect = nullptr;
    engine::Node* undoConfirm = nullptr;
    engine::Button* undoAbilityBtn = nullptr;
    engine::Button* autoToggleBtn = nullptr;
    engine::Sprite* undoCostIcon = nullptr;
    engine::Button* teamName = nullptr;
    engine::Button* diceSharing = nullptr;
    engine::Node* backShadow = nullptr;
};

using PlayerComponentReader = ViewReader<PlayerComponent>;

} // namespace tavrun
