#include "Controllers/PopupController.h"
#include "Controllers/Social/StatusController.h"
#include "Core/Config/Deployment.h"
#include "Core/UserLocalStorage.h"
#include "Network/NetworkController.h"
#include "Server/LocalServer.h"
#include "Tests/Fuzz/Targets/Target.h"
#include "Tests/Support/Hostile/ScriptedServer.h"
#include "Tests/Support/Match/MatchTest.h"

namespace tavrun::fuzz {
namespace {

/// Frames that reach a social player through the real socket and routing, with the real popups and matches behind it.
/// Each script starts with the server's own record, no match and no popup, on the line that the one before left open:
/// a new one costs more than most scripts. Only a broken line is opened anew.
class FrameTarget final : public Target, support::MatchTest {
public:
    FrameTarget()
    {
        host.answer("DeviceInfoInterface.getUniqueDeviceId", std::string("device"));
        host.answer("DeviceInfoInterface.isConnected", true);
        UserLocalStorage::getInstance()->setSnuid("me");
        UserLocalStorage::getInstance()->markConnected(true);
        EXPECT_EQ(server.start(), std::nullopt);
        deployment().serverUrl = server.socketUrl();
        board.offersUndo = true;
    }

    void feed(std::string_view script) override
    {
        board.random.seed();
        ASSERT_TRUE(runUntil([] { return NetworkController::sharedController()->isConnected(); }));
        user().setCoins(500);

        support::ScriptedServer hostile(server, board);
        for (const support::script::Step& step : support::script::stepsOf(script)) {
            hostile.play(step);
        }

        support::ScriptedServer::leaveMatch();
        closePopups();
        StatusController::reset();
        if (!NetworkController::sharedController()->isConnected()) {
            NetworkController::reset();
        }
        log.lines.clear();
        log.problems.clear();
        host.calls.clear();
    }

private:
    void TestBody() override {}

    static void closePopups()
    {
        PopupController& popups = *PopupController::sharedController();
        for (int open = popups.countOpenPopups(); open > 0; --open) {
            popups.closePopup(true);
        }
        popups.hideSpinnerLayer();
        engine::stage().advance(1);
    }

    server::LocalServer server{{}};
};

} // namespace

std::unique_ptr<Target> makeFrameTarget()
{
    return std::make_unique<FrameTarget>();
}

} // namespace tavrun::fuzz
