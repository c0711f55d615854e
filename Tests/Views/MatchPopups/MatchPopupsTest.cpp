/*
 * Covers the popups around a match: the rules sheet with its tabs, the banner that slides in, and
 * the chat rules. Most tests choose the app first, open a popup through the controller, let its
 * animations run and then read the scene nodes. The rules sheet keeps the block of the app in
 * play, fills each page from the configuration and opens on the tab that suits the room. Popups
 * are cached between openings, so some tests open one twice to see that nothing of the first
 * showing is left.
 */
#include "Core/Config/Deployment.h"
#include "Core/Config/GameConstant.h"
#include "Core/Language/Application.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Scene/ColorLayer.h"
#include "Engine/Widgets/RichText.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/GameConfig.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Kit/ViewUtils.h"
#include "Views/MatchPopups/AllRulesPopup.h"
#include "Views/MatchPopups/ChatRulesPopup.h"
#include "Views/MatchPopups/GenericMessagePopup.h"

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// The popups in the app of a board game, or of the word game. The deployment goes with the other singletons.
class MatchPopups : public ViewTest {
protected:
    // An empty value turns the board game off, but the app type still falls back to Ludo. The flag
    // alone must therefore decide whether a block is kept.
    static void playing(std::optional<int> app)
    {
        deployment().boardGame = app.has_value();
        deployment().appGameType = app.value_or(GameConstant::kLudoApp);
    }

    [[nodiscard]] static AllRulesPopup& sheet() { return *popups().cached<AllRulesPopup>(); }

    /// The markup on a tab's page, "" when it has none.
    [[nodiscard]] static std::string rulesOn(std::string_view tab)
    {
        // A missing page and an empty one both give "", so that result says nothing about which of
        // them it was. The cast below throws if the first child is something other than rich text.
        const auto* view = sheet().find<engine::ScrollView>(std::string(tab) + "Content/rules");
        if (view == nullptr || view->container().children().empty()) {
            return "";
        }
        return dynamic_cast<const engine::RichText&>(*view->container().children().front()).markup();
    }

    /// Whether each tab's page shows, and whether its button can be pressed.
    [[nodiscard]] static std::vector<std::string> tabStates()
    {
        // One string per tab, in the order of the children, for example "tab2 shown pressed grey"
        // for the open one and plain "tab1" for another. "pressed" stands for a disabled button. A
        // tab that the app does not have is missing from the list, so the comparisons also check
        // which tabs exist.
        std::vector<std::string> states;
        for (const auto& tab : sheet().find("tabs")->children()) {
            const bool shown = sheet().find(tab->name() + "Content")->isVisible();
            const auto& button = dynamic_cast<const engine::Widget&>(*tab);
            const bool grey = tab->child("base")->color() == engine::Color{218, 218, 218};
            states.push_back(tab->name() + (shown ? " shown" : "") + (button.isEnabled() ? "" : " pressed")
                             + (grey ? " grey" : ""));
        }
        return states;
    }
};

TEST_F(MatchPopups, TheRulesSheetKeepsTheBlockOfTheGameAndOpensOnTheTabOfTheMatch)
{
    playing(GameConstant::kLudoApp);
    GameConfig killer;
    killer.roomType = RoomType::KRAZZY_CLUB;
    // The tab is worked out from the configuration as a match would do it: this room leads to the
    // first variant, which is tab2 on the Ludo sheet.
    popups().openAllRulesPopup(AllRulesPopup::getRuleForConfig(killer));
    settle();
    EXPECT_EQ(sheet().find("parcheesi"), nullptr);
    EXPECT_THAT(tabStates(), ElementsAre("tab1", "tab2 shown pressed grey", "tab3", "tab4"));
    // Pages behind the closed tabs are filled too, so switching tabs only has to change what is
    // visible.
    EXPECT_THAT(rulesOn("tab1"), HasSubstr("<b>Leaving home</b>"));
    EXPECT_THAT(rulesOn("tab3"), HasSubstr("Quick start"));
    EXPECT_FALSE(popups().getSpinnerLayer()->isVisible());

    press("tab3");
    EXPECT_THAT(tabStates(), ElementsAre("tab1", "tab2", "tab3 shown pressed grey", "tab4"));
    // The second press meets a button that is already disabled, and must not hide the page or free
    // the button.
    press("tab3");
    EXPECT_THAT(tabStates(), ElementsAre("tab1", "tab2", "tab3 shown pressed grey", "tab4"))
        << "the open tab is pressed";
}

TEST_F(MatchPopups, TheSheetAndItsRibbonStayOnATabletScreen)
{
    // A frame of 900 by 1200 is wide for its height, which leaves less vertical room for the sheet
    // than a tall phone screen.
    engine::stage().setFrameSize({900, 1200});
    popups().openAllRulesPopup(RulesTab::Classic);
    settle();
    const engine::Node& title = *sheet().find("title");
    const engine::Node& ribbon = *title.parent();
    // The local point at the node's full height is its upper edge, as y grows upwards. The
    // ribbon's top must not pass the top of the visible area, and the panel's lower edge, checked
    // below, must not fall under 0.
    EXPECT_LE(ribbon.toWorld({0, ribbon.size().height}).y, engine::stage().visibleSize().height);
    const engine::Node& panel = *sheet().find("focusWidget");
    EXPECT_GE(panel.toWorld({0, 0}).y, 0);
}

