/*
 * Plays the chat and taunt layer over a local match by pressing its buttons and typing in its box.
 * What the player sends is seen in the recorded events, while lines and taunts from the other seat
 * go in through the controller's message handler. A test calls open first, because the helpers
 * read everything through the layer that it sets. What the chat shows is read back from its cards,
 * sorted by their height.
 */
#include "Controllers/PopupController.h"
#include "Engine/Runtime/Stage.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/EditBox.h"
#include "Engine/Widgets/ScrollView.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/GameConfig.h"
#include "Tests/Support/Match/MatchTest.h"
#include "Views/Kit/ViewLists.h"
#include "Views/Match/Layers/TauntLayer.h"

namespace tavrun {
namespace {

using testing::ElementsAre;

/// The panel over a match on this device, the player in seat 0; the board's part, which keeps the chat, is played here.
class TauntPanel : public support::MatchTest {
protected:
    void open(GameMode mode)
    {
        registerViews(boardGameViews());
        start(localMatch(GameType::LUDO, mode, 2));
        layer = TauntLayer::createFromCSB();
        ASSERT_NE(layer, nullptr);
        scene().addChild(layer, 99);
        layer->initChildren();
        runFor(0.1f);
    }

    [[nodiscard]] bool shown(std::string_view path) const { return layer->find(path)->isShown(); }
    [[nodiscard]] engine::EditBox& editBox() const
    {
        return *layer->find<engine::EditBox>("chatNode/mainContainer/chatEditBox");
    }
    [[nodiscard]] std::string meter() const
    {
        return layer->find<engine::Text>("chatNode/mainContainer/lengthMeter")->text();
    }
    [[nodiscard]] bool canSend() const
    {
        return layer->find<engine::Button>("chatNode/mainContainer/sendBtn")->isEnabled();
    }

    /// As the server would send it, in a room of its own.
    void receive(std::string_view type, const DynamicValueMap& payload)
    {
        // A reference into the match's config, so the exchange below really switches the match to
        // online play while the message is handled. The old mode has to be put back before the
        // test goes on, or the local match would continue as an online one. The room id is emptied
        // afterwards, not restored, which suits a match that had none.
        GameMode& mode = game().getGameConfig()->gameMode;
        const GameMode own = std::exchange(mode, GameMode::ONLINE);
        game().roomId = "room7";
        controller().onMessage(0, type, payload);
        mode = own;
        game().roomId.clear();
    }

    /// Whether each card of the chat, from the top, offers to block its sender.
    [[nodiscard]] std::vector<bool> blockButtonsShown() const
    {
        // The height is negated so that an ascending sort puts the highest card first: cards at y
        // 120 and 40 become -120 and -40. The order of the child nodes therefore doesn't matter.
        std::vector<std::pair<float, bool>> cards;
        for (const auto& child : layer->find("chatNode/mainContainer")->children()) {
            // The list is recognised by its type, not by a name; the container's other children
            // are passed over.
            if (auto* list = dynamic_cast<engine::ScrollView*>(child.get())) {
                for (const auto& card : list->container().children()) {
                    cards.emplace_back(-card->position().y, card->find("reportBtn")->isVisible());
                }
            }
        }
        std::ranges::sort(cards);
        std::vector<bool> shown;
        for (const auto& [depth, button] : cards) {
            shown.push_back(button);
        }
        return shown;
    }

    /// The lines that the chat's cards show, from the top.
    [[nodiscard]] std::vector<std::string> linesShown() const
    {
        std::vector<std::pair<float, std::string>> cards;
        for (const auto& child : layer->find("chatNode/mainContainer")->children()) {
            if (auto* list = dynamic_cast<engine::ScrollView*>(child.get())) {
                for (const auto& card : list->container().children()) {
                    cards.emplace_back(-card->position().y, card->find<engine::Text>("message")->text());
                }
            }
        }
        // Pairs sort by depth first, and the text decides only between cards at the same height.
        std::ranges::sort(cards);
        std::vector<std::string> lines;
        for (const auto& [depth, text] : cards) {
            lines.push_back(text);
        }
        return lines;
    }

