/*
 * Checks which panel, buttons and cards the friend list popup shows, and what it announces when
 * they are pressed. A test sets the connection, the permission, the friends and the times of sent
 * dice, then opens the popup in one of its kinds and reads the scene. Cards live in recycling
 * lists that read the friends' vector as they scroll, so several tests replace the friends while a
 * list is open, closing or closed. Invitations leave the popup as events; the fixture listens
 * behind the openers and gathers the ids it hears.
 */
#include "Views/Social/FriendListPopup.h"

#include "Core/Events/ZTEventListener.h"
#include "Core/Names/Events.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Tests/Social/SocialTest.h"
#include "Views/Kit/ViewLists.h"
#include "Views/Lists/DynamicScrollView.h"

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Type = FriendListPopupType;

// Each name has to exist in the popup, because node() throws for one that does not. The order here
// is the order in which panel() joins them.
constexpr auto kPanels = std::to_array<std::string_view>(
    {"spinner", "loginPanel", "notEnoughPermission", "noFriendNode", "inAppFriendList", "tabularFriendList"});

/// The popup for the social player "me", who has given the friends permission. Friends are announced as the host
/// does: each letter is a friend's id.
class FriendListPopupTest : public SocialTest {
protected:
    FriendListPopupTest()
    {
        registerViews(boardGameViews());
        host.answer("FacebookInterface.hasGivenFriendsPermission", true);
        // Each announcement adds one string, however many ids it carries: a card gives "b", the
        // button for all may give "a,b". The target passed here is what the destructor removes by.
        engine::events().add(ZTEventListener::create(
                                 Events::EVENT_FRIEND_INVITE,
                                 [this](const DynamicValue& ids) { chosen.push_back(ids.asString()); }, this, false),
                             3);
    }
    // The listener holds a pointer to this fixture, so it must be gone before the fixture is; a
    // later event would call into a dead object.
    ~FriendListPopupTest() override { ZTEventListener::removeAllListenerForTarget(this); }

    static void open(Type type, std::string_view title = "FRIENDS")
    {
        popups().openFriendListPopup(type, title);
        runFor(0.5f);
    }
    static void close()
    {
        // closePopup() only starts the departure, and the half second lets it finish. Tests that
        // need a popup still on its way out call closePopup() themselves.
        popups().closePopup(true);
        runFor(0.5f);
    }

    template <typename T = engine::Node>
    static T& node(std::string_view path)
    {
        T* found = scene().find<T>(path);
        // Throwing ends the test with the path in the message, where a null pointer would be
        // followed by the reference below.
        if (found == nullptr) {
            throw std::out_of_range("no such node: " + std::string(path));
        }
        return *found;
    }
    static void press(std::string_view path)
    {
        // A press moves the clock by 0.6 s in all, which matters to a test that counts on the
        // popup being in mid-movement.
        runFor(0.5f);
        tap(&node(path));
        runFor(0.1f);
    }
    /// The one panel that shows.
    static std::string panel()
    {
        // Joins whatever is visible, so two panels at once give a text such as "spinner
        // loginPanel" and fail the comparison, and no panel at all gives an empty one.
        std::string shown;
        for (const std::string_view name : kPanels) {
            if (node(name).isVisible()) {
                shown += (shown.empty() ? "" : " ") + std::string(name);
            }
        }
        return shown;
    }
    /// The recycling list of that panel, once it has been made.
    static DynamicScrollView* listIn(std::string_view panelName)
    {
        // Looks at direct children only. Null means that the panel has had no list so far; a list
        // that is hidden or empty is still found.
        for (const engine::Ref<engine::Node>& child : node(panelName).children()) {
            if (auto* list = dynamic_cast<DynamicScrollView*>(child.get())) {
                return list;
            }
        }
        return nullptr;
    }
    /// The names on the cards of that panel's list, from the top.
    static std::vector<std::string> cards(std::string_view panelName)
    {
        // The container's children need not stand in the order of their places, so they are sorted
        // by height. Height grows upwards, hence the minus: cards at -40 and -120 become 40 and
        // 120, and the upper one comes first. Only cards that exist at the moment are named, which
        // for a long list is a window of it.
        std::vector<std::pair<float, std::string>> byHeight;
        if (DynamicScrollView* list = listIn(panelName)) {
            for (const engine::Ref<engine::Node>& card : list->container().children()) {
                byHeight.emplace_back(-card->position().y, card->find<engine::Text>("name")->text());
            }
        }
        std::ranges::sort(byHeight);
        std::vector<std::string> names;
        for (const auto& [height, name] : byHeight) {
            names.push_back(name);
        }
        return names;
    }
    // Needs a list in the panel, unlike cards(), which takes a missing one as empty. The card
    // belongs to the list, so look it up again after a refresh or a new opening. Null when no
    // present card has the name.
    static engine::Node* cardOf(std::string_view panelName, std::string_view name)
    {
        for (const engine::Ref<engine::Node>& card : listIn(panelName)->container().children()) {
            if (card->find<engine::Text>("name")->text() == name) {
                return card.get();
            }
        }
        return nullptr;
    }
    static bool enabled(std::string_view path) { return node<engine::Widget>(path).isEnabled(); }

