#pragma once

#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"
#include "Views/MatchPopups/GameEndPopupType.h"

namespace tavrun {

/// The result of a board-game match: up to four ranks or two teams, with what each player has won. The player may share
/// a picture of it; only its own button closes it, and that ends the match.
class GameEndPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"GameEndPopup", "game_end_popup.csb", "Classes/Views/Popups/GameEndPopup",
                                           "glowanim,glowanim2"};
    using PopupType = GameEndPopupType;

    GameEndPopup() { stubborn = true; }

    [[nodiscard]] static GameEndPopup* createFromCSB();

    void initChildren() override;
    /// Those without a rank are shown only with `PopupType::RanksAndOthers`. `home` only changes a caption.
    void initialize(std::string_view message, const MatchStandings& result, PopupType type, bool home);

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;
    void onExit() override;

private:
    void showComplete() override;

    void chooseShareButtons();
    void checkEnabledShareRewardBtn();
    void shareForReward();

    void setNormalResult(const DynamicValueIntKeyMap& ranks, const DynamicValueList& others);
    void setTagTeamResult(const DynamicValueIntKeyMap& ranks);
    void fitPanel(int places);
    static void updateValueInRankNode(engine::Node* row, const DynamicValue& player, bool showRank);
    static void updateValueInTeamRankNode(engine::Node* team, int slot, const DynamicValue& player);

    engine::Node* panel = nullptr;
    engine::Node* standings = nullptr;
    engine::Node* clipContent = nullptr;
    engine::Node* tagTeamResult = nullptr;
    engine::Node* normalResult = nullptr;
    engine::Node* content = nullptr;
    engine::Text* gameEndMessage = nullptr;
    engine::Button* shareBtn = nullptr;
    engine::Text* homeBtnName = nullptr;
    engine::Button* rewardShareBtn = nullptr;
    engine::Ref<engine::Timeline> timeline;
};

using GameEndPopupReader = ViewReader<GameEndPopup>;

} // namespace tavrun
