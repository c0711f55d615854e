#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Core/Names/Protocol.h"
#include "Engine/Events/TouchDispatcher.h"
#include "Engine/Widgets/Text.h"
#include "Server/Network/Message.h"
#include "Server/Startup/LocalServer.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"
#include "Tools/Drive/Screen.h"
#include "Views/Popups/GenericPopup.h"

#include <gmock/gmock.h>

namespace tavrun::faults {
namespace {

using Refusal = support::PuzzleScreenTest;

TEST_F(Refusal, TheOfferToReloadOutlastsWhateverTakesItsPlace)
{
    const std::pair<std::string, std::string> cases[] = {
        // The message box is on its way out when the refusal comes.
        {"back\nwait 1\ntap rightBtn", "wait 1"},
        // The level-end popup opens over it.
        {"solve", "until nextLevelBtn\nwait 1"},
    };
    for (const auto& [before, after] : cases) {
        ASSERT_TRUE(play(before));
        server().broadcast(server::Message{ROUTE_HEADER::CONNECTION_REFUSED}.toFrame());
        ASSERT_TRUE(play(after + "\ntap rightBtn\nuntil playGuestBtn\nlogin"));
    }
}

/// What happens, in order: the player asks for the table, or a join starts under the message box, as one from an
/// invitation does; the server refuses the device, as it does when the player signs in on another one; the server hangs
/// up; a frame goes by.
enum class Event { Join, JoinUnderTheBox, Refusal, HangUp, Frame };

struct JoinAndRefusal {
    const char* what;
    std::vector<Event> events;
    std::string_view firstBox;

    friend void PrintTo(const JoinAndRefusal& order, std::ostream* out) { *out << order.what; }
};

const std::vector<JoinAndRefusal> kJoinsAndRefusals{
    {"TurnedAwayThenRefused",
     {Event::Join, Event::Frame, Event::Frame, Event::Frame, Event::Refusal, Event::Frame, Event::HangUp},
     "Can't join"},
    // The player asks while the refusal is on its way.
    {"RefusedThenTurnedAway",
     {Event::Refusal, Event::Join, Event::Frame, Event::Frame, Event::Frame, Event::HangUp},
     "Playing elsewhere"},
    // The line is gone, so the join gives up after its last repeat.
    {"RefusedThenNeverAnswered",
     {Event::Refusal, Event::Frame, Event::Frame, Event::HangUp, Event::JoinUnderTheBox},
     "Playing elsewhere"},
};

/// Ludo's lobby, where a guest enters the code of a table that does not exist, and is turned away by the server's
/// answer, by the server refusing the device as another one signs in with the same player, or both.
class RefusalDuringAJoin : public support::WholeGameTest, public testing::WithParamInterface<JoinAndRefusal> {
protected:
    RefusalDuringAJoin() : WholeGameTest(desktop::RunOptions{.game = "ludo"}) {}
    void SetUp() override
    {
        ASSERT_TRUE(play("tap playGuestBtn\ntap privateTableBtn\ntap joinBtn\ntype codeTextField ZZZZ999"));
        join = drive::screen::find("saveBtn");
        ASSERT_NE(join, nullptr);
    }

    void happen(Event event)
    {
        switch (event) {
        case Event::Join:
            // The code goes out as the button is let go, before the next frame.
            engine::touches().press(drive::screen::centreOf(*join));
            engine::touches().release();
            ASSERT_TRUE(GameController::sharedController()->isJoining());
            return;
        case Event::JoinUnderTheBox: {
            GameConfig config;
            config.gameType = GameType::LUDO;
            config.gameMode = GameMode::PRIVATE_TABLE;
            GameController::sharedController()->joinGame("ZZZZ999", config);
            ASSERT_TRUE(GameController::sharedController()->isJoining());
            return;
        }
        case Event::Refusal:
            server().broadcast(server::Message{ROUTE_HEADER::CONNECTION_REFUSED}.toFrame());
            return;
        case Event::HangUp:
            server().setNetwork(server::LocalServer::Network::Cut);
            return;
        case Event::Frame:
            watchBox(1);
            return;
        }
    }

    /// The header of the message box while it is the popup on top, else "".
    static std::string boxOnTop()
    {
        const PopupController& popups = *PopupController::sharedController();
        return popups.isGenericPopupOnTop() ? popups.cached<GenericPopup>()->find<engine::Text>("headerText")->text()
                                            : std::string();
    }

    /// Notes what the box on top says, once for each change, while the game runs that many frames.
    void watchBox(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            run().runFrame();
            if (std::string now = boxOnTop(); boxes.empty() || boxes.back() != now) {
                boxes.push_back(std::move(now));
            }
        }
    }

    [[nodiscard]] std::string firstBoxShown() const
    {
        const auto shown = std::ranges::find_if(boxes, [](const std::string& box) { return !box.empty(); });
        return shown != boxes.end() ? *shown : "";
    }

    /// From the first offer to reload on.
    [[nodiscard]] std::vector<std::string> boxesSinceTheRefusal() const
    {
        return {std::ranges::find(boxes, "Playing elsewhere"), boxes.end()};
    }

    engine::Ref<engine::Node> join;
    std::vector<std::string> boxes;
};

TEST_P(RefusalDuringAJoin, LeavesTheOfferToReloadAloneInTheBox)
{
    // At 30 frames a second, long enough for a join without an answer to give up.
    constexpr int kFramesAfter = 40 * 30;
    const auto& [what, events, firstBox] = GetParam();
    for (const Event event : events) {
        ASSERT_NO_FATAL_FAILURE(happen(event));
    }
    watchBox(kFramesAfter);

    const std::string seen = testing::PrintToString(boxes);
    EXPECT_EQ(firstBoxShown(), firstBox) << seen;
    EXPECT_THAT(boxesSinceTheRefusal(), testing::ElementsAre("Playing elsewhere")) << seen;
    EXPECT_FALSE(GameController::sharedController()->isPlaying());
    server().setNetwork(server::LocalServer::Network::Whole);
    EXPECT_TRUE(play("tap rightBtn\nuntil playGuestBtn"));
}

INSTANTIATE_TEST_SUITE_P(Order, RefusalDuringAJoin, testing::ValuesIn(kJoinsAndRefusals),
                         [](const testing::TestParamInfo<JoinAndRefusal>& order) {
                             return std::string(order.param.what);
                         });

} // namespace
} // namespace tavrun::faults