    /// What the friend cards and "sendAllBtn" announced to a listener behind the openers.
    std::vector<std::string> chosen;
};

TEST_F(FriendListPopupTest, EachStandingWithTheSocialNetworkHasItsPanel)
{
    // The rows show which condition wins. The guest has permission and friends and still gets
    // "loginPanel"; the player without permission has friends and still gets
    // "notEnoughPermission". The friends decide only when the other two hold.
    const struct {
        const char* standing;
        bool connected;
        bool permission;
        std::string_view friends;
        std::string panel;
    } cases[] = {
        {"a guest", false, true, "ab", "loginPanel"},
        {"no permission", true, false, "ab", "notEnoughPermission"},
        {"no friends", true, true, "", "noFriendNode"},
        {"friends", true, true, "ab", "inAppFriendList"},
    };
    for (const auto& each : cases) {
        storage().markConnected(each.connected);
        host.answer("FacebookInterface.hasGivenFriendsPermission", each.permission);
        announceFriends(each.friends);
        open(Type::Challenge);
        EXPECT_EQ(panel(), each.panel) << each.standing;
        EXPECT_EQ(node<engine::Text>("title").text(), "Friends") << each.standing;
        close();
    }

    storage().markConnected(false);
    open(Type::Challenge);
    press("loginPanel/loginWithFb");
    EXPECT_EQ(host.callsOf("FacebookInterface.login").size(), 1U);
    EXPECT_EQ(panel(), "loginPanel") << "until the friends arrive";
    // The connection is marked before the friends arrive, so that the popup finds a connected
    // player when the announcement makes it choose its panel again.
    storage().markConnected(true);
    announceFriends("ab");
    EXPECT_EQ(panel(), "inAppFriendList") << "a player who logs in from here sees the list";
    close();

    host.answer("FacebookInterface.hasGivenFriendsPermission", false);
    open(Type::Challenge);
    press("fbGrantAccessBtn");
    // The host's record covers the whole test, so this is the first request from the permission
    // panel and the second login call overall.
    EXPECT_EQ(host.callsOf("FacebookInterface.login").size(), 2U);
    EXPECT_EQ(panel(), "spinner");
}

TEST_F(FriendListPopupTest, ThePlainListShowsEveryFriendInOrderWithTheButtonsOfItsKind)
{
    // Given as c, a, b and expected below as a, b, c, so the order of the cards is not that of the
    // announcement.
    announceFriends("cab");
    // The request button's place depends on its neighbour: alone it stands at 150, beside the
    // share button at 200.
    const struct {
        Type type;
        bool share;
        float requestX;
        std::string request;
        std::string label;
        float labelSize;
    } cases[] = {
        {Type::Challenge, false, 150, "Add friends", "Challenge", 9},
        {Type::SeatInvite, true, 200, "Invite", "Invite", 12},
        {Type::MatchInvite, true, 200, "Invite", "Invite", 12},
    };
    for (const auto& each : cases) {
        open(each.type, "INVITE_FRIENDS_MESSAGE");
        EXPECT_EQ(popups().getCurrentFriendListPopupType(), each.type);
        ASSERT_EQ(panel(), "inAppFriendList");
        EXPECT_THAT(cards("inAppFriendList"), ElementsAre("Full a", "Full b", "Full c")) << "the file's order";
        EXPECT_EQ(node("inAppFriendList/shareInviteLinkBtn").isVisible(), each.share);
        EXPECT_EQ(node("fbShareGameRequestBtn").position().x, each.requestX);
        EXPECT_EQ(node<engine::Text>("fbShareGameRequestBtn/text").text(), each.request);
        // Each opening labels the cards anew, because they read the type of the list.
        const auto& label = cardOf("inAppFriendList", "Full b")->find<engine::Text>("actionBtnText");
        EXPECT_EQ(label->text(), each.label);
        EXPECT_EQ(label->style().size, each.labelSize);
        close();
    }

    // The same kinds once more with nobody to list. The share flag now decides the message as well
    // as the button.
    announceFriends("");
    for (const auto& each : cases) {
        open(each.type);
        EXPECT_EQ(node("noFriendNode/shareInviteLinkBtn").isVisible(), each.share);
        EXPECT_EQ(node("inviteFriendMessage").isVisible(), each.share) << "it asks for what the button does";
        close();
    }
}

