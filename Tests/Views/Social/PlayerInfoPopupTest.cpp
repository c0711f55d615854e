/*
 * Opens the player info popup during a match and checks what it shows for the player's own record
 * and for opponents. An opponent's figures arrive in two steps: the game receives the card, then
 * an event naming the player tells the popup to read it. The popup therefore has to compare the id
 * in the event with the player it shows at that moment.
 */
#include "Controllers/Match/GameController.h"
#include "Controllers/PopupController.h"
#include "Core/Events/ZTEventPublisher.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"
#include "Tests/Support/Match/MatchTest.h"

namespace tavrun {
namespace {

class PlayerCard : public support::MatchTest {
protected:
    static PopupController& popups() { return *PopupController::sharedController(); }
    static std::string text(std::string_view path) { return scene().find<engine::Text>(path)->text(); }
    static bool shown(std::string_view path) { return scene().find(path)->isShown(); }
    /// The seat's player, whose card the match now holds.
    static std::string cardFor(int seatIndex, const DynamicValueMap& figures)
    {
        const std::string id = seat(seatIndex).getUserId();
        DynamicValueMap card = figures;
        // The card carries its player's id under this key, next to the figures given by the test.
        card["UI"] = id;
        game().setPlayerStat(card);
        return id;
    }
};

TEST_F(PlayerCard, TheOwnCardComesFromTheRecordWithoutABlockButton)
{
    user().deserialize({{"name", "Anne Bonny"}, {"xp", 250}});
    popups().openPlayerInfoPopup(user().getPid());
    runFor(0.5f);
    EXPECT_EQ(text("name"), "Anne Bonny");
    EXPECT_EQ(text("userid"), "User Id: " + user().getPid());
    EXPECT_EQ(text("winRate"), "N/A");
    EXPECT_TRUE(shown("infoNode"));
    EXPECT_FALSE(shown("reportBtn"));
    EXPECT_FALSE(shown("editNameBtn")) << "only in the lobby";
}

TEST_F(PlayerCard, ALateAnswerAboutAnotherPlayerLeavesTheCardAndTheBlockAlone)
{
    start(localMatch(GameType::LUDO, GameMode::LOCAL, 3));
    const std::string first = seat(1).getUserId();
    const std::string second = seat(2).getUserId();
    popups().openPlayerInfoPopup(first);
    runFor(0.5f);
    EXPECT_EQ(text("name"), "Fetching details...");

    // The popup now turns to the second player while the answer about the first is still to come.
    popups().openPlayerInfoPopup(second);
    cardFor(1, {{"XP", 900}, {"CO", 5}});
    // The first player's card is in the game by now, but the popup shows the second, so this event
    // must not fill it.
    publish(Events::EVENT_PLAYER_INFO, first);
    EXPECT_EQ(text("name"), "Fetching details...") << "the answer about the player shown before";
    cardFor(2, {{"XP", 40}, {"CO", 77}, {"GP", 4}, {"2GW", 1}});
    publish(Events::EVENT_PLAYER_INFO, second);
    EXPECT_EQ(text("name"), seat(2).getName());
    EXPECT_EQ(text("currentCoins"), "77");
    // The xp comes from the second player's card; 900 here would mean that the first one's had
    // been used.
    EXPECT_EQ(text("xp"), "40") << "from the card";
    EXPECT_EQ(text("reportBtn/text"), "Block");

    press("reportBtn");
    // The block goes to the player on show, not to the one for whom the popup was opened first.
    EXPECT_TRUE(UserLocalStorage::getInstance()->isBlocked(second));
    EXPECT_FALSE(UserLocalStorage::getInstance()->isBlocked(first));
    EXPECT_EQ(text("reportBtn/text"), "Unblock");
    // The same button takes the block back, and its caption follows the stored state each time.
    press("reportBtn");
    EXPECT_FALSE(UserLocalStorage::getInstance()->isBlocked(second));
    EXPECT_EQ(text("reportBtn/text"), "Block");
}

} // namespace
} // namespace tavrun
