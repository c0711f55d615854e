/*
 * Plays online matches on the real board views and checks the seats from the outside: taps go in
 * through widgets, server messages through say(), and the results are read from the widget tree,
 * the user's account and the messages the game sent. The undo tests share rollWith(), which has to
 * run first because it joins the match, rolls and leaves the offer open; each test then takes
 * another way out of that offer. The seat tests build their own rooms and check where panels and
 * names end up as people join, leave and change seats.
 */
#include "Controllers/SceneController.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Tests/Match/OnlineMatchTest.h"
#include "Views/Kit/ViewLists.h"
#include "Views/Match/GameBoard.h"
#include "Views/Match/Seat/PlayerComponent.h"
#include "Views/Popups/ShopPopup.h"

#include <map>
#include <set>

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// An online match on the real board: the player taps the own dice, rolls a 3 with undos left, and is offered the undo
/// on the seat panel.
class SeatUndo : public OnlineMatchTest {
protected:
    // The real views are needed because own() casts the current page to GameBoard and the tests
    // look widgets up by their layout names.
    SeatUndo() { registerViews(boardGameViews()); }

    // Finds the panel anew on each call, so no pointer is kept from one page to the next. It
    // throws because a function that returns a reference cannot use ASSERT_*; the exception fails
    // the test instead of letting it go on with a null panel.
    static PlayerComponent& own()
    {
        auto* page = dynamic_cast<GameBoard*>(SceneController::sharedController()->getCurrentPage());
        auto* panel = page != nullptr ? dynamic_cast<PlayerComponent*>(page->seatPanel(0)) : nullptr;
        if (panel == nullptr) {
            throw std::logic_error("the own seat has no panel");
        }
        return *panel;
    }

    // The button stays on the panel outside an offer too, so its tag has to tell the states apart:
    // 1 while the undo can be taken, something else once it is bought or has run out.
    [[nodiscard]] static bool isOfferOpen() { return own().getUndoButton()->tag() == 1; }
    /// The potion beside the HUD's gem count.
    [[nodiscard]] static engine::Widget& potion()
    {
        auto* button = SceneController::sharedController()->getCurrentPage()->find<engine::Widget>("usePotionBtn");
        if (button == nullptr) {
            throw std::logic_error("the HUD has no potion");
        }
        return *button;
    }
    [[nodiscard]] static std::string potionCount() { return potion().find<engine::Text>("countSpell")->text(); }
    [[nodiscard]] static engine::Node& confirmation() { return *own().find("activeMode/undoConfirm"); }

    // Brings the match to the moment every undo test starts from. With askedBefore the undo is
    // bought on the first tap; without it the same tap opens the confirmation.
    void rollWith(int potions, bool askedBefore)
    {
        user().setGamesPlayed(1);
        user().setPotions(potions);
        if (askedBefore) {
            UserLocalStorage::getInstance()->increaseUndoFTUECount();
        }
        // The own token 0 starts on square 2 and the first roll is a 3. A roll that stands
        // therefore ends on 2 + 3 = 5, and one that is undone and answered with a 4 ends on 2 + 4
        // = 6.
        join(onlineMatch(), R"({"RL":[3,5],"PL":{"0":{"TKS":{"0":{"GI":2}}}}})");
        // The dice must be both shown and enabled before the tap, or the tap would not roll.
        ASSERT_TRUE(runUntil([] {
            const engine::Widget* dice = own().getDiceButton();
            return dice != nullptr && dice->isShown() && dice->isEnabled();
        }));
        tap(own().getDiceButton());
        // Long enough for the offer to open and short enough for it to be open still: 2.1 seconds
        // later it has closed by itself.
        runFor(0.7f);
        // Nothing goes to the server while the offer is open. The move is sent only when the roll
        // stands, as PR in the tests that decline.
        EXPECT_EQ(takeHeard(), "");
        ASSERT_TRUE(isOfferOpen());
    }

