/*
 * Binds friend data to pooled list cards and checks the name, presence, send button and picture.
 * Whether the button is enabled depends on state outside the card: the invited mark on the data,
 * the players of a running match and, with the lucky dice popup open, the time dice were last
 * sent. That state is read when `setInfo` is called, so the tests set it up first and bind again
 * after a change. Picture downloads go to a test HTTP endpoint, which counts the requests.
 */
#include "Controllers/Match/GameController.h"
#include "Core/Config/Deployment.h"
#include "Core/Events/ZTEventListener.h"
#include "Core/Names/Events.h"
#include "Core/UserLocalStorage.h"
#include "Engine/Widgets/Button.h"
#include "Engine/Widgets/Text.h"
#include "Models/Match/GameConfig.h"
#include "Models/Social/FriendScrollData.h"
#include "Tests/Support/Engine/HttpEndpoint.h"
#include "Tests/Views/ViewTest.h"
#include "Views/Kit/ProfilePic.h"
#include "Views/Lists/DynamicScrollCardPool.h"
#include "Views/Lists/FriendScrollCard.h"

namespace tavrun {
namespace {

engine::Ref<FriendScrollData> pal(std::string_view name, std::string_view snuid, OnlineStatus::State state)
{
    auto data = engine::makeRef<FriendScrollData>();
    data->setFullName(name);
    data->setSnuid(snuid);
    data->setOnlineStatus({.state = state});
    return data;
}

class FriendCard : public ViewTest {
protected:
    /// A card from the lists' pool, on screen.
    static FriendScrollCard& newCard()
    {
        auto* card = dynamic_cast<FriendScrollCard*>(
            DynamicScrollCardPool::getInstance()->getCardForUse(FriendScrollCard::kCardType));
        // `ASSERT_NE` would not compile here, as it returns without a value and this function has
        // a result.
        EXPECT_NE(card, nullptr);
        scene().addChild(card);
        return *card;
    }
};

/// The one round picture that the node holds, or null if it holds none or several.
const ProfilePic* pictureIn(const engine::Node& node)
{
    const ProfilePic* found = dynamic_cast<const ProfilePic*>(&node);
    for (const auto& child : node.children()) {
        if (const ProfilePic* inside = pictureIn(*child)) {
            // With two finds below one node there is no single answer, and null keeps a test from
            // comparing an arbitrary one.
            if (found != nullptr) {
                return nullptr;
            }
            found = inside;
        }
    }
    return found;
}

bool sendEnabled(const FriendScrollCard& card)
{
    return card.find<engine::Widget>("sendBtn")->isEnabled();
}

TEST_F(FriendCard, NamesArePresentedByPresenceAndCutAfterFourteenBytes)
{
    FriendScrollCard& card = newCard();
    // The limit is 14 bytes of UTF-8, not characters. `Fifteen bytes!!` has 15, so the first 14
    // stay and two dots follow. In `Ann Marie Lööf` the second `ö` takes bytes 14 and 15, so the
    // cut moves back to 13 and leaves `Ann Marie Lö`. The cases share one card and their order
    // matters: offline friends leave the location text alone, so it still reads `Playing` from the
    // second case.
    const struct {
        engine::Ref<FriendScrollData> friendData;
        std::string shown;
        bool online;
        float nameY;
        std::string location;
    } cases[] = {
        {pal("Fourteen bytes", "1", OnlineStatus::State::Lobby), "Fourteen bytes", true, 31, "Lobby"},
        {pal("Fifteen bytes!!", "2", OnlineStatus::State::Playing), "Fifteen bytes!..", true, 31, "Playing"},
        // The card last showed a friend online; this one is not.
        {pal("Mara", "3", OnlineStatus::State::Offline), "Mara", false, 25, "Playing"},
        // A name is no key of the game's texts, and is cut between its characters.
        {pal("FRIENDS", "4", OnlineStatus::State::Offline), "FRIENDS", false, 25, "Playing"},
        {pal("Ann Marie Lööf", "5", OnlineStatus::State::Offline), "Ann Marie Lö..", false, 25, "Playing"},
    };
    for (const auto& each : cases) {
        card.setInfo(each.friendData.get());
        EXPECT_EQ(card.find<engine::Text>("name")->text(), each.shown);
        EXPECT_EQ(card.find("online")->isVisible(), each.online) << each.shown;
        EXPECT_EQ(card.find("name")->position().y, each.nameY) << each.shown;
        EXPECT_EQ(card.find<engine::Text>("location")->text(), each.location) << each.shown;
        EXPECT_TRUE(sendEnabled(card)) << each.shown;
    }
    EXPECT_EQ(card.getHeight(), card.getMinCardHeight());
    EXPECT_GT(card.getHeight(), 0);
}

TEST_F(FriendCard, AnInvitedFriendStaysGreyWhereverTheListShowsThemAndTheirIdIsAnnounced)
{
    std::vector<std::string> announced;
    // The address of `announced` serves as the listener's target, by which it is removed at the
    // end. That must happen before the vector goes out of scope, as the handler writes to it by
    // reference.
    engine::events().add(ZTEventListener::create(
                             Events::EVENT_FRIEND_INVITE,
                             [&announced](const DynamicValue& id) { announced.push_back(id.asString()); }, &announced,
                             false),
                         3);
    FriendScrollCard& card = newCard();
    const engine::Ref<FriendScrollData> finn = pal("Finn", "fb-finn", OnlineStatus::State::Lobby);
    const engine::Ref<FriendScrollData> anne = pal("Anne", "fb-anne", OnlineStatus::State::Lobby);
    card.setInfo(finn.get());
    press("sendBtn");
    EXPECT_EQ(announced, std::vector<std::string>{"fb-finn"});
    EXPECT_TRUE(finn->getInvited());
    EXPECT_FALSE(sendEnabled(card));

    // Recycled for another friend and back, as a scrolling list does.
    card.setInfo(anne.get());
    EXPECT_TRUE(sendEnabled(card));
    FriendScrollCard& other = newCard();
    // The mark sits on the friend data, so a card that never saw the press has to show it too.
    other.setInfo(finn.get());
    EXPECT_FALSE(sendEnabled(other));
    ZTEventListener::removeAllListenerForTarget(&announced);
}

TEST_F(FriendCard, DuringAMatchAFriendWhoPlaysInItCannotBeAskedAgain)
{
    signIn();
    GameConfig config;
    config.players = 2;
    config.gameType = GameType::LUDO;
    config.gameMode = GameMode::LOCAL;
    // Finn's entry carries the same `snuid` as the friend data below. The match must be running
    // before the card is bound, for that is when the button is decided.
    config.extra = {{"PL",
                     DynamicValueIntKeyMap{{0, DynamicValueMap{{"UI", "a"}, {"NM", "Anne"}}},
                                           {2, DynamicValueMap{{"UI", "f"}, {"NM", "Finn"}, {"snuid", "fb-finn"}}}}},
                    {"SI", 0}};
    GameController::sharedController()->startGame(config);
    ASSERT_TRUE(GameController::sharedController()->isPlaying());
    FriendScrollCard& card = newCard();
    const engine::Ref<FriendScrollData> finn = pal("Finn", "fb-finn", OnlineStatus::State::Playing);
    const engine::Ref<FriendScrollData> mara = pal("Mara", "fb-mara", OnlineStatus::State::Lobby);
    card.setInfo(finn.get());
    EXPECT_FALSE(sendEnabled(card));
    card.setInfo(mara.get());
    EXPECT_TRUE(sendEnabled(card));
}

TEST_F(FriendCard, WithTheLuckyDicePopupOpenAFriendWhoGotDiceWithinADayWaits)
{
    signIn();
    // Recorded up front, yet it has no effect until the popup is open: the same friend is enabled
    // before and disabled after. Mara, for whom nothing is recorded, shows that the wait is kept
    // per friend.
    UserLocalStorage::getInstance()->updateLuckyDiceSentTime("fb-finn");
    FriendScrollCard& card = newCard();
    const engine::Ref<FriendScrollData> finn = pal("Finn", "fb-finn", OnlineStatus::State::Lobby);
    const engine::Ref<FriendScrollData> mara = pal("Mara", "fb-mara", OnlineStatus::State::Lobby);
    card.setInfo(finn.get());
    EXPECT_TRUE(sendEnabled(card)) << "without the lucky dice, the friend may be invited";

    popups().openLuckyDicePopup();
    settle();
    card.setInfo(finn.get());
    EXPECT_FALSE(sendEnabled(card));
    card.setInfo(mara.get());
    EXPECT_TRUE(sendEnabled(card));
}

TEST_F(FriendCard, ACardKeepsThePictureOfTheFriendItShowsAndAFailedDownloadWaitsOutTheScroll)
{
    support::HttpEndpoint web;
    deployment().pictureUrl = web.url();
    const auto picture = [](const FriendScrollCard& card) { return pictureIn(card); };
    FriendScrollCard& first = newCard();
    FriendScrollCard& second = newCard();
    const engine::Ref<FriendScrollData> finn = pal("Finn", "fb-finn", OnlineStatus::State::Lobby);
    const engine::Ref<FriendScrollData> anne = pal("Anne", "fb-anne", OnlineStatus::State::Offline);

    first.setInfo(finn.get());
    // There must be a picture to begin with, as two nulls would count as the same picture in the
    // loop below.
    ASSERT_NE(picture(first), nullptr);
    runFrames(3);
    ASSERT_EQ(web.requests.size(), 1U);

    // A scroll binds the cards again and again, to the same friends and to others; neither of them has a picture.
    for (int pass = 0; pass < 3; ++pass) {
        first.setInfo(finn.get());
        const ProfilePic* finnsPicture = picture(first);
        second.setInfo(anne.get());
        runFrames(3);
        first.setInfo(finn.get());
        // Binding the same friend again must keep the very same picture object, hence the
        // comparison of pointers.
        EXPECT_EQ(picture(first), finnsPicture) << pass;
        second.setInfo(finn.get());
        first.setInfo(anne.get());
        EXPECT_NE(picture(first), finnsPicture) << pass;
        runFrames(3);
    }
    // One request for Finn and one for Anne: three passes over two cards must not ask again for a
    // picture that failed to arrive.
    EXPECT_EQ(web.requests.size(), 2U);
}

} // namespace
} // namespace tavrun
