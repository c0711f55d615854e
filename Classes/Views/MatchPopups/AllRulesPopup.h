#pragma once

#include "Core/Values/DynamicValue.h"
#include "Views/Kit/PopupLayer.h"
#include "Views/Kit/View.h"
#include "Views/MatchPopups/MatchPopupTypes.h"

#include <string>

namespace tavrun {

class GameConfig;

/// The written rules of the board game that is played, a tab for each rule set. The layout holds a block of tabs for
/// each game and keeps only the running game's; the texts come from the configuration as rich-text markup in each
/// language, and are built once, when the sheet is first opened.
///
/// In the word game no block is kept, and the sheet then shows, fills and switches nothing.
class AllRulesPopup final : public PopupLayer, public NodeCallback {
public:
    static constexpr ViewDeclaration kView{"AllRulesPopup", "all_rules_popup.csb",
                                           "Classes/Views/Popups/AllRulesPopup"};
    using Rules = RulesTab;

    /// The tab that tells the rules of a match.
    [[nodiscard]] static Rules getRuleForConfig(const GameConfig& config);
    /// "tab" followed by the number.
    [[nodiscard]] static std::string getTab(Rules rules);
    /// The text of a tab's entry in the player's language, else in English, else its plain "rules"; the rule phrases
    /// named in it are filled in.
    [[nodiscard]] static std::string getRuleXMLString(const DynamicValueMap& entry);

    [[nodiscard]] static AllRulesPopup* createFromCSB();

    void initChildren() override;
    void initialize(Rules rules) { switchTab(getTab(rules)); }
    /// Shows the tab of that name, and lets every other be chosen.
    void switchTab(std::string_view name);
    static void toggleTabBtnState(engine::Widget* button, bool selected);

    bool onLocateMemberCallback(std::string_view name, engine::Node* node) override;
    void onButtonClicked(engine::Widget* button, CustomButtonEvent event) override;

private:
    void populateContent();
    void showRules(engine::Node& page, const std::string& markup);

    engine::Node* clipContent = nullptr;
    /// Of the game's own block; null when the layout has none for the game.
    engine::Node* tabs = nullptr;
    engine::Node* tabContent = nullptr;
    engine::Node* background = nullptr;
};

using AllRulesPopupReader = ViewReader<AllRulesPopup>;

} // namespace tavrun