    // A reference to the list that the recorder keeps filling, so it shows events fired after this
    // line. It is bound during construction, before a test can tap anything.
    const DynamicValueList& answers = record(Events::EVENT_UNDO_PRESSED);
};

TEST_F(SeatUndo, ABoughtUndoIsPaidRolledAgainAndStands)
{
    rollWith(10, true);
    tap(own().getUndoButton());
    ASSERT_EQ(answers.size(), 1U);
    // A payload without UN is a purchase. UN 1 stands in the event when the question opens, and UN
    // 2 when it is declined.
    EXPECT_EQ(answers[0], DynamicValue(json(R"({"IN":0})")));
    EXPECT_EQ(user().getPotions(), 10 - 2);
    EXPECT_FALSE(isOfferOpen());

    // The undo's flourish ends in a new roll, which waits for the server's die.
    runFor(1.5f);
    // The undo has to reach the server before the request for a new roll, and the die is not
    // rolled locally: the token waits for the GDR answer below.
    EXPECT_EQ(takeHeard(), "UDR#3 GDR#4");
    say("GDR", R"({"IN":0,"RL":[4]})");
    runFor(2);
    // 2 + 4, counted from the square before the undone roll; 9 would mean that the first roll had
    // been kept as well.
    EXPECT_EQ(squareOf(0, 0), 6);
    EXPECT_EQ(answers.size(), 1U);
}

TEST_F(SeatUndo, TheFirstUndoAsksAndADeclineCostsNothing)
{
    rollWith(10, false);
    tap(own().getUndoButton());
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0], DynamicValue(json(R"({"IN":0,"UN":1})")));
    // Asking alone costs nothing yet: the potions are compared only after the decline, and are
    // still 10.
    EXPECT_TRUE(confirmation().isVisible());

    tap(confirmation().find("noUndoBtn"));
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers[1], DynamicValue(json(R"({"IN":0,"UN":2})")));
    EXPECT_FALSE(confirmation().isVisible());
    EXPECT_EQ(user().getPotions(), 10);
    // The declined offer lets the first roll stand, so the held back move is sent now and the
    // token ends on 2 + 3 = 5.
    runFor(2);
    EXPECT_EQ(takeHeard(), "PR#3");
    EXPECT_EQ(squareOf(0, 0), 5);
}

TEST_F(SeatUndo, TooFewGemsOpenTheStoreAndBuyNothing)
{
    // One potion is below the price of 2, so the tap fires no undo event and takes nothing; the
    // shop comes up instead.
    rollWith(1, true);
    tap(own().getUndoButton());
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_EQ(user().getPotions(), 1);
    runFor(0.5f);
    EXPECT_TRUE(popups().isTopPopup(popups().cached<ShopPopup>()));
}

TEST_F(SeatUndo, TheHudsPotionBuysTheOfferedUndoAndCoolsDown)
{
    rollWith(10, true);
    EXPECT_EQ(potionCount(), "10");
    EXPECT_TRUE(potion().hasActions()) << "it pulses while the undo is on offer";
    tap(&potion());
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0], DynamicValue(json(R"({"IN":0})")));
    EXPECT_EQ(user().getPotions(), 10 - 2);
    EXPECT_EQ(potionCount(), "8");
    EXPECT_FALSE(isOfferOpen());
    EXPECT_FALSE(potion().hasActions());
    // The cooldown outlasts the purchase and the new roll request: the potion is still disabled
    // here and enabled again 1.5 + 1.6 = 3.1 seconds later.
    EXPECT_FALSE(potion().isEnabled()) << "cooling down";

    runFor(1.5f);
    EXPECT_EQ(takeHeard(), "UDR#3 GDR#4");
    runFor(1.6f);
    EXPECT_TRUE(potion().isEnabled());
}

