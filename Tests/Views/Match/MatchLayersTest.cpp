#include "Views/Match/Layers/MatchLayers.h"

#include "Models/Match/GameConfig.h"
#include "Tests/Support/Match/MatchTest.h"
#include "Views/Kit/ViewLists.h"
#include "Views/Match/Layers/GameHud.h"
#include "Views/Match/Layers/TauntLayer.h"

namespace tavrun {
namespace {

/// The layers as a board page holds them, over a page of their own.
class OverBoard : public support::MatchTest {
protected:
    /// Laid out for a match of that mode, as the board lays out a match before its start.
    void build(GameMode mode)
    {
        if (controller().getCurrentGame() == nullptr) {
            registerViews(boardGameViews());
            start(localMatch(GameType::PARCHEESI, GameMode::COMPUTER, 2));
        }
        config = *game().getGameConfig();
        config.gameMode = mode;
        page = add<engine::Node>();
        layers = MatchLayers{};
        layers.build(*page);
        layers.initGame(config);
    }

    /// The prize panel opens by itself when the HUD is set up for a match that pays, and a match on one device has
    /// the buttons of its own.
    [[nodiscard]] bool hudSetUp() const
    {
        return layers.hud()->find("prizeInfoContainer")->isVisible() || layers.hud()->find("offlineNodes")->isVisible();
    }

    engine::Node* page = nullptr;
    GameConfig config;
    MatchLayers layers;
};

TEST_F(OverBoard, EachModeShowsItsLayersAndSetsTheHudUpOnceAtItsTime)
{
    const struct {
        GameMode mode;
        bool hud;
        bool taunts;
        /// Before the match starts.
        bool setUp;
    } modes[] = {
        {GameMode::TUTORIAL, false, false, false}, {GameMode::ONLINE, true, true, true},
        {GameMode::COMPUTER, true, true, true},    {GameMode::PRIVATE_TABLE, true, true, false},
        {GameMode::LOCAL, true, false, true},
    };
    for (const auto& [mode, hud, taunts, setUp] : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        build(mode);
        ASSERT_NE(layers.hud(), nullptr);
        ASSERT_NE(layers.tauntPanel(), nullptr);
        EXPECT_EQ(layers.hud()->isVisible(), hud);
        EXPECT_EQ(layers.tauntPanel()->isVisible(), taunts);
        EXPECT_EQ(hudSetUp(), setUp);
        EXPECT_EQ(layers.tauntPanel()->zOrder(), 99);
        EXPECT_EQ(layers.hud()->zOrder(), 100);

        layers.startMatch(config);
        EXPECT_EQ(hudSetUp(), mode != GameMode::TUTORIAL) << "at the start";
        layers.hud()->setView(GameHud::ViewType::None);
        const float rulesX = layers.hud()->find("rulesBtn")->position().x;
        layers.initGame(config);
        layers.startMatch(config);
        EXPECT_EQ(layers.hud()->find("prizeInfoContainer")->isVisible(), false) << "set up once, whatever comes again";
        EXPECT_FLOAT_EQ(layers.hud()->find("rulesBtn")->position().x, rulesX);
        page->removeFromParent();
    }
}

TEST_F(OverBoard, TheBackKeyClosesAnOpenTauntPanel)
{
    build(GameMode::COMPUTER);
    EXPECT_FALSE(layers.closeOnBackKey()) << "nothing open: the back key is the page's";
    layers.tauntPanel()->setView(TauntLayer::ViewType::Chat);
    EXPECT_TRUE(layers.closeOnBackKey());
    EXPECT_FALSE(layers.tauntPanel()->isViewExpanded());
}

TEST_F(OverBoard, ALayerThatDoesNotBuildIsLeftOutAndTheMatchGoesOn)
{
    for (const char* broken : {"game_hud.csb", "taunt_layer.csb"}) {
        overrideResource(broken, R"({"class": "NoSuchView"})");
    }
    build(GameMode::ONLINE);
    EXPECT_EQ(layers.hud(), nullptr);
    EXPECT_EQ(layers.tauntPanel(), nullptr);
    EXPECT_TRUE(page->children().empty());
    layers.startMatch(*game().getGameConfig());
    layers.chatLineAdded();
    EXPECT_FALSE(layers.closeOnBackKey());
    runFor(1);
    EXPECT_NE(controller().getCurrentGame(), nullptr);
}

} // namespace
} // namespace tavrun
