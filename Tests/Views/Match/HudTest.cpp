/*
 * Puts a HUD over a running match on this device and checks which panels, buttons and texts it
 * shows for several kinds of match. open() starts the match first, because the HUD is initialised
 * from the running game's own config, and then hangs the HUD in the scene. The tests press nodes
 * by name and read the result back from the tree. To open a second HUD, a test first ends the
 * match and takes the old HUD out.
 */
#include "Controllers/PopupController.h"
#include "Core/Language/Application.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/GameConfig.h"
#include "Tests/Support/Match/MatchTest.h"
#include "Views/Kit/ViewLists.h"
#include "Views/Match/Layers/GameHud.h"

namespace tavrun {
namespace {

/// The HUD over a match on this device, built as the board page builds it.
class Hud : public support::MatchTest {
protected:
    // TUTORIAL as the second argument means that the mode stays as configured. Another value is
    // written into the running game after it has started on the device and before the HUD reads
    // it, which gives an online HUD without an online match.
    void open(const GameConfig& config, GameMode asIfIn = GameMode::TUTORIAL)
    {
        registerViews(boardGameViews());
        start(config);
        if (asIfIn != GameMode::TUTORIAL) {
            game().getGameConfig()->gameMode = asIfIn;
        }
        hud = GameHud::createFromCSB();
        ASSERT_NE(hud, nullptr);
        scene().addChild(hud, 100);
        hud->initChildren();
        hud->initialise(*game().getGameConfig());
    }

    [[nodiscard]] bool shown(std::string_view path) const { return hud->find(path)->isShown(); }
    [[nodiscard]] std::string text(std::string_view path) const { return hud->find<engine::Text>(path)->text(); }