TEST_F(FriendListPopupTest, ItsButtonsLeaveTheInvitationToWhoeverOpenedIt)
{
    announceFriends("ab");
    // record() hands out a list that grows as events come in, so both are taken before the buttons
    // are pressed and read afterwards.
    const DynamicValueList& added = record(Events::EVENT_FRIEND_ADD);
    const DynamicValueList& shared = record(Events::EVENT_WHATSAPP_INVITE);
    open(Type::MatchInvite);
    press("fbShareGameRequestBtn");
    press("inAppFriendList/shareInviteLinkBtn");
    tap(cardOf("inAppFriendList", "Full b")->find("sendBtn"));
    EXPECT_EQ(added.size(), 1U);
    EXPECT_EQ(shared.size(), 1U);
    EXPECT_THAT(chosen, ElementsAre("b"));
    // A friend who was invited cannot be invited twice in one opening. The mark is kept for the
    // friend, so closing has to clear it or the next opening would show the button disabled.
    EXPECT_FALSE(cardOf("inAppFriendList", "Full b")->find<engine::Widget>("sendBtn")->isEnabled());

    close();
    open(Type::MatchInvite);
    EXPECT_TRUE(cardOf("inAppFriendList", "Full b")->find<engine::Widget>("sendBtn")->isEnabled())
        << "closing cleared the mark";
}

TEST_F(FriendListPopupTest, TheLuckyDiceTabsArrangeThemselvesByWhoMayGetDiceNow)
{
    // The button for all appears from two friends who may get dice. With "abc" playing and c sent
    // to lately, a and b remain and it shows; with "ab" and b sent to, only a remains and it does
    // not. On the other tab it also moves the request button, from 150 to 95, and takes 205
    // itself.
    const struct {
        const char* what;
        Type tab;
        std::string_view playing;
        std::string_view invitable;
        /// Friends who were sent dice within the day.
        std::string_view recent;
        bool noPlaying, noInvitable, list, request;
        /// Where a shown button stands; a hidden one may keep its place.
        std::optional<float> requestX;
        bool sendAll;
        float sendAllX;
    } cases[] = {
        {"no friends who play", Type::None, "", "xy", "", true, false, false, true, 150, false, 0},
        {"none to invite", Type::LuckyDice, "ab", "", "", false, true, false, false, 95, false, 0},
        {"two who play may", Type::None, "abc", "", "c", false, false, true, false, 95, true, 150},
        {"two to invite may", Type::LuckyDice, "", "xyz", "z", false, false, true, true, 95, true, 205},
        {"one who plays may", Type::None, "ab", "", "b", false, false, true, false, std::nullopt, false, 0},
        {"one to invite may", Type::LuckyDice, "", "xy", "x", false, false, true, true, 150, false, 0},
    };
    for (const auto& each : cases) {
        announceFriends(each.playing);
        announceFriends(each.invitable, kInvitableFriendsFile);
        // Nothing in the loop clears these times, so the order of the rows matters. The third row
        // counts a and b, and only the fifth marks b; the fourth counts x and y, and only the
        // sixth marks x. Swapped, the earlier rows would come out one friend short and lose their
        // button for all.
        for (const char id : each.recent) {
            storage().updateLuckyDiceSentTime(std::string(1, id));
        }
        open(Type::LuckyDice, "SEND_LUCKY_DICES");
        // The tab of friends who play comes first; "LuckyDice" here stands for the other one.
        const bool invitable = each.tab == Type::LuckyDice;
        if (invitable) {
            press("tab6");
        }
        ASSERT_EQ(panel(), "tabularFriendList") << each.what;
        // The current tab is the disabled one, and its base is drawn at 50. A tab that can be
        // pressed is enabled, with its base at 100.
        EXPECT_EQ(enabled("tab5"), invitable) << each.what;
        EXPECT_EQ(enabled("tab6"), !invitable) << each.what;
        EXPECT_EQ(node("tab5/base").opacity(), invitable ? 100 : 50) << each.what;
        EXPECT_EQ(node("tab6/base").opacity(), invitable ? 50 : 100) << each.what;
        EXPECT_EQ(node("noInAppFriend").isVisible(), each.noPlaying) << each.what;
        EXPECT_EQ(node("noFacebookFriend").isVisible(), each.noInvitable) << each.what;
        // The list is looked up in every row, also for an empty tab: there it exists and is merely
        // hidden.
        EXPECT_EQ(listIn("tabularFriendList")->isVisible(), each.list) << each.what;
        const engine::Node& request = node("sendLuckyDiceRequestBtn");
        EXPECT_EQ(request.isVisible(), each.request) << each.what;
        if (each.requestX) {
            EXPECT_EQ(request.position().x, *each.requestX) << each.what;
        }
        EXPECT_EQ(node("sendAllBtn").isVisible(), each.sendAll) << each.what;
        if (each.sendAll) {
            EXPECT_EQ(node("sendAllBtn").position().x, each.sendAllX) << each.what;
        }
        close();
    }
}

