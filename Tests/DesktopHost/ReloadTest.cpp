/*
 * Cuts the network in a running game and taps through the dialog, to check that the reload plans
 * the reminders again and leaves a game that can still log in.
 */
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"

#include <gmock/gmock.h>

namespace tavrun::desktop {
namespace {

using DesktopReload = support::WholeGameTest;

TEST_F(DesktopReload, TheNetworkDialogReloadsTheGameWhichPlansItsRemindersAgain)
{
    ASSERT_TRUE(play("network off\n until networkDialog\n wait 1"));

    // Made after the first start, whose reminder would otherwise be counted too.
    const support::LogCapture log;
    ASSERT_TRUE(play("tap networkDialog/confirmBtn\n wait 3\n until networkDialog"));
    EXPECT_THAT(log.lines, testing::Contains(testing::StartsWith("reminder 86400,")).Times(1));
    EXPECT_TRUE(play("network on\n wait 1\n login"));
}

} // namespace
} // namespace tavrun::desktop
