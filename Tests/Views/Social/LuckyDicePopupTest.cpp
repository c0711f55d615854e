/*
 * Checks the lucky dice popup with a real server behind it: rolling, the reward for a full set, a
 * refused roll and the way to ask friends for dice. The server's record is written first and the
 * player signs in afterwards, so client and server begin with the same dice. A test then presses
 * the button, lets time run for the answer and compares the scene with the server's record. While
 * open, the popup also handles the friends chosen in the friend list, ahead of the lobby.
 */
#include "Core/Events/ZTEventListener.h"
#include "Core/Names/Events.h"
#include "Engine/Scene/Sprite.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Player/User.h"
#include "Tests/Social/SocialTest.h"
#include "Views/Kit/ViewLists.h"
#include "Views/Social/FriendListPopup.h"

namespace tavrun {
namespace {

using testing::ElementsAre;

/// The popup against the real server, for the player "me", whose friend "a" has sent the dice.
class LuckyDicePopupTest : public SocialTest {
protected:
    LuckyDicePopupTest() { registerViews(boardGameViews()); }

    /// Each die as the server keeps it: the sender's record, the sender's id and the time.
    void give(int dice, std::vector<int> rolls = {})
    {
        // The record is changed and saved before signIn(), which brings the dice to the client. In
        // the other order the popup would open with the old ones.
        server::PlayerRecord stored = *server.players().identify(kDeviceId, "me");
        for (int die = 0; die < dice; ++die) {
            // The counter serves as the time and keeps the dice apart: two of them are stored as
            // "9|a|0|" and "9|a|1|".
            stored.dice.push_back("9|a|" + std::to_string(die) + "|");
        }
        // Rolls already made in the present set. With {6, 6} two dice lie on the table and the
        // next roll completes the three.
        stored.rolls = std::move(rolls);
        server.players().save(stored);
        ASSERT_TRUE(signIn());
        popups().openLuckyDicePopup();
        runFor(0.5f);
    }
    // Read afresh from the store at each call, so it tells what the server holds and not what the
    // client believes.
    [[nodiscard]] int serverGems() { return server.players().identify(kDeviceId, "me")->gems; }