TEST_F(MatchPopups, TheParcheesiSheetFillsInTheSharedRulePhrasesInThePlayersLanguage)
{
    playing(GameConstant::kParcheesiApp);
    // The language is chosen before the sheet opens, because the pages are read as they stand
    // after that opening.
    Application::setCurrentLanguage(LanguageType::French);
    popups().openAllRulesPopup(RulesTab::Teams);
    settle();
    EXPECT_EQ(sheet().find("ludo"), nullptr);
    // This sheet has no tab3, yet the teams page keeps the name tab4. Tabs are found by name and
    // not by their position in the row.
    EXPECT_THAT(tabStates(), ElementsAre("tab1", "tab2", "tab4 shown pressed grey"));
    const std::string classic = rulesOn("tab1");
    EXPECT_THAT(classic, HasSubstr("<b>Sortir de la maison</b><br/>Un cinq fait sortir un pion"));
    // No shared phrase may be left as its key; a key without a translation would be visible to the
    // player here.
    EXPECT_THAT(classic, Not(HasSubstr("PARCHIS_RULE")));
    EXPECT_THAT(rulesOn("tab2"), HasSubstr("Troisième double"));
}

TEST_F(MatchPopups, ARuleEntryChoosesItsLanguageThenEnglishThenItsPlainText)
{
    Application::setCurrentLanguage(LanguageType::French);
    // French is tried first, then English, then the entry without a language, and an entry with
    // none of them gives an empty text. The last row repeats a key to make sure that every
    // occurrence is replaced, not just the first.
    const struct {
        DynamicValueMap entry;
        std::string text;
    } cases[] = {
        {{{"rules_fr", "Règles"}, {"rules_en", "Rules"}, {"rules", "plain"}}, "Règles"},
        {{{"rules_en", "Rules"}, {"rules", "plain"}}, "Rules"},
        {{{"rules", "plain"}}, "plain"},
        {{{"tab", 1}}, ""},
        {{{"rules", "PARCHIS_RULE_NEST / PARCHIS_RULE_NEST"}},
         ViewUtils::getLocalizedString("PARCHIS_RULE_NEST") + " / "
             + ViewUtils::getLocalizedString("PARCHIS_RULE_NEST")},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(AllRulesPopup::getRuleXMLString(each.entry), each.text);
    }
}

TEST_F(MatchPopups, EachRoomFindsItsTabOfTheRules)
{
    // The same room can lead to different tabs. A classic team match opens the classic rules in
    // Ludo but the team rules in Parcheesi, and in Ludo the killers' room depends on the mode.
    // App, room and mode must all be considered together.
    const struct {
        int app;
        RoomType room;
        RoomMode mode;
        RulesTab tab;
    } cases[] = {
        {GameConstant::kLudoApp, RoomType::CLASSIC, RoomMode::TEAM, RulesTab::Classic},
        {GameConstant::kLudoApp, RoomType::KILLERS_CLUB, RoomMode::TEAM, RulesTab::Teams},
        {GameConstant::kLudoApp, RoomType::KILLERS_CLUB, RoomMode::NORMAL, RulesTab::Classic},
        {GameConstant::kLudoApp, RoomType::KRAZZY_CLUB, RoomMode::TEAM, RulesTab::FirstVariant},
        {GameConstant::kLudoApp, RoomType::FAST_FAST_FASTER, RoomMode::NORMAL, RulesTab::SecondVariant},
        {GameConstant::kParcheesiApp, RoomType::CUSTOM, RoomMode::TEAM, RulesTab::FirstVariant},
        {GameConstant::kParcheesiApp, RoomType::CLASSIC, RoomMode::TEAM, RulesTab::Teams},
        {GameConstant::kParcheesiApp, RoomType::FAST_FAST_FASTER, RoomMode::NORMAL, RulesTab::Classic},
    };
    for (const auto& each : cases) {
        // The app is set anew for each row, since the answer depends on the deployment as well as
        // on the configuration.
        playing(each.app);
        GameConfig config;
        config.roomType = each.room;
        config.roomMode = each.mode;
        EXPECT_EQ(AllRulesPopup::getRuleForConfig(config), each.tab) << static_cast<int>(each.room);
    }
}

TEST_F(MatchPopups, WithoutTheGamesBlockTheSheetTintsFillsAndSwitchesNothing)
{
    // Without a board game neither block stays on the sheet, so there are no tabs to switch and no
    // pages to fill. Opening on a variant must cope with that, and the close button has to go on
    // working.
    playing(std::nullopt);
    popups().openAllRulesPopup(RulesTab::SecondVariant);
    settle();
    EXPECT_EQ(sheet().find("ludo"), nullptr);
    EXPECT_EQ(sheet().find("parcheesi"), nullptr);
    press("closePopupBtn");
    settle();
    EXPECT_FALSE(popups().isPopupOpen());
}

