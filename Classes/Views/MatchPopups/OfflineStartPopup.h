#pragma once

#include "Engine/Widgets/TextField.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"
#include "Views/MatchPopups/SetUpScreen.h"

#include <array>
#include <string>

namespace tavrun {

class GameConfig;

/// The set-up of a pass-and-play match on this device: how many play, each one's name and colour, the rules, and with
/// four players whether they play as two teams. Names, and the row whose colour was chosen last, outlast the popup's
/// openings; everything else starts afresh at each.
class OfflineStartPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"OfflineStartPopup", "offline_start_popup.csb",
                                           "Classes/Views/Popups/OfflineStartPopup"};
    static constexpr int kRows = 4;

    [[nodiscard]] static OfflineStartPopup* createFromCSB() { return loadView<OfflineStartPopup>(); }

    void initChildren() override;
    void initialize();
    void show() override;
    void hide() override { hideComplete(); }

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

    /// The match that Play starts: seats by colour, each with the name of its row, partners opposite each other.
    [[nodiscard]] GameConfig matchConfig() const;
    /// The row's name; an emptied one reads as the row's default.
    [[nodiscard]] std::string getPlayerNameByIndex(int row) const;
    [[nodiscard]] int getPlayerCount() const { return playerCount; }
    [[nodiscard]] bool isTagTeamChecked() const;

private:
    void selectPlayerCount(int count);
    void showActivePlayers(int count);
    void setPlayerNode(engine::Node* row, bool active) const;
    /// The row takes the colour, and the other playing rows follow it round the board.
    void pivotColors(int colour, int row);
    void setColorToToken(int row, int colour) const;
    void toggleColorTooltip(engine::Widget* button, bool show);
    void togglePopupPosition(bool up);
    void toggleTagTeamCheckBox(bool checked) const;
    void onTextFieldEvent(engine::TextField* sender, engine::TextField::Event event);
    [[nodiscard]] engine::Node* rowNode(int row) const;
    /// The seat of each playing row, by the last chosen colour.
    [[nodiscard]] std::array<int, kRows> seatsOfRows() const;

    engine::Node* background = nullptr;
    engine::Node* topMenu = nullptr;
    engine::Node* playerCountCheckBoxes = nullptr;
    engine::Node* teamEditContainer = nullptr;
    engine::Node* tooltipNode = nullptr;
    engine::Node* colorSelectorTooltip = nullptr;
    engine::Node* tagTeamCheckbox = nullptr;
    engine::Node* middleNode = nullptr;
    engine::Node* ludoVariants = nullptr;
    engine::Node* parcheesiVariants = nullptr;

    int playerCount = 2;
    int pivotRow = 0;
    int pivotColour = 0;
    std::array<std::string, kRows> names;
    int selectedVariant = 0;
    int editingRow = -1;
    VariantButtons variants;
};

using OfflineStartPopupReader = ViewReader<OfflineStartPopup>;

} // namespace tavrun
