/*
 * Opens the result popup with invented rankings and reads back what a player would see. open()
 * closes the popup before it shows the next result, so leftovers of an earlier one would turn up
 * in read(), which collects visible texts in layout order. Sharing needs a picture of the screen,
 * and serveCapture() plays the engine's part by finishing or failing that capture. The last tests
 * run a match underneath, because leaving the popup ends it and the rewarded share depends on its
 * mode.
 */
#include "Controllers/PopupController.h"
#include "Core/Config/GameConstant.h"
#include "Core/TimeUnits.h"
#include "Engine/Core/Clock.h"
#include "Engine/Storage/Files.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Support/Match/MatchTest.h"
#include "Views/Kit/ViewUtils.h"

namespace tavrun {
namespace {

using Type = GameEndPopupType;

class ResultPopup : public support::MatchTest {
protected:
    ResultPopup() { board.playsForPeople = false; }

    static DynamicValue player(const char* name, int seatIndex, std::int64_t coins = 0)
    {
        return DynamicValueMap{{"name", name},     {"index", seatIndex}, {"coinWin", coins},
                               {"profilePic", ""}, {"avatarId", ""},     {"snuid", ""}};
    }

    // The ranks are keyed by place, while others holds players without one. The half seconds let
    // the old popup go and the new one settle before anything is read.
    static void open(Type type, DynamicValueIntKeyMap ranks, DynamicValueList others = {})
    {
        popups().closePopup(true);
        runFor(0.5f);
        popups().openGameEndPopup("Good Game!", {std::move(ranks), std::move(others)}, type, false);
        runFor(0.5f);
    }

    static PopupController& popups() { return *PopupController::sharedController(); }

    /// Every text that can be seen at or below the node, in the order of the layout.
    static std::string read(const engine::Node& node)
    {
        // A hidden node hides its whole subtree, so children that are marked visible under it are
        // not read either.
        if (!node.isShown()) {
            return "";
        }
        const auto* label = dynamic_cast<const engine::Text*>(&node);
        // Empty labels add no bar. A row without coins reads "3|Cy|" and not "3|Cy||".
        std::string texts = label != nullptr && !label->text().empty() ? label->text() + "|" : "";
        for (const engine::Ref<engine::Node>& child : node.children()) {
            texts += read(*child);
        }
        return texts;
    }
    static std::string read(std::string_view path) { return read(*scene().find(path)); }