TEST_F(MatchPopups, AnEntryWithoutATabOrWhosePageIsMissingIsLeftOut)
{
    playing(GameConstant::kParcheesiApp);
    // Each entry tries one irregularity: no tab at all, a tab whose page this sheet lacks, a tab
    // number written as text, and a tab without rules. Only the third puts text on a page. The
    // override comes before the opening, so that the sheet is filled from it.
    overrideResource("appConfig.json", R"({"version": 1, "parcheesi_rules": {
        "untabbed": {"rules": "lost"},
        "third": {"tab": "3", "rules": "no such page"},
        "second": {"tab": "2", "rules": "Spanish, by a text tab"},
        "teams": {"tab": 4}
    }})");
    popups().openAllRulesPopup(RulesTab::Classic);
    settle();
    EXPECT_EQ(rulesOn("tab1"), "") << "the page keeps what the layout holds";
    EXPECT_EQ(rulesOn("tab2"), "Spanish, by a text tab");
    EXPECT_EQ(rulesOn("tab4"), "");
    EXPECT_THAT(tabStates(), ElementsAre("tab1 shown pressed grey", "tab2", "tab4"));
}

TEST_F(MatchPopups, ALongRuleTextScrollsFromItsTop)
{
    playing(GameConstant::kLudoApp);
    std::string longText;
    // Sixty lines are meant to overflow the page; the assertion on the heights further down stops
    // the test if they ever fit, as the positions would then prove nothing.
    for (int line = 0; line < 60; ++line) {
        longText += "A rule of the sea.<br/>";
    }
    overrideResource("appConfig.json",
                     R"({"version": 1, "ludo_rules": {"a": {"tab": 1, "rules": ")" + longText + R"("}}})");
    popups().openAllRulesPopup(RulesTab::Classic);
    settle();
    const auto& view = *sheet().find<engine::ScrollView>("tab1Content/rules");
    const auto& text = dynamic_cast<engine::RichText&>(*view.container().children().front());
    ASSERT_GT(view.innerSize().height, view.size().height);
    EXPECT_FLOAT_EQ(view.innerSize().height, const_cast<engine::RichText&>(text).contentSize().height);
    // The text hangs from the top of the inner area, so its y equals the inner height. To show
    // that top, the container is moved down by the difference: with a view of 400 and a text of
    // 1000 its y would be 400 - 1000 = -600. A container at 0 would show the end of the text
    // instead.
    EXPECT_FLOAT_EQ(text.position().y, view.innerSize().height);
    EXPECT_FLOAT_EQ(view.container().position().y, view.size().height - view.innerSize().height) << "at its top";
}

TEST_F(MatchPopups, TheBannerWritesIntoTheBannerOfItsPlaceAndPlaysItsEntrance)
{
    playing(GameConstant::kLudoApp);
    popups().openGenericMesssagePopup(BannerPlace::Top, "PLAYER_TO_BOT_MSG");
    // Half a second is enough for the entrance to finish, so the positions below are those at rest
    // and not those of the start outside the screen.
    runFor(0.5f);
    const auto& banner = *popups().cached<GenericMessagePopup>();
    EXPECT_THAT(banner.find<engine::Text>("topNode/wrapper/message")->text(), HasSubstr("computer plays for you"));
    EXPECT_TRUE(banner.find("topNode/wrapper")->isShown());
    EXPECT_LT(banner.find("topNode/wrapper")->worldPosition().y, 450) << "slid in from above";

    // The second banner opens while the first has not been closed. It uses the same cached popup,
    // so the reference taken above stays good, and a single press on the close button must leave
    // no popup open.
    popups().openGenericMesssagePopup(BannerPlace::Bottom, "BOT_TO_PLAYER_MSG");
    runFor(0.5f);
    EXPECT_THAT(banner.find<engine::Text>("bottomNode/wrapper/message")->text(), HasSubstr("back in control"));
    EXPECT_GT(banner.find("bottomNode/wrapper")->worldPosition().y, 0) << "slid in from below";
    press("bottomNode/wrapper/closeBtn");
    settle();
    EXPECT_FALSE(popups().isPopupOpen());
}

TEST_F(MatchPopups, TheChatRulesCloseInAFifthOfASecondAndOpenAgainWhole)
{
    playing(GameConstant::kLudoApp);
    popups().openChatRulesPopup();
    press("closePopupBtn");
    // The two waits lie on either side of a fifth of a second: after 0.1 the popup is still there,
    // and after 0.25 in all it is gone.
    runFor(0.1f);
    const auto& rules = *popups().cached<ChatRulesPopup>();
    EXPECT_TRUE(rules.isVisible());
    runFor(0.15f);
    EXPECT_FALSE(rules.isVisible());
    popups().openChatRulesPopup();
    settle();
    // The cached popup may still have the opacity at which it faded out. Opening it again has to
    // restore 255, or it would be open but not to be seen.
    EXPECT_EQ(rules.opacity(), 255);
    EXPECT_TRUE(rules.isShown());
}

} // namespace
} // namespace tavrun