TEST_F(SeatUndo, TheHudsPotionAsksFirstTooAndADeclineCostsNothing)
{
    rollWith(10, false);
    tap(&potion());
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_EQ(answers[0], DynamicValue(json(R"({"IN":0,"UN":1})")));
    EXPECT_TRUE(confirmation().isVisible());
    EXPECT_FALSE(potion().hasActions()) << "the question is on screen";

    tap(confirmation().find("noUndoBtn"));
    ASSERT_EQ(answers.size(), 2U);
    EXPECT_EQ(answers[1], DynamicValue(json(R"({"IN":0,"UN":2})")));
    EXPECT_EQ(user().getPotions(), 10);
    EXPECT_EQ(potionCount(), "10");
    runFor(2);
    EXPECT_EQ(takeHeard(), "PR#3");
    EXPECT_EQ(squareOf(0, 0), 5);
}

TEST_F(SeatUndo, WithoutGemsThePotionDoesNothing)
{
    // The HUD's potion differs from the seat's button here: with nothing to spend it neither opens
    // the shop nor starts its cooldown, so it stays enabled after the tap.
    rollWith(0, true);
    EXPECT_FALSE(potion().hasActions()) << "nothing to draw the eye to";
    tap(&potion());
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_TRUE(potion().isEnabled());
    // The same half second in which the shop appears in the test with too few gems, so its absence
    // here is not just a matter of looking too early.
    runFor(0.5f);
    EXPECT_FALSE(popups().isTopPopup(popups().cached<ShopPopup>()));
}

TEST_F(SeatUndo, OutsideAnOfferTheButtonOnlyExplains)
{
    rollWith(10, true);
    runFor(2.1f);
    EXPECT_FALSE(isOfferOpen()) << "the offer closes by itself";
    const engine::Node& explanation = *own().find("activeMode/undoTooltip");
    // Without an offer the button toggles its tooltip: the first tap opens it, the second closes
    // it, and neither fires an event or costs a potion.
    tap(own().getUndoButton());
    EXPECT_TRUE(explanation.isVisible());
    tap(own().getUndoButton());
    EXPECT_FALSE(explanation.isVisible());
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_EQ(user().getPotions(), 10);
}

/// The seats of a private table on the real board.
class OnlineSeats : public OnlineMatchTest {
protected:
    OnlineSeats() { registerViews(boardGameViews()); }
};

TEST_F(OnlineSeats, AForcedStartThatMovesTheOwnSeatLaysEveryPanelOutAgain)
{
    GameConfig config = onlineMatch(4);
    config.gameMode = GameMode::PRIVATE_TABLE;
    controller().joinGame("r7", config);
    // The join puts the player on seat 1, between a host on 0 and a guest on 3, and leaves seat 2
    // empty.
    say("RJA",
        R"({"RI":"r7","SI":1,"PL":{"0":{"UI":"host","NM":"Hosta","PT":2},"3":{"UI":"third","NM":"Thirza","PT":2}}})");
    board.enter();
    // The forced start maps user ids to seats anew. Only the player moves, from 1 to 2, so the
    // panels laid out for seat 1 no longer fit.
    say("FS", DynamicValueMap{{"PP", 3}, {"PL", DynamicValueMap{{"host", 0}, {user().getPid(), 2}, {"third", 3}}}});
    runFor(1.5f);
    ASSERT_EQ(game().getSelfIndex(), 2);

    auto* page = dynamic_cast<GameBoard*>(SceneController::sharedController()->getCurrentPage());
    ASSERT_NE(page, nullptr);
    // A set drops equal positions, so it is as large as the number of panels only when no two of
    // them overlap. Seats without a panel are left out of both counts.
    std::set<std::pair<float, float>> corners;
    int panels = 0;
    for (int seatIndex = 0; seatIndex < kSeatCount; ++seatIndex) {
        if (const SeatPanel* panel = page->seatPanel(seatIndex)) {
            ++panels;
            corners.emplace(panel->position().x, panel->position().y);
        }
    }
    EXPECT_EQ(corners.size(), static_cast<std::size_t>(panels)) << "two panels share a corner";
    const SeatPanel* ownPanel = page->seatPanel(2);
    ASSERT_NE(ownPanel, nullptr);
    EXPECT_LT(ownPanel->position().x, 0);
    EXPECT_LT(ownPanel->position().y, 0) << "the own seat sits bottom left";
    // Their names stay in sight on whichever side of the picture the new corner puts them.
    for (const auto& [seatIndex, name] : {std::pair{0, "Hosta"}, std::pair{3, "Thirza"}}) {
        const SeatPanel* panel = page->seatPanel(seatIndex);
        ASSERT_NE(panel, nullptr);
        // The texts of all visible plates are joined. Both plates showing would give "HostaHosta"
        // and neither would give an empty text, so exactly one has to show the name.
        std::string shown;
        for (const char* plate : {"activeMode/playerInfoLeft", "activeMode/playerInfoRight"}) {
            if (const engine::Node* node = panel->find(plate); node != nullptr && node->isShown()) {
                shown += node->find<engine::Text>("info")->text();
            }
        }
        EXPECT_EQ(shown, name) << "seat " << seatIndex;
    }
}

