/*
 * Tests the set-up of a match among players at one device, who need not be signed in. Names,
 * number of players, colours, teams and rules are entered through the widgets, and the result is
 * read either from the configuration that the popup builds or from the game that the play button
 * starts. Rows are the places in the form and seats are those on the board: the row that last
 * chose a colour fixes its own seat, and the other rows follow from there.
 */
#include "Controllers/Match/GameController.h"
#include "Core/Language/Application.h"
#include "Models/Match/Game.h"
#include "Models/Match/GameConfig.h"
#include "Models/Match/PlayerInfo.h"
#include "Tests/Views/MatchPopups/SetUpTest.h"
#include "Views/MatchPopups/OfflineStartPopup.h"

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::Pair;

// The popup is opened in the constructor, so each test starts with it on screen, set for two
// players.
class OfflineStart : public SetUpTest {
protected:
    OfflineStart() { popups().openOfflineStartPopup(); }

    static OfflineStartPopup& popup() { return *popups().cached<OfflineStartPopup>(); }
    // Rows count from 0, while the names shown count from 1: row 1 holds "Player 2".
    static std::string row(int index) { return "teamEditContainer/player" + std::to_string(index); }

    /// The three count buttons share a name, and tell themselves apart by their tags.
    static void choosePlayers(int count)
    {
        settle();
        tap(node("playerCountCheckBoxes").childWithTag(count));
    }

    // Opens the chooser from the row's own token and taps the chip whose tag is the wanted colour.
    // If no chip has that tag, nothing is tapped and no error is raised, and the mistake only
    // shows in the seats checked later.
    static void chooseColour(int rowIndex, int colour)
    {
        press(row(rowIndex) + "/tokenBtn");
        settle();
        for (const auto& button : node("colorSelectorTooltip").children()) {
            if (button->name() == "colorBtn" && button->tag() == colour) {
                tap(button.get());
            }
        }
    }

    /// Seat by seat: the name, and the id that the match files the seat under.
    static std::map<int, std::pair<std::string, std::string>> seats(const GameConfig& config)
    {
        std::map<int, std::pair<std::string, std::string>> all;
        // The configuration keeps the players in PL, keyed by seat number, with the name under NM
        // and the id under UI. Using an ordered map lets the tests list the seats from 0 to 3.
        for (const auto& [seat, player] : config.extra["PL"].asIntKeyMap()) {
            all[seat] = {player["NM"].asString(), player["UI"].asString()};
        }
        return all;
    }
};

TEST_F(OfflineStart, ThreeNamedPlayersStartALocalMatchInTheirColoursWithoutASignedInPlayer)
{
    choosePlayers(3);
    type(row(0) + "/name", "Anne");
    type(row(1) + "/name", "Finn");
    type(row(2) + "/name", "Mara");
    // Row 1 takes colour 2, and with it seat 2. The next row gets seat 3, and row 0 wraps round
    // the board to (3 + 1) % 4 = 0, which leaves seat 1 empty.
    chooseColour(1, 2);
    press("ludoVariants/variationList/variation3");
    press("playBtn");

    const Game* game = GameController::sharedController()->getCurrentGame();
    ASSERT_NE(game, nullptr);
    const GameConfig& config = *game->getGameConfig();
    EXPECT_EQ(config.players, 3);
    EXPECT_EQ(config.gameMode, GameMode::LOCAL);
    EXPECT_EQ(config.roomType, RoomType::FAST_FAST_FASTER);
    EXPECT_EQ(config.roomMode, RoomMode::NORMAL);
    EXPECT_EQ(config.stake, 0);
    // Finn chose yellow; Mara follows him round the board, and Anne follows her.
    ASSERT_EQ(game->getPlayerCount(), 3);
    EXPECT_EQ(game->getPlayer(2)->getName(), "Finn");
    EXPECT_EQ(game->getPlayer(3)->getName(), "Mara");
    EXPECT_EQ(game->getPlayer(0)->getName(), "Anne");
    // The game's own seat is that of the player who chose the colour, Finn at 2, and not that of
    // the first row.
    EXPECT_EQ(game->getSelfIndex(), 2);
}

TEST_F(OfflineStart, TheColourChooserOpensOnItsOwnRowBesideTheToken)
{
    choosePlayers(4);
    for (int index = 0; index < 4; ++index) {
        press(row(index) + "/tokenBtn");
        settle();
        const engine::Node& token = node(row(index) + "/tokenBtn");
        // Two opposite corners of the token in world coordinates give its extent. The centre of
        // each chip has to lie between the lower and upper edge and to the right of the token,
        // which holds only if the chooser moves to the row that opened it.
        const engine::Vec2 low = token.toWorld({0, 0});
        const engine::Vec2 high = token.toWorld({token.size().width, token.size().height});
        for (const auto& chip : node("colorSelectorTooltip").children()) {
            if (chip->name() != "colorBtn") {
                continue;
            }
            const engine::Vec2 centre = chip->toWorld(chip->size().center());
            EXPECT_GT(centre.y, low.y) << "row " << index << ", colour " << chip->tag();
            EXPECT_LT(centre.y, high.y) << "row " << index << ", colour " << chip->tag();
            EXPECT_GT(centre.x, high.x) << "the token stays in sight, row " << index;
        }
        press("inverseTooltipBtn");
    }
}