TEST_F(FriendListPopupTest, SendingToAllNamesEveryFriendWhoMayGetDiceUpToFifty)
{
    // Sixty different ids of one character, from '0' (48) to 'k' (107). The comma (44) lies
    // outside that range, so it can only be a separator in the announcement.
    std::string sixty;
    for (char id = '0'; sixty.size() < 60; ++id) {
        sixty += id;
    }
    // In the first row "sent" is unused, since the expected ids are worked out below. The last row
    // leaves nobody: the announcement still comes, once, with no ids in it.
    const struct {
        std::string_view friends;
        std::string_view recent;
        std::string sent;
    } cases[] = {
        {sixty, "", ""},
        {"ab", "a", "b"},
        {"cd", "cd", ""},
    };
    for (const auto& each : cases) {
        chosen.clear();
        announceFriends(each.friends);
        // Opened before the times are stored, because the button is shown or hidden by the count
        // at that moment. Were a marked earlier, b alone would be left and there would be no
        // button to press.
        open(Type::LuckyDice, "SEND_LUCKY_DICES");
        // Dice sent since the list was laid out count too.
        for (const char id : each.recent) {
            storage().updateLuckyDiceSentTime(std::string(1, id));
        }
        press("sendAllBtn");
        ASSERT_EQ(chosen.size(), 1U);
        if (each.friends == sixty) {
            const std::string inOrder = roster();
            std::string first50;
            for (std::size_t id = 0; id < 50; ++id) {
                // roster() has one character between ids, so id number n stands at 2n: the first
                // at 0, the fiftieth at 98. Fifty ids and 49 commas make 99 characters.
                first50 += (id == 0 ? "" : ",") + inOrder.substr(id * 2, 1);
            }
            EXPECT_EQ(chosen.front(), first50);
        } else {
            EXPECT_EQ(chosen.front(), each.sent);
        }
        close();
    }
}

TEST_F(FriendListPopupTest, ARefreshOfTheFriendsReplacesTheTabsWithThePlainList)
{
    announceFriends("abc");
    open(Type::LuckyDice, "SEND_LUCKY_DICES");
    ASSERT_EQ(panel(), "tabularFriendList");
    announceFriends("d");
    EXPECT_EQ(panel(), "inAppFriendList");
    EXPECT_THAT(cards("inAppFriendList"), ElementsAre("Full d"));
    // Holds for a list without cards as well as for no list at all, since cards() gives no names
    // in both cases.
    EXPECT_THAT(cards("tabularFriendList"), IsEmpty()) << "its cards belonged to the friends that went";
}