TEST_F(OnlineSeats, TheSearchShowsWhoIsSeatedUntilTheTableIsFullAndTheMatchStarts)
{
    const GameConfig config = onlineMatch(4);
    controller().startGame(config);
    DynamicValueMap waiting = room(config);
    // A reference into the room, so extracting seats 1 and 3 below also removes them from the join
    // answer. Each is repacked as the message that later announces it, with its seat number added.
    DynamicValueMap& seated = waiting["PL"].asValueMap();
    std::map<int, DynamicValueMap> later;
    for (const int seatIndex : {1, 3}) {
        DynamicValueMap newcomer = seated.extract(std::to_string(seatIndex)).mapped().asValueMap();
        newcomer["IN"] = seatIndex;
        later[seatIndex] = DynamicValueMap{{"PI", std::move(newcomer)}};
    }
    say("RJA", waiting);
    board.enter();

    const auto page = [] { return SceneController::sharedController()->getCurrentPage(); };
    // Each place shows a name, or rolls through faces while it waits for one.
    const auto places = [&] {
        // An empty list means that the search view is gone, which fails every comparison below
        // instead of reading from a null group.
        std::vector<std::string> shown;
        const engine::Node* group = page()->find("fourPlayerMatching");
        for (int place = 1; group != nullptr && place <= 4; ++place) {
            const std::string name = "player" + std::to_string(place);
            shown.push_back(group->find(name + "/clippingNode/ROLL") != nullptr
                                ? "rolling"
                                : group->find<engine::Text>(name + "Info/name")->text());
        }
        return shown;
    };
    // Places are filled in seat order without gaps: seats 0 and 2 take the first two, and seat 3
    // gets the third when it joins.
    EXPECT_THAT(places(), ElementsAre("Robin", "Far 2", "rolling", "rolling"));
    say("UJ", later[3]);
    EXPECT_THAT(places(), ElementsAre("Robin", "Far 2", "Far 3", "rolling"));
    // Seat 2 leaves, so seat 3 moves up from the third place to the second.
    say("LF", R"({"IN":2})");
    EXPECT_THAT(places(), ElementsAre("Robin", "Far 3", "rolling", "rolling")) << "a place that was left rolls again";

    // Seat 1 pushes in between 0 and 3, and the newcomer on seat 2 completes the order 0, 1, 2, 3.
    say("UJ", later[1]);
    say("UJ", DynamicValueMap{{"PI", DynamicValueMap{{"IN", 2}, {"UI", "late2"}, {"NM", "Late 2"}, {"PT", 2}}}});
    EXPECT_THAT(places(), ElementsAre("Robin", "Far 1", "Late 2", "Far 3"));
    // No further message is sent: the full table starts the match by itself.
    ASSERT_TRUE(runUntil([] { return game().getState() == GameState::PLAYING; }, 1.3f));
    EXPECT_EQ(page()->find("fourPlayerMatching"), nullptr) << "the board shows once the match starts";
}

} // namespace
} // namespace tavrun
