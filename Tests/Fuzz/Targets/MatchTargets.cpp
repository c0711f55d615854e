#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Core/Config/Deployment.h"
#include "Core/Names/PageNames.h"
#include "Core/Names/Protocol.h"
#include "Core/UserLocalStorage.h"
#include "Network/IPacket.h"
#include "Tests/Fuzz/Targets/SettingsInMemory.h"
#include "Tests/Fuzz/Targets/SqliteAllocator.h"
#include "Tests/Fuzz/Targets/Target.h"
#include "Tests/Support/Hostile/ScriptedServer.h"
#include "Tests/Support/Match/MatchTest.h"
#include "Views/Kit/MainScene.h"
#include "Views/Kit/Page.h"

namespace tavrun::fuzz {
namespace {

/// Nothing on screen, where the lobby or the login page would be: a match that is left goes to one of them, and this
/// app has no views for either, so that each was described from its layout and refused again every time. Like a page
/// that is built, it is kept for the next time.
class StandInPage final : public Page {
public:
    void reload() override {}
    void initChildren() override {}
    void onButtonClicked(engine::Widget* /*button*/, CustomButtonEvent /*event*/) override {}
};

/// Puts the stand-ins in place before the first page is opened, and takes them away with the target.
struct StandInPages {
    StandInPages()
    {
        MainScene::makePages = [] {
            MainScene::PageBuilders pages = MainScene::pagesOfThisApp();
            for (const std::string_view page : {PageNames::PAGE_LOBBY, PageNames::PAGE_LOGIN}) {
                pages.insert_or_assign(std::string(page),
                                       [](const GameConfig&) -> Page* { return engine::create<StandInPage>(); });
            }
            return pages;
        };
    }
    ~StandInPages() { MainScene::makePages = nullptr; }
    StandInPages(const StandInPages&) = delete;
    StandInPages& operator=(const StandInPages&) = delete;
};

/// The real controllers, rules, queue and popups of the board games, with a driver in the board's place. The player
/// is signed in and has no match and no popup when a script starts.
class MatchTarget : public Target, SqliteAllocator, StandInPages, protected support::MatchTest {
protected:
    MatchTarget()
    {
        board.offersUndo = true;
        // With no server named, the line stays down without a single attempt to open it.
        deployment().serverUrl = "";
        keepSettingsInMemory(dataFolder.path());
    }

    /// Leaves the match, if there is one, and whatever it opened.
    void tidyUp()
    {
        support::ScriptedServer::leaveMatch();
        PopupController& popups = *PopupController::sharedController();
        for (int open = popups.countOpenPopups(); open > 0; --open) {
            popups.closePopup(true);
        }
        popups.hideSpinnerLayer();
        engine::stage().advance(1);
        log.lines.clear();
        log.problems.clear();
        host.calls.clear();
    }

private:
    void TestBody() override {}
};

/// Game-route messages straight to the match controller, as the network layer reads them, with no socket and no
/// server: the steps of a `ScriptedServer`. The board must agree with the tokens after every move, and the player can
/// always leave.
class GameRouteTarget final : public MatchTarget {
public:
    void feed(std::string_view script) override
    {
        board.random.seed();
        user().setCoins(500);
        support::ScriptedServer hostile([](std::string_view envelope) { hear(envelope); }, board);
        for (const support::script::Step& step : support::script::stepsOf(script)) {
            hostile.play(step);
        }
        tidyUp();
    }

private:
    static void hear(std::string_view envelope)
    {
        const engine::Ref<IPacket> packet = IPacket::createReceivedPacket(envelope);
        if (packet && packet->getRouterType() == ROUTE_HEADER::GAME) {
            controller().onMessage(packet->getSeqId(), packet->getPayloadType(), packet->getPayload());
        }
    }
};

/// The text of a saved pass-and-play match, whole, as the game finds it at its start. It is resumed and played on for a
/// while, or refused and erased. What a resumed match saves when it is left must resume as well.
class SavedMatchTarget final : public MatchTarget {
public:
    void feed(std::string_view text) override
    {
        // Four seconds of play in long frames, each of which holds a tick of the match.
        constexpr int kFramesPlayed = 25;
        constexpr float kFrameTime = 0.16f;
        UserLocalStorage& storage = *UserLocalStorage::getInstance();
        storage.saveOfflineGame(text);
        board.random.seed();
        controller().startSavedGame(text);
        if (!controller().isPlaying()) {
            EXPECT_EQ(storage.getOfflineGame(), "") << "a refused match is kept";
            tidyUp();
            return;
        }
        board.enter();
        for (int frame = 0; frame < kFramesPlayed; ++frame) {
            engine::stage().advance(kFrameTime);
        }
        if (controller().isPlaying() && game().getState() != GameState::OVER) {
            controller().quitGame(false);
            const std::string saved = storage.getOfflineGame();
            EXPECT_FALSE(controller().isPlaying());
            controller().startSavedGame(saved);
            EXPECT_TRUE(controller().isPlaying()) << "what it saved cannot be resumed: " << saved;
        }
        tidyUp();
        storage.saveOfflineGame("");
    }
};

} // namespace

std::unique_ptr<Target> makeGameRouteTarget()
{
    return std::make_unique<GameRouteTarget>();
}

std::unique_ptr<Target> makeSavedMatchTarget()
{
    return std::make_unique<SavedMatchTarget>();
}

} // namespace tavrun::fuzz