    static void serveCapture(bool saved)
    {
        const engine::Stage::Capture capture = engine::stage().takeCaptures().at(0);
        // A failed capture writes no file, because the write is skipped when saved is false, and
        // done still gets called with false. The at(0) above throws if the button asked for no
        // picture.
        capture.done(saved && engine::files().write(capture.path, "picture"), capture.path);
    }
};

TEST_F(ResultPopup, ShowsEachResultAndNothingOfTheOneBefore)
{
    open(Type::Ranks,
         {{1, player("Ann", 3, 900)}, {2, player("HOME", 0, 1)}, {3, player("Cy", 1)}, {4, player("Di", 2, -5)}},
         {player("Ed", 0)});
    // Only winnings above zero are shown: 900 and 1 appear, 0 and -5 do not. Ed is left out
    // because this type does not list the others.
    EXPECT_EQ(read("standings"), "Good Game!|1|Ann|900|2|HOME|1|3|Cy|4|Di|");
    // The colour follows the seat and not the place: Ann is first but sits on seat 3.
    EXPECT_EQ(scene().find("normalResult/rank1/imageBase")->color(), ViewUtils::getFlatColorByIndex(3));
    const float fullHeight = scene().find("panel")->size().height;

    open(Type::Ranks, {{1, player("Bo", 0)}, {2, player("Ann", 2)}}, {player("Ed", 1)});
    EXPECT_EQ(read("normalResult"), "1|Bo|2|Ann|");
    EXPECT_LT(scene().find("panel")->size().height, fullHeight);

    open(Type::RanksAndOthers, {{1, player("Bo", 0, 5)}}, {player("Ed", 1), player("Flo", 2)});
    EXPECT_EQ(read("normalResult"), "1|Bo|5|Ed|Flo|");
    // The place decides the row: 4 stands below the unranked Ed, where 1 stood above the others,
    // and 9 has no row at all.
    open(Type::RanksAndOthers, {{4, player("Bo", 0)}, {9, player("Nobody", 3)}}, {player("Ed", 1)});
    EXPECT_EQ(read("normalResult"), "Ed|4|Bo|");

    open(Type::Teams,
         {{1, player("Ann", 1, 70)}, {2, player("Bo", 3, 70)}, {3, player("Cy", 0)}, {4, player("Di", 2)}});
    // Seats 0 and 2 form Team A, 1 and 3 Team B. The team with the best place comes first, so
    // places 1 and 2 share a single "1".
    EXPECT_EQ(read("standings"), "Good Game!|1|Team B|Ann|70|Bo|70|2|Team A|Cy|Di|");
    open(Type::Teams, {{1, player("Cy", 0)}, {2, player("Di", 2)}, {3, player("Ann", 1)}});
    EXPECT_EQ(read("tagTeamResult"), "1|Team A|Cy|Di|2|Team B|Ann|");
}

TEST_F(ResultPopup, OnlyItsOwnButtonClosesItAndThatEndsTheMatch)
{
    start(localMatch(GameType::LUDO, GameMode::LOCAL, 2));
    open(Type::Ranks, {{1, player("Ann", 0)}});
    EXPECT_EQ(read("homeBtn"), "Lobby|");
    // A tap away from the buttons must leave the popup open.
    tapAt({2, 448});
    // The first capture fails and the second succeeds. Exactly one share call is expected, so the
    // failed one must not reach the host.
    for (const bool saved : {false, true}) {
        press("shareBtn");
        serveCapture(saved);
    }
    const std::vector<engine::HostValue> share{engine::files().writablePath() + "gamend.png",
                                               "What an awesome game it was." + GameConstant::getGameHashTags()};
    EXPECT_EQ(host.callsOf("InviteInterface.shareScreenshot"), std::vector<std::vector<engine::HostValue>>{share});
    EXPECT_TRUE(popups().isPopupOpen());

    press("homeBtn");
    EXPECT_FALSE(popups().isPopupOpen());
    EXPECT_FALSE(controller().isPlaying());
}

TEST_F(ResultPopup, TheRewardedShareIsForOnlineMatchesAndOnceADay)
{
    user().deserialize({{"US", DynamicValueMap{{"FSA", true}}}});
    start(localMatch(GameType::LUDO, GameMode::LOCAL, 2));
    open(Type::Ranks, {});
    // This reference is used after every reopening below, so it relies on the popup being kept and
    // not built anew.
    auto& button = *scene().find<engine::Button>("rewardShareBtn");
    EXPECT_FALSE(button.isShown());

    // Turns the running local match into an online one in place; the popup reads the mode when it
    // opens, hence the reopening.
    game().getGameConfig()->gameMode = GameMode::PRIVATE_TABLE;
    open(Type::Ranks, {});
    EXPECT_EQ(read("shareNormal"), "");
    EXPECT_EQ(read("tooltip"), "Share today for a reward!|");
    press("rewardShareBtn");
    serveCapture(true);
    EXPECT_EQ(host.callsOf("FacebookInterface.shareFacebookPost").at(0).at(2), engine::HostValue(true));
    EXPECT_FALSE(button.isEnabled());
    runFor(3.2f);
    EXPECT_TRUE(button.isEnabled());

    // After the first share the button came back within 3.2 seconds. Now it stays disabled after
    // 4, so this is the daily limit and not the short pause.
    press("rewardShareBtn");
    open(Type::Ranks, {});
    runFor(4);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(read("tooltip"), "The next reward comes tomorrow.|");

    // Only the clock moves by a day, without running the frames in between. Opening the popup
    // again makes it look at the day anew.
    engine::clock().advance(std::chrono::seconds(TimeUnits::ONE_DAY));
    open(Type::Ranks, {});
    EXPECT_TRUE(button.isEnabled());
}

} // namespace
} // namespace tavrun