TEST_F(OfflineStart, EachInfoButtonOpensTheRulesOfItsVariantOverTheSetUp)
{
    for (const auto& [button, tab] :
         {std::pair{"var1infoBtn", "tab1"}, {"var2infoBtn", "tab2"}, {"var3infoBtn", "tab3"}}) {
        press(std::string("ludoVariants/variationList/") + button);
        // Reading the tab also closes the rules sheet, so the next info button can be pressed, and
        // at the end only the set-up is left open.
        EXPECT_EQ(rulesOnTop(), tab) << button;
    }
    EXPECT_TRUE(popup().isVisible());
    EXPECT_EQ(popups().countOpenPopups(), 1);
}

TEST_F(OfflineStart, PlayersOfOneNameKeepItAndSitUnderIdsOfTheirOwn)
{
    choosePlayers(4);
    for (int index = 0; index < 3; ++index) {
        type(row(index) + "/name", "Sam");
    }
    // The fourth player types a name that equals the id made for the second. The third Sam becomes
    // Sam#3, and since Sam#2 is already taken, this one gets Sam#2#2. The shown names stay as
    // typed.
    type(row(3) + "/name", "Sam#2");
    EXPECT_THAT(seats(popup().matchConfig()),
                ElementsAre(Pair(0, Pair("Sam", "Sam")), Pair(1, Pair("Sam", "Sam#2")), Pair(2, Pair("Sam", "Sam#3")),
                            Pair(3, Pair("Sam#2", "Sam#2#2"))));

    press("playBtn");
    const Game* game = GameController::sharedController()->getCurrentGame();
    ASSERT_NE(game, nullptr);
    // Seats are told apart by id, so two equal ids could merge two players into one. A count of
    // four shows that none was lost.
    EXPECT_EQ(game->getPlayerCount(), 4);
}

TEST_F(OfflineStart, TwoPlayersSitOppositeAndTeamsSitAsPartners)
{
    EXPECT_THAT(seats(popup().matchConfig()),
                ElementsAre(Pair(0, Pair("Player 1", "Player 1")), Pair(2, Pair("Player 2", "Player 2"))));
    EXPECT_EQ(popup().matchConfig().extra["SI"].asInt(), 0);

    // Ticking the box raises the number from two to four by itself. Choosing three players later
    // has to clear the box again, as the last check shows.
    press("tagTeamCheckbox/teamUpCheckBtn");
    EXPECT_EQ(popup().getPlayerCount(), 4) << "a team needs four";
    chooseColour(1, 2);
    const GameConfig config = popup().matchConfig();
    EXPECT_EQ(config.roomMode, RoomMode::TEAM);
    // Player 2 chose seat 2, so Player 3 sits at 3, Player 4 at 0 and Player 1 at 1. Rows that lie
    // two apart, such as 2 and 4, end up opposite each other, which is how partners sit.
    EXPECT_THAT(seats(config),
                ElementsAre(Pair(0, Pair("Player 4", "Player 4")), Pair(1, Pair("Player 1", "Player 1")),
                            Pair(2, Pair("Player 2", "Player 2")), Pair(3, Pair("Player 3", "Player 3"))));
    EXPECT_EQ(config.extra["SI"].asInt(), 2);

    choosePlayers(3);
    EXPECT_FALSE(popup().isTagTeamChecked()) << "three cannot play as teams";
}

TEST_F(OfflineStart, AnUntypedNameIsTheSeatsNumberInThePlayersLanguage)
{
    Application::setCurrentLanguage(LanguageType::Spanish);
    // The language changes after the popup has opened. The default name must therefore be looked
    // up when the field is left empty, not remembered from the opening.
    type(row(1) + "/name", "");
    EXPECT_EQ(node<engine::TextField>(row(1) + "/name").text(), "Jugador 2");
}

TEST_F(OfflineStart, AnEmptiedNameComesBackAndTypedNamesOutlastTheOpening)
{
    type(row(1) + "/name", "");
    EXPECT_EQ(node<engine::TextField>(row(1) + "/name").text(), "Player 2");
    type(row(0) + "/name", "Kofi");
    choosePlayers(4);
    // The fourth row chooses last, and so leads the seating until the popup closes. It no longer
    // plays when the next opening goes back to two players, and its choice must not go on placing
    // them.
    chooseColour(3, 1);
    press("closePopupBtn");
    settle();

    popups().openOfflineStartPopup();
    EXPECT_EQ(popup().getPlayerCount(), 2);
    EXPECT_EQ(popup().getPlayerNameByIndex(0), "Kofi");
    // Row 2 is the third and takes no part in a game for two; it stays in the form but is dimmed.
    EXPECT_EQ(node(row(2)).opacity(), 60);
    // The row that chose last no longer plays, so the first row leads with its colour.
    EXPECT_THAT(seats(popup().matchConfig()),
                ElementsAre(Pair(1, Pair("Kofi", "Kofi")), Pair(3, Pair("Player 2", "Player 2"))));
}

} // namespace
} // namespace tavrun