    GameHud* hud = nullptr;
};

TEST_F(Hud, ThePrizesOpenByThemselvesAndEachPanelClosesTheOthers)
{
    GameConfig config = localMatch(GameType::LUDO, GameMode::COMPUTER, 4);
    // Four stakes of 100 make 400, which the two prizes below share as 300 and 100.
    config.stake = 100;
    open(config);
    runFor(0.2f);
    EXPECT_TRUE(shown("prizeInfoContainer"));
    // rank1WinAmount occurs under both normal and tagTeam, so it needs the longer path;
    // rank2WinAmount is found by its name alone.
    EXPECT_EQ(text("prizeinfoTooltip/normal/rank1WinAmount"), "300 gold");
    EXPECT_EQ(text("rank2WinAmount"), "100 gold");
    EXPECT_TRUE(shown("rank2Wrapper"));
    // 0.2 + 4.0 = 4.2 s since the HUD was set up, just past the 4.1 s for which the panel stays
    // open.
    runFor(4.0f);
    EXPECT_FALSE(shown("prizeInfoContainer")) << "closed 4.1 s after it opened";

    press("openPrizeInfoBtn");
    press("openMenuBtn");
    EXPECT_FALSE(shown("prizeInfoContainer"));
    EXPECT_TRUE(shown("menuContainer"));
    press("openMenuBtn");
    EXPECT_FALSE(shown("menuContainer"));
    press("rulesSetBtn");
    EXPECT_TRUE(shown("rulesInfoContainer"));
    EXPECT_EQ(text("variation"), "Classic Ludo");
    // The answer that does not apply is gone from the tree, not merely hidden, so find() gives
    // null. In a team match it is teamUpNo that goes.
    EXPECT_EQ(hud->find("teamUpYes"), nullptr);
    EXPECT_TRUE(shown("teamUpNo"));
    EXPECT_FALSE(shown("gemContainer")) << "no gems against the computer";
}

TEST_F(Hud, ThePrizesAreWordedInThePlayersLanguage)
{
    Application::setCurrentLanguage(LanguageType::French);
    GameConfig config = localMatch(GameType::LUDO, GameMode::COMPUTER, 4);
    config.stake = 100;
    open(config);
    EXPECT_EQ(text("prizeinfoTooltip/normal/rank1WinAmount"), "300 or");
    EXPECT_EQ(text("rank2WinAmount"), "100 or");
}

TEST_F(Hud, TheTutorialOpensNoPrizesOverItsFirstInstruction)
{
    open(localMatch(GameType::LUDO, GameMode::TUTORIAL, 1));
    // open() cannot force this mode, since TUTORIAL tells it to change nothing, so the config
    // itself must have brought it along.
    ASSERT_EQ(game().getGameConfig()->gameMode, GameMode::TUTORIAL);
    runFor(0.2f);
    EXPECT_FALSE(shown("prizeInfoContainer"));
    EXPECT_FALSE(shown("openPrizeInfoBtn"));
    EXPECT_TRUE(shown("openMenuBtn")) << "the way out stays";
    EXPECT_TRUE(shown("rulesSetBtn"));
}

TEST_F(Hud, ATwoPlayerOrTeamMatchShowsNoRunnerUpAndTeamsHaveTheirOwnPrize)
{
    GameConfig config = localMatch(GameType::LUDO, GameMode::COMPUTER, 4, RoomType::KILLERS_CLUB, RoomMode::TEAM);
    open(config);
    EXPECT_FALSE(hud->find("rank2Wrapper")->isVisible());
    EXPECT_TRUE(hud->find("prizeinfoTooltip/tagTeam")->isVisible());
    EXPECT_FALSE(hud->find("prizeinfoTooltip/normal")->isVisible());
    EXPECT_EQ(text("prizeinfoTooltip/tagTeam/rank1WinAmount"), "-") << "a prize of 0 leaves the text as laid out";
    EXPECT_EQ(text("rulesSetBtn/rules"), "Team up");
    EXPECT_EQ(hud->find("teamUpNo"), nullptr);
}

TEST_F(Hud, APassAndPlayMatchOffersOnlyTheRulesLeavingAndGoingOnline)
{
    GameConfig computer = localMatch(GameType::LUDO, GameMode::COMPUTER, 2);
    open(computer);
    // Kept as a plain number, because the HUD it is read from is taken out before the comparison.
    const float rulesX = hud->find("rulesSetBtn")->position().x;
    controller().endGame();
    // open() hung this HUD in the scene itself, so the test takes it out before the next one goes
    // in.
    hud->removeFromParent();
    runFor(0.5f);

    open(localMatch(GameType::LUDO, GameMode::LOCAL, 3));
    for (const char* hidden : {"openMenuBtn", "openPrizeInfoBtn", "gemContainer", "prizeInfoContainer"}) {
        EXPECT_FALSE(shown(hidden)) << hidden;
    }
    EXPECT_TRUE(shown("leaveOfflineGameBtn"));
    EXPECT_FLOAT_EQ(hud->find("rulesSetBtn")->position().x, rulesX - 13);
    press("goOnlineBtn");
    EXPECT_NE(messageBox(), "") << "going online asks first, as leaving does";
}

TEST_F(Hud, LeavingAnOnlineMatchAsksUnlessThePlayerIsThroughWithIt)
{
    user().setGamesPlayed(3);
    // The match as the server would have it.
    open(localMatch(GameType::LUDO, GameMode::COMPUTER, 2), GameMode::ONLINE);
    EXPECT_TRUE(hud->find("gemContainer")->isVisible()) << "online, with undo, the gems show";

    press("openMenuBtn");
    press("leaveGameBtn");
    EXPECT_NE(messageBox(), "");
    // Closes the question without pressing either answer, so the match goes on and leaving can be
    // tried a second time.
    PopupController::sharedController()->closePopup(true);
    runFor(0.5f);
    game().getPlayer(game().getSelfIndex())->setState(PlayerState::FINISHED);
    press("openMenuBtn");
    press("leaveGameBtn");
    runFor(0.5f);
    EXPECT_EQ(messageBox(), "") << "a player who has finished leaves at once";
    // Leaving may end at the result or with no current game at all; either one counts as having
    // left.
    EXPECT_TRUE(isResultShown() || controller().getCurrentGame() == nullptr);
}

} // namespace
} // namespace tavrun
