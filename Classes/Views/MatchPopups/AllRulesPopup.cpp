/*
 * Prepares the rules sheet in two stages. initChildren() throws out the blocks of other games,
 * remembers the running game's tabs and pages, and writes the configured texts into the pages.
 * After that initialize() or a tap goes through switchTab(), which only changes what is visible,
 * tinted and enabled. Tabs, pages and configuration entries are joined by name alone: the button
 * "tab2", the page "tab2Content" and an entry whose "tab" is 2 belong together.
 */
#include "Views/MatchPopups/AllRulesPopup.h"

#include "Controllers/PopupController.h"
#include "Core/Config/ConfigController.h"
#include "Core/Config/GameConstant.h"
#include "Core/Globals.h"
#include "Engine/Widgets/RichText.h"
#include "Engine/Widgets/ScrollView.h"
#include "Models/Match/GameConfig.h"
#include "Views/Kit/NamedChild.h"
#include "Views/Kit/ViewUtils.h"

#include <array>

namespace tavrun {
namespace {

using engine::Node;

const NamedChild kMainContainer{AllRulesPopup::kView, "", "focusWidget/mainContainer"};
// The path is written for one tab of one game, but toggleTabBtnState() looks the child up below
// whichever button it is given.
const NamedChild kTabBase{AllRulesPopup::kView, "focusWidget/mainContainer/ludo/tabs/tab1", "base"};

constexpr std::array kBlocks{"parcheesi", "ludo"};
constexpr engine::Color kSelectedTab{218, 218, 218};
constexpr engine::Color kUnselectedTab{240, 240, 240};
constexpr engine::Color kBackgroundTint{218, 218, 218};
constexpr float kTextWidth = 180;
/// What a rule text is set in unless its markup says otherwise: the sheet's ink on its parchment.
const engine::TextStyle kRuleStyle{.font = "fonts/bold.ttf", .size = 10, .color = {74, 36, 16}};
constexpr auto kBusyText = "One sec...";

/// The shared phrases that a rule text may name; each stands for its localised text.
constexpr std::array kRulePhrases{
    "PARCHIS_RULE_NEST",        "PARCHIS_RULE_DOUBLE_ROLL1", "PARCHIS_RULE_DOUBLE_ROLL2",
    "PARCHIS_RULE_SAFE_SPACE1", "PARCHIS_RULE_SAFE_SPACE2",  "PARCHIS_RULE_BLOCK",
    "PARCHIS_RULE_REWARD_1",    "PARCHIS_RULE_REWARD_2",     "PARCHIS_RULE_WIN_GAME",
};

/// The configuration's entry for the game: a map of tabs under free keys.
const DynamicValue& ruleEntries()
{
    return ConfigController::sharedController()->getValueForKeyInConfig(GameConstant::getGamePrefix() + "_rules",
                                                                        "appConfig");
}

/// A tab's number may be written as a number or as text.
std::string tabNumberOf(const DynamicValue& tab)
{
    return tab.isString() ? tab.asString() : std::to_string(tab.asInt());
}

} // namespace

// The room types named here outrank team play: a CUSTOM team room outside the Ludo app gets
// FirstVariant, and so does a KRAZZY_CLUB team room in it. Only the remaining room types come down
// to the choice between Teams and Classic.
AllRulesPopup::Rules AllRulesPopup::getRuleForConfig(const GameConfig& config)
{
    const bool team = config.roomMode == RoomMode::TEAM;
    if (GameConstant::isAppLudo()) {
        switch (config.roomType) {
        case RoomType::CLASSIC:
            return Rules::Classic;
        case RoomType::KRAZZY_CLUB:
            return Rules::FirstVariant;
        case RoomType::FAST_FAST_FASTER:
            return Rules::SecondVariant;
        default:
            break;
        }
    } else if (config.roomType == RoomType::CUSTOM) {
        return Rules::FirstVariant;
    }
    return team ? Rules::Teams : Rules::Classic;
}

// Rests on the numeric values of RulesTab, which must agree with the numbers in the layout's tab
// names.
std::string AllRulesPopup::getTab(Rules rules)
{
    return "tab" + std::to_string(static_cast<int>(rules));
}

AllRulesPopup* AllRulesPopup::createFromCSB()
{
    return loadView<AllRulesPopup>();
}

bool AllRulesPopup::onLocateMemberCallback(std::string_view name, Node* node)
{
    const MemberBinding offered{kView, name, node};
    return offered.bind("clipContent", clipContent);
}

void AllRulesPopup::initChildren()
{
    // Centred, and shrunk where the screen is shorter than the sheet and its ribbon.
    PopupLayer::initChildren();
    Node* blocks = kMainContainer.in(this);
    const std::string game = GameConstant::getGamePrefix();
    for (const char* name : kBlocks) {
        Node* block = blocks != nullptr ? blocks->child(name) : nullptr;
        if (block == nullptr) {
            continue;
        }
        if (name != game) {
            block->removeFromParent();
            continue;
        }
        tabs = block->child("tabs");
        tabContent = block->child("tabContent");
        background = block->child("background");
        if (auto* teamView =
                tabContent != nullptr ? tabContent->find<engine::ScrollView>("tab4Content/contentView") : nullptr) {
            teamView->setScrollBarEnabled(false);
        }
    }
    if (background != nullptr) {
        background->setColor(kBackgroundTint);
    }
    // Without the game's block there is nothing to fill.
    if (tabContent != nullptr) {
        populateContent();
    }
}

// The keys of the map play no part. An entry's "tab" chooses its page, and 2 and "2" both lead to
// "tab2Content".
void AllRulesPopup::populateContent()
{
    const DynamicValue& entries = ruleEntries();
    if (!entries.isMap()) {
        return;
    }
    for (const auto& [key, entry] : entries.asValueMap()) {
        // An entry that names no tab, or a tab that the layout lacks, is left out.
        if (!entry.isMap() || entry["tab"].isNull()) {
            continue;
        }
        if (Node* page = tabContent->child("tab" + tabNumberOf(entry["tab"]) + "Content")) {
            showRules(*page, getRuleXMLString(entry.asValueMap()));
        }
    }
}

void AllRulesPopup::showRules(Node& page, const std::string& markup)
{
    auto* view = page.child<engine::ScrollView>("rules");
    if (view == nullptr) {
        return;
    }
    auto* text = engine::create<engine::RichText>();
    text->setStyle(kRuleStyle);
    text->setMarkup(markup);
    text->setAnchor({0, 1});
    // Only the width is fixed. The height is given as zero and read back below from contentSize(),
    // once the markup has been laid out.
    text->setSize({kTextWidth, 0});
    view->container().addChild(text);
    const float viewHeight = view->innerSize().height;
    text->setPosition({0, viewHeight});
    view->setScrollBarEnabled(false);

    // With its anchor at the top left, the text hangs from its y. In a view 200 high, a text of
    // 350 makes the inner height 350, moves its own top to 350 and is then scrolled to its first
    // line. A text of 120 stays hung from 200, and the inner size is left alone.
    const float height = text->contentSize().height;
    if (height > viewHeight) {
        view->setInnerSize({view->innerSize().width, height});
        text->setY(height);
        view->jumpToTop();
    }
}

// The first key that is present wins, even if its text is empty. For a language initial of "de"
// the order is "rules_de", "rules_en", "rules". With none of them the result is empty, and the
// page gets an empty text.
std::string AllRulesPopup::getRuleXMLString(const DynamicValueMap& entry)
{
    const std::string own = "rules_" + ViewUtils::getLanguageIntial();
    std::string key;
    for (const std::string& candidate : {own, std::string("rules_en"), std::string("rules")}) {
        if (entry.contains(candidate)) {
            key = candidate;
            break;
        }
    }
    if (key.empty()) {
        return "";
    }
    Globals::Tokens phrases;
    for (const char* phrase : kRulePhrases) {
        phrases[phrase] = ViewUtils::getLocalizedString(phrase);
    }
    return Globals::replaceTokens(entry[key].asString(), phrases);
}

// A name that no tab bears hides the pages of all tabs and leaves every tab button enabled, since
// none counts as selected.
void AllRulesPopup::switchTab(std::string_view name)
{
    if (tabs == nullptr || tabContent == nullptr) {
        return;
    }
    // A copy that holds references, so the loop stays valid and its nodes alive even if the child
    // list changes meanwhile.
    const std::vector<engine::Ref<Node>> buttons = tabs->children();
    for (const engine::Ref<Node>& each : buttons) {
        const bool selected = each->name() == name;
        if (Node* page = tabContent->child(each->name() + "Content")) {
            page->setVisible(selected);
        }
        toggleTabBtnState(dynamic_cast<engine::Widget*>(each.get()), selected);
    }
}

// The chosen tab is disabled, so it cannot be tapped again until another is chosen. Children of
// the tab row that are not widgets arrive here as null and are passed over.
void AllRulesPopup::toggleTabBtnState(engine::Widget* button, bool selected)
{
    if (button == nullptr) {
        return;
    }
    if (Node* base = kTabBase.in(button)) {
        base->setColor(selected ? kSelectedTab : kUnselectedTab);
    }
    button->setEnabled(!selected);
}

void AllRulesPopup::onButtonClicked(engine::Widget* button, CustomButtonEvent /*event*/)
{
    if (button->name() == "closePopupBtn") {
        close();
        return;
    }
    PopupController& popups = *PopupController::sharedController();
    popups.showSpinnerLayer(kBusyText);
    switchTab(button->name());
    // Reached even when switchTab() gives up early for want of tabs, so the spinner is not left
    // standing.
    popups.hideSpinnerLayer();
}

} // namespace tavrun
