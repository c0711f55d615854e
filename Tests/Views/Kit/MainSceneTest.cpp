/*
 * Checks how the main scene opens, caches and rebuilds its pages, and what becomes of the popups
 * above them. The fixture registers an ordinary "lobby" and a stubborn "board", and counts builds
 * and reloads to tell a cached page from a new one. The last two tests leave these pages aside:
 * one swaps the whole scene under an open message box, the other goes through the scene
 * controller.
 */
#include "Views/Kit/MainScene.h"

#include "Controllers/SceneController.h"
#include "Models/Match/GameConfig.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Kit/Page.h"

namespace tavrun {
namespace {

// A page that does nothing but count its reloads. The stubborn flag belongs to the base class, so
// it is set in the constructor's body.
struct CountingPage final : Page {
    explicit CountingPage(bool isStubborn) { stubborn = isStubborn; }
    void initChildren() override {}
    void onButtonClicked(engine::Widget* /*button*/, CustomButtonEvent /*event*/) override {}
    void reload() override { ++reloads; }

    int reloads = 0;
};

class Pages : public ViewTest {
protected:
    Pages()
    {
        const auto builder = [this](bool stubborn) {
            // The flag is captured by value, since the outer call has returned by the time the
            // scene builds a page. Each build raises the count, and a page from the cache leaves
            // it alone.
            return [this, stubborn](const GameConfig&) {
                ++built;
                return engine::create<CountingPage>(stubborn);
            };
        };
        main = engine::makeRef<MainScene>(MainScene::PageBuilders{{"lobby", builder(false)}, {"board", builder(true)}});
        engine::stage().replaceScene(main);
        runFrames();
    }

    // Runs frames after the request, so callers see the page already changed. The result is null
    // if the active page is not one of the counting pages.
    CountingPage* open(std::string_view name, bool reload = false)
    {
        main->openPage(name, GameConfig(), reload);
        runFrames();
        return dynamic_cast<CountingPage*>(main->getActivePage());
    }

    int built = 0;
    engine::Ref<MainScene> main;
};

TEST_F(Pages, APageThatWasLeftComesBackFromTheCache)
{
    const CountingPage* lobby = open("lobby");
    popups().openRateUsPopup();
    open("board");
    EXPECT_FALSE(lobby->isOnStage());
    EXPECT_FALSE(popups().isPopupOpen());

    EXPECT_EQ(open("lobby", true), lobby);
    EXPECT_TRUE(lobby->isOnStage());
    EXPECT_EQ(lobby->reloads, 1);
    // One lobby and one board: the way back to the lobby built nothing.
    EXPECT_EQ(built, 2);
}

TEST_F(Pages, TheSameNameOrAnUnknownOneKeepsThePageAndItsPopups)
{
    const CountingPage* lobby = open("lobby");
    popups().openRateUsPopup();

    EXPECT_EQ(open("lobby"), lobby);
    EXPECT_EQ(open("lobby", true), lobby);
    EXPECT_EQ(open("nowhere", true), lobby);
    // Only the second of the three calls counts: the first did not ask for a reload, and the third
    // asked for one under a name that has no builder.
    EXPECT_EQ(lobby->reloads, 1);
    EXPECT_EQ(main->getPageName(), "lobby");
    EXPECT_TRUE(node("laterBtn").isShown());
}

TEST_F(Pages, AStubbornPageIsBuiltAnewEachTime)
{
    open("board");
    open(main->getPageName());
    open("lobby");
    EXPECT_TRUE(open("board")->isOnStage());
    // Board, board again under its own name, lobby and board once more make four builds. The same
    // name is thus no reason to keep a stubborn page.
    EXPECT_EQ(built, 4);
    EXPECT_EQ(main->children().size(), 2U) << "one page, and the popups";
}

TEST_F(Pages, AMessageBoxThatWentDownWithItsSceneCanBeOpenedAgain)
{
    popups().openGenericPopup("", "first", "", "", {}, {}, true);
    // The box leaves with the old scene without having been closed, while the popup controller
    // lives on and still has to show it in the new one.
    engine::stage().replaceScene(engine::makeRef<MainScene>());
    runFrames();
    popups().closePopup(true);

    popups().openGenericPopup("", "second", "", "", {}, {}, true);
    settle();
    EXPECT_TRUE(node("normalContent").isShown());
}

TEST_F(Pages, TheControllerPushesItsSceneOnce)
{
    SceneController& scenes = *SceneController::sharedController();
    EXPECT_FALSE(scenes.checkCurrentPage(""));

    scenes.moveToScene("gamePage", GameConfig(), false);
    // Kept to compare after the second move, which must not put another page in its place.
    const Page* page = scenes.getCurrentPage();
    scenes.moveToScene("gamePage", GameConfig(), false);
    engine::stage().settleScene();

    ASSERT_EQ(scenes.getCurrentPage(), page);
    EXPECT_EQ(page->parent(), &scene());
    EXPECT_TRUE(scenes.checkCurrentPage("gamePage"));
    EXPECT_FALSE(scenes.isInGameScene());
}

} // namespace
} // namespace tavrun