/// The invitable friends are read again when the host rewrites their file. The tab that shows them is laid out anew,
/// so that no card is left bound to a friend who went with the old list.
TEST_F(FriendListPopupTest, ARefreshOfTheInvitableFriendsRebuildsTheirTab)
{
    announceFriends("ab");
    announceFriends("xyz", kInvitableFriendsFile);
    open(Type::LuckyDice, "SEND_LUCKY_DICES");
    press("tab6");
    EXPECT_THAT(cards("tabularFriendList"), ElementsAre("Full x", "Full y", "Full z"));

    announceFriends("p", kInvitableFriendsFile);
    EXPECT_EQ(panel(), "tabularFriendList");
    EXPECT_FALSE(enabled("tab6"));
    ASSERT_THAT(cards("tabularFriendList"), ElementsAre("Full p"));
    // Three friends went and one came, which is below the two that the button for all needs.
    EXPECT_FALSE(node("sendAllBtn").isVisible()) << "counted again";
    // The id announced proves what the new card is bound to; a card left from the old list would
    // name x, y or z.
    tap(cardOf("tabularFriendList", "Full p")->find("sendBtn"));
    EXPECT_THAT(chosen, ElementsAre("p"));

    press("tab5");
    announceFriends("q", kInvitableFriendsFile);
    EXPECT_THAT(cards("tabularFriendList"), ElementsAre("Full a", "Full b")) << "the other tab stays";
}

/// A list reads its vector as it scrolls. A refresh that empties the friends, and one while the list is closing or
/// closed, must leave no list behind that still reads the vector that went.
TEST_F(FriendListPopupTest, NoListKeepsTheFriendsThatARefreshTookAway)
{
    std::string many;
    for (char id = 'a'; id <= 'p'; ++id) {
        many += id;
    }
    // Walks through 46 positions, from -900 to 0 in steps of 20, so that a list which still held
    // friends would make cards from them on the way. A list that has let go of its vector stays
    // without cards throughout.
    const auto scrollThrough = [](DynamicScrollView* list) {
        ASSERT_NE(list, nullptr);
        for (float y = -900; y <= 0; y += 20) {
            list->jumpTo({0, y});
        }
        EXPECT_THAT(list->container().children(), IsEmpty());
    };

    announceFriends(many);
    open(Type::Challenge);
    // The bare pointer is used to the end of the test, through closings and refreshes. That relies
    // on the popup staying alive between openings, together with its lists.
    DynamicScrollView* plain = listIn("inAppFriendList");
    // More than two cards but fewer than the sixteen friends: the rest would be made while
    // scrolling, which is when the vector is read.
    EXPECT_THAT(cards("inAppFriendList"), testing::SizeIs(testing::AllOf(testing::Gt(2U), testing::Lt(many.size()))))
        << "a window of cards";
    announceFriends("");
    EXPECT_EQ(panel(), "noFriendNode");
    scrollThrough(plain);

    announceFriends(many);
    open(Type::LuckyDice, "SEND_LUCKY_DICES");
    DynamicScrollView* tabbed = listIn("tabularFriendList");
    EXPECT_FALSE(cards("tabularFriendList").empty());
    popups().closePopup(true);
    // No time has run since closePopup(), so this refresh meets the popup while it leaves. The one
    // after the half second meets it closed, and though it brings friends again, neither list may
    // take them up.
    announceFriends("");
    scrollThrough(tabbed);
    runFor(0.5f);
    announceFriends(many);
    scrollThrough(tabbed);
    scrollThrough(plain);

    // Opened again while it leaves, it is laid out again but not shown again.
    open(Type::Challenge);
    popups().closePopup(true);
    popups().openFriendListPopup(Type::Challenge, "FRIENDS");
    runFor(0.5f);
    announceFriends("");
    scrollThrough(plain);
}

TEST_F(FriendListPopupTest, ClosingBeforeTheFriendsFileWasEverReadIsHarmless)
{
    FriendController::reset();
    // Null here means that the friends were never read, which is not the same as an empty list.
    // Closing clears the invited marks and has to cope with it.
    ASSERT_EQ(friends().getFriendList(), nullptr);
    announceFriends("xy", kInvitableFriendsFile);
    open(Type::LuckyDice, "SEND_LUCKY_DICES");
    EXPECT_TRUE(node("noInAppFriend").isVisible());
    press("tab6");
    tap(cardOf("tabularFriendList", "Full x")->find("sendBtn"));
    close();
    open(Type::LuckyDice, "SEND_LUCKY_DICES");
    press("tab6");
    // The mark on x was set before the close, so this shows that the invitable friends are cleared
    // even when the other list is null.
    EXPECT_TRUE(cardOf("tabularFriendList", "Full x")->find<engine::Widget>("sendBtn")->isEnabled());
}

} // namespace
} // namespace tavrun
