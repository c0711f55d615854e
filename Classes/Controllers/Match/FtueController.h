#pragma once

#include "Core/Singleton.h"
#include "Models/Match/GameConfig.h"
#include "Models/Match/Messages/GameMessages.h"

#include <string>
#include <string_view>

namespace tavrun {

class GuideHand;

/// The first-time tutorial: a match for one on the real board, with the dice fixed by a script, a hand that points at
/// what to tap, and a short message for each step. The room controller calls it where it would otherwise call the
/// computer players' server. The app's game decides which script is played.
class FtueController final : private engine::RefCounted, public Singleton<FtueController> {
public:
    /// What the player is to do next. Parcheesi goes from `FirstBonusRoll` straight to `TapToken`.
    enum class ControlTuteStage {
        FirstRoll = 1,
        FirstBonusRoll = 2,
        LeaveHome = 3,
        SecondRoll = 4,
        SecondBonusRoll = 5,
        TapToken = 6,
        ChooseNumber = 7,
        Complete = 8,
    };

    FtueController();
    ~FtueController() override;

    /// The arguments are those of the online match that the player had asked for.
    void startControlTutorial(int players, RoomMode roomMode, GameMode gameMode, std::string_view code);

    /// The one hand, which the views move between them; null when its layout does not load.
    [[nodiscard]] GuideHand* getGuideHand();

    [[nodiscard]] ControlTuteStage getControlTuteStage() const { return stage; }
    /// Hides the hand, which comes back on the new stage's target when the player hesitates.
    void setControlTuteStage(ControlTuteStage newStage);

    void rollDice(int seat);
    void tokenSelected(int token);
    void highlightTokens();
    /// Both take -1 after a normal turn, or else the seat whose time ran out.
    void switchTurn(int timedOutSeat);
    void triggerSwitchTurn(int timedOutSeat);

private:
    void handleLudoDiceRoll(int seat);
    void handleParcheesiDiceRoll(int seat);
    void advance(ControlTuteStage newStage, std::string_view message);
    void deliverRoll(int seat, const msg::Dice& dice);
    void hideHand();
    void onTimeUp();
    void complete();
    void playNow();

    GameConfig savedConfig;
    engine::Ref<GuideHand> guideHand;
    std::string savedCode;
    ControlTuteStage stage = ControlTuteStage::FirstRoll;
    /// The token at which the hand points.
    int handToken = 2;
};

} // namespace tavrun
