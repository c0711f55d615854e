/*
 * Checks how a launch picks the picture folders, content scale and resolution name, and that the
 * frame loop stops in the background and runs again in the foreground. The first test swaps in a
 * host whose platform can be changed, then launches once per row with that row's frame height.
 */
#include "Startup/AppDelegate.h"

#include "Core/Globals.h"
#include "Engine/Storage/Files.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Game/GameTest.h"

namespace tavrun {
namespace {

using AppDelegateTest = support::GameTest;
using engine::Platform;

struct Device final : engine::Host {
    std::optional<engine::HostValue> call(const engine::HostCall& /*call*/) override { return std::nullopt; }
    [[nodiscard]] Platform platform() const override { return kind; }

    // Written before each launch, and read back through platform().
    Platform kind = Platform::Android;
};

TEST_F(AppDelegateTest, ChoosesItsPicturesByPlatformAndFrameHeight)
{
    // The order of the rows matters, since a launch may leave values from the row before. The Mac
    // row expects scale 2 because the IPhone row set it. The two limits on Android show as pairs:
    // 1025 gives hd and 1024 sd.
    const struct {
        Platform platform;
        float height;
        float scale;
        const char* resolution;
        std::vector<std::string> folders;
    } cases[] = {
        {Platform::Android, 1025, 4, "hd", {"config", "resources-hd", "resources-sd", "resources-ld"}},
        {Platform::Android, 1024, 2, "sd", {"config", "resources-sd", "resources-ld"}},
        {Platform::Android, 640, 1, "ld", {"config", "resources-ld"}},
        {Platform::IPad, 769, 4, "hd", {"config", "resources-hd"}},
        {Platform::IPhone, 640, 2, "sd", {"config", "resources-sd"}},
        // These two leave the scale as it was, and the last one the resolution too.
        {Platform::Mac, 2000, 2, "ld", {"config", "resources-ld"}},
        {Platform::Unknown, 2000, 2, "ld", {"config"}},
    };
    const support::LogCapture log;
    Device device;
    engine::setHost(&device);
    for (const auto& each : cases) {
        device.kind = each.platform;
        engine::stage().setFrameSize({400, each.height});
        EXPECT_TRUE(onNativeStart().onLaunch());
        EXPECT_EQ(engine::files().searchPaths(), each.folders);
        EXPECT_EQ(engine::stage().contentScale(), each.scale);
        EXPECT_EQ(Globals::getDeviceResAsString(), each.resolution);
    }
    // The engine must not keep pointing at device, which dies with this test body.
    engine::setHost(&host);
}

TEST_F(AppDelegateTest, StopsTheFrameLoopWhileInTheBackground)
{
    engine::App& app = onNativeStart();
    app.onEnterBackground();
    EXPECT_TRUE(engine::stage().isFrameLoopStopped());
    app.onEnterForeground();
    EXPECT_FALSE(engine::stage().isFrameLoopStopped());
}

} // namespace
} // namespace tavrun