    template <typename T = engine::Node>
    static T& node(std::string_view path)
    {
        T* found = scene().find<T>(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    static std::string text(std::string_view path) { return node<engine::Text>(path).text(); }
    static bool shown(std::string_view path) { return node(path).isShown(); }
    static void press(std::string_view path)
    {
        // Time runs before the tap and not after it, so a test can look at the state right after
        // the press, before the server has answered.
        runFor(0.5f);
        tap(&node(path));
    }
    /// What the die at that place shows, "" when it is not shown.
    static std::string face(int place)
    {
        // A die that is missing and one that is hidden give the same answer.
        const auto* die = scene().find<engine::Sprite>("middleNode/dice" + std::to_string(place));
        return die != nullptr && die->isVisible() ? std::string(die->picture().name()) : "";
    }
};

TEST_F(LuckyDicePopupTest, AFriendsDieIsRolledByTheServerAndTheThirdPaysItsSet)
{
    give(2, {6, 6});
    EXPECT_EQ(text("countContainer/value"), "2");
    EXPECT_EQ(text("senderText"), "Sent by Friend");
    EXPECT_EQ(face(1), "dice6.png");
    EXPECT_EQ(face(2), "dice6.png");
    EXPECT_TRUE(shown("finalDicePanel3")) << "a die waits for it";
    const int gemsBefore = user()->getPotions();

    press("rollDiceBtn");
    // Disabled from the press on, while the answer is still to come, so that one press sends one
    // roll.
    EXPECT_FALSE(node<engine::Button>("rollDiceBtn").isEnabled());
    runFor(0.3f);
    EXPECT_EQ(serverHeard("CLLD").size(), 1U);
    runFor(1);
    const std::string rolled = face(3);
    EXPECT_NE(rolled, "dice0.png");
    EXPECT_TRUE(shown("rewardNode")) << "after the set's last die";
    // The whole balance is taken as the prize, which works because this player's record starts
    // without gems. The client's count is compared by its growth instead.
    const int won = serverGems();
    EXPECT_GE(won, 3);
    EXPECT_EQ(text("gemCount"), std::to_string(won) + " GEMS");
    EXPECT_EQ(user()->getPotions(), gemsBefore + won);
    EXPECT_EQ(std::string(node<engine::Sprite>("rewardNode/dicePanel3/dice").picture().name()), rolled);

    press("thanksBtn");
    EXPECT_FALSE(shown("rewardNode"));
    EXPECT_EQ(face(1), "") << "a new set";
    EXPECT_TRUE(shown("finalDicePanel1")) << "the last die waits";
    EXPECT_FALSE(shown("finalDicePanel2"));
    // Two dice were given and one was rolled. The set of three is cleared from the table, and the
    // die that is left belongs to the next set.
    EXPECT_EQ(text("countContainer/value"), "1");
}

TEST_F(LuckyDicePopupTest, ARefusedRollSaysSoAndRedrawsTheServersDice)
{
    give(1);
    // The client is given two dice that the server does not know, while the server has one of its
    // own. Opening again draws the two; the roll is then refused, and the count falls to the
    // server's one.
    user()->getLuckyDiceInfo()->setAvailableDice({"made|up|0|", "made|up|1|"});
    popups().openLuckyDicePopup();
    EXPECT_EQ(text("countContainer/value"), "2");

    press("rollDiceBtn");
    runFor(1.5f);
    EXPECT_EQ(text("normalContent"), "Something went wrong. Please try again.");
    EXPECT_EQ(text("countContainer/value"), "1") << "the server's list";
    // No face appears, since a refused roll adds nothing to the set.
    EXPECT_EQ(face(1), "");
    EXPECT_TRUE(node<engine::Button>("rollDiceBtn").isEnabled());
}

TEST_F(LuckyDicePopupTest, WithoutDiceTheRollAsksFriendsForSome)
{
    give(0);
    EXPECT_EQ(node("templateDice").color(), (engine::Color{166, 166, 166}));
    EXPECT_FALSE(shown("rollPointer"));
    EXPECT_FALSE(shown("countContainer"));
    EXPECT_EQ(text("senderText"), "No dice to roll.\nSend dice to friends and get some back.");
    EXPECT_FALSE(shown("finalDicePanel1"));

    press("rollDiceBtn");
    // With nothing to roll, the same button opens the friend list and the server is not asked.
    EXPECT_EQ(serverHeard("CLLD").size(), 0U);
    EXPECT_EQ(popups().getCurrentFriendListPopupType(), FriendListPopupType::LuckyDice);
    const auto* list = popups().cached<FriendListPopup>();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->find<engine::Text>("title")->text(), "Send lucky dice");
    EXPECT_TRUE(shown("rollDiceBtn"));
}

TEST_F(LuckyDicePopupTest, WhileOpenItTakesTheChosenFriendsFromTheLobby)
{
    give(0);
    int heardByLobby = 0;
    // Plays the lobby's part at priority 3, behind the popup's own listener. It hears nothing as
    // long as the popup takes the event and keeps it from going further.
    engine::events().add(ZTEventListener::create(
                             Events::EVENT_FRIEND_INVITE, [&](const DynamicValue&) { ++heardByLobby; }, this, false),
                         3);
    publish(Events::EVENT_FRIEND_INVITE, std::string("b,c"));
    publish(Events::EVENT_FRIEND_INVITE, std::string(""));
    using Request = std::vector<engine::HostValue>;
    // One request for the two announcements: both ids go out together, and the empty choice sends
    // nothing.
    EXPECT_THAT(host.callsOf("FacebookInterface.sendGameRequest"),
                ElementsAre(Request{std::string("Lucky Dices"), std::string("You got Lucky Dice from your friend"),
                                    std::string("b,c"), std::string(""), 1, 1}));
    EXPECT_EQ(heardByLobby, 0);

    popups().closePopup(true);
    runFor(0.5f);
    publish(Events::EVENT_FRIEND_INVITE, std::string("b"));
    EXPECT_EQ(heardByLobby, 1) << "once it has gone";
    // The listener writes to a local variable, so it has to be removed before the test returns.
    ZTEventListener::removeAllListenerForTarget(this);
}

} // namespace
} // namespace tavrun
