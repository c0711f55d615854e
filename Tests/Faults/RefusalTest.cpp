#include "Core/Names/Protocol.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"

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

} // namespace
} // namespace tavrun::faults
