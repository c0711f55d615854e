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
    void build(GameMode mode)
    {
        registerViews(boardGameViews());
        start(localMatch(GameType::PARCHEESI, GameMode::COMPUTER, 2));
        page = add<engine::Node>();
        layers.build(*page, mode);
        layers.startMatch(*game().getGameConfig());
    }

    engine::Node* page = nullptr;
    MatchLayers layers;
};

TEST_F(OverBoard, OnlyOnlineMatchesShowTheTauntPanelAndTheBackKeyClosesItsOpenPanelFirst)
{
    build(GameMode::COMPUTER);
    ASSERT_NE(layers.tauntPanel(), nullptr);
    EXPECT_FALSE(layers.tauntPanel()->isVisible());
    page->removeAllChildren();

    build(GameMode::ONLINE);
    EXPECT_TRUE(layers.tauntPanel()->isVisible());
    EXPECT_LT(layers.tauntPanel()->zOrder(), layers.hud()->zOrder());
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