    // Null until open has run, which the test of the blocked player uses to recognise its first
    // round.
    TauntLayer* layer = nullptr;
};

TEST_F(TauntPanel, ATauntTappedIsSentAsTheServersCopyWouldBeAndTheToggleClosesWhatIsOpen)
{
    open(GameMode::COMPUTER);
    const DynamicValueList& taunts = record(Events::EVENT_NEW_TAUNT);
    EXPECT_FALSE(layer->isViewExpanded());

    press("chatOpenBtn");
    EXPECT_TRUE(shown("chatNode"));
    press("tauntOpenBtn");
    EXPECT_FALSE(layer->isViewExpanded()) << "with the chat open, the taunt toggle closes it";
    press("tauntOpenBtn");
    EXPECT_TRUE(shown("tauntNode"));
    EXPECT_TRUE(shown("tauntOpenBtn/viewClosed"));
    EXPECT_FALSE(shown("tauntOpenBtn/viewOpen"));
    EXPECT_EQ(layer->find<engine::Text>("tauntNode/allTaunts/taunt2/taunt")->text(), "Well played!");

    // Choosing an emoji closes the panel, so the toggle has to be pressed again before a text can
    // be tapped.
    press("emoji3");
    EXPECT_FALSE(layer->isViewExpanded());
    press("tauntOpenBtn");
    press("taunt2");

    // A taunt from the other seat, as the server sends it.
    receive("TA", {{"IN", 2}, {"TY", 1}, {"ID", 5}});
    // TY tells an emoji (0) from a text (1), and ID is the number at the end of the button's name:
    // emoji3 gives 3, taunt2 gives 2. The player's own taunts carry seat 0 and otherwise have the
    // same shape as the one received from seat 2.
    const DynamicValueMap sentEmoji{{"IN", 0}, {"TY", 0}, {"ID", 3}};
    const DynamicValueMap sentText{{"IN", 0}, {"TY", 1}, {"ID", 2}};
    const DynamicValueMap received{{"IN", 2}, {"TY", 1}, {"ID", 5}};
    EXPECT_THAT(taunts, ElementsAre(DynamicValue(sentEmoji), DynamicValue(sentText), DynamicValue(received)));
}

TEST_F(TauntPanel, ALineTypedIsSentAndShownAtTheBottomOfTheChatWithLinesReceived)
{
    open(GameMode::COMPUTER);
    const DynamicValueList& lines = record(Events::EVENT_GAME_MSG);
    // The line below is sent in the name of seat 2, so that seat must be taken first.
    ASSERT_TRUE(runUntil([] { return game().getPlayer(2) != nullptr; })) << "the computer player joins";
    receive("GM", {{"IN", 2}, {"MG", "Ahoy!"}});

    press("chatOpenBtn");
    EXPECT_THAT(linesShown(), ElementsAre("Ahoy!"));
    EXPECT_EQ(meter(), "100/100");
    EXPECT_FALSE(canSend());

    tap(&editBox());
    EXPECT_FALSE(layer->find("chatNode/blockNotice")->isVisible()) << "the notice hides while the player types";
    // The meter counts down from 100, and these ten characters of one byte leave 90.
    editBox().insert("Fair winds");
    EXPECT_EQ(meter(), "90/100");
    EXPECT_TRUE(canSend());
    // This letter takes two bytes in UTF-8, so the meter falls from 90 to 88. One deleteBackward
    // removes both bytes, as the line sent further down shows.
    editBox().insert("é");
    EXPECT_EQ(meter(), "88/100") << "the meter counts bytes";
    editBox().deleteBackward();
    editBox().insert("!");
    editBox().submit();

    EXPECT_FALSE(layer->isViewExpanded()) << "the return key sends like the button";
    EXPECT_EQ(editBox().text(), "");
    // The received line was published on the same event, so it is entry 0 and the typed one is
    // entry 1.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1], DynamicValue(DynamicValueMap{{"IN", 0}, {"MG", "Fair winds!"}}));

    press("chatOpenBtn");
    EXPECT_THAT(linesShown(), ElementsAre("Ahoy!", "Fair winds!"));
    EXPECT_THAT(blockButtonsShown(), ElementsAre(true, false)) << "the player's own line cannot be blocked";
    EXPECT_TRUE(layer->find("chatNode/blockNotice")->isVisible());

    // Sending has emptied the box, so this press must leave the count at two.
    press("sendBtn");
    EXPECT_EQ(lines.size(), 2) << "an empty box sends nothing";
}

TEST_F(TauntPanel, TheOpenChatStandsAboveTheTogglesThatCloseItAndBelowTheHud)
{
    open(GameMode::COMPUTER);
    press("chatOpenBtn");
    const engine::Node& panel = *layer->find("chatNode/background");
    const engine::Node& toggle = *layer->find("chatOpenBtn");
    // The panel's lower edge is held against the toggle's upper edge; touching is allowed,
    // overlapping is not.
    EXPECT_GE(panel.toWorld({0, 0}).y, toggle.toWorld({0, toggle.size().height}).y);
    // The panel ends 70 units below the top of the visible area, and the notice starts at that
    // same height, so the two meet without a gap. On a stage 1000 units high both edges are at
    // 930.
    EXPECT_NEAR(panel.toWorld({0, panel.size().height}).y, engine::stage().visibleSize().height - 70, 0.01);
    EXPECT_NEAR(layer->find("chatNode/blockNotice")->toWorld({0, 0}).y, engine::stage().visibleSize().height - 70,
                0.01);
}

TEST_F(TauntPanel, AChatBlockedPlayerSeesTheNoticeExceptAtAPrivateTable)
{
    // Set once for both rounds, so only the mode can make the difference between them.
    user().setChatUnblockTime(600);
    for (const GameMode mode : {GameMode::COMPUTER, GameMode::PRIVATE_TABLE}) {
        // The second round starts another match, so the first layer and its match have to go
        // before open replaces the pointer.
        if (layer != nullptr) {
            layer->removeFromParent();
            controller().endGame();
            runFor(0.5f);
        }
        open(mode);
        press("chatOpenBtn");
        const bool blocked = mode != GameMode::PRIVATE_TABLE;
        EXPECT_EQ(shown("chatNode/blockedNode"), blocked);
        EXPECT_EQ(shown("chatNode/mainContainer"), !blocked);
    }
}

TEST_F(TauntPanel, OnlyTheHandledButtonsAreWiredSoNoOtherIsSentAsATaunt)
{
    open(GameMode::COMPUTER);
    const DynamicValueList& taunts = record(Events::EVENT_NEW_TAUNT);
    std::vector<std::string> stray;
    // A std::function, because the lambda has to call itself by name to go down the tree.
    const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
        const auto* button = dynamic_cast<const engine::Button*>(&node);
        const std::string& name = node.name();
        const bool handled = name == "tauntOpenBtn" || name == "chatOpenBtn" || name == "sendBtn"
            || name == "chatRulesInfo" || name == "swallow" || name.starts_with("taunt") || name.starts_with("emoji");
        // Names are gathered instead of failing at once, so a failure lists every stray button
        // together. Buttons that take no touch are left out, since they cannot send anything.
        if (button != nullptr && button->isTouchable() && !handled) {
            stray.push_back(name);
        }
        for (const auto& child : node.children()) {
            visit(*child);
        }
    };
    visit(*layer);
    EXPECT_THAT(stray, testing::IsEmpty());
    press("chatOpenBtn");
    // The rules button must open a popup and leave the list of taunts empty.
    press("chatRulesInfo");
    EXPECT_TRUE(taunts.empty());
    EXPECT_TRUE(PopupController::sharedController()->isPopupOpen());
}

} // namespace
} // namespace tavrun
