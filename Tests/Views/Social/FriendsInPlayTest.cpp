/*
 * Plays whole passages of the game against a real server and checks what friends receive and how
 * they look. A short script taps through the client and waits for nodes to appear, while an
 * observer on the server keeps the messages that reach it. The tests then read those messages by
 * type and key, or look into the scene itself. The player's record is changed before any script
 * runs, because the way to the lucky dice depends on it.
 */
#include "Core/UserLocalStorage.h"
#include "Engine/Storage/Files.h"
#include "Server/Storage/PlayerStore.h"
#include "Tests/Support/WholeGame/WholeGameTest.h"
#include "Tools/Drive/Screen.h"
#include "Views/Kit/ProfilePic.h"

#include <gmock/gmock.h>

#include <set>

namespace tavrun {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Walks the tree from the top, a node before its children, and looks below a picture too. The
// pointers are borrowed from the scene and are good only as long as those nodes live.
void collectPictures(const engine::Node& node, std::vector<const ProfilePic*>& pictures)
{
    if (const auto* picture = dynamic_cast<const ProfilePic*>(&node)) {
        pictures.push_back(picture);
    }
    for (const auto& child : node.children()) {
        collectPictures(*child, pictures);
    }
}

/// Ludo as the desktop plays it, with the real server and the desktop's friends, for a player who came in through the
/// social network and has played before, so that the top bar offers the lucky dice.
class FriendsInPlay : public support::WholeGameTest {
protected:
    FriendsInPlay() : WholeGameTest({.game = "ludo", .profile = "seasoned"})
    {
        server::PlayerStore& players = server().players();
        std::optional<server::PlayerRecord> record =
            players.findBySocialId(UserLocalStorage::getInstance()->getSnuid());
        // The record must be there already under the player's social id; the expectation reports a
        // missing one, and the check below keeps it from being read.
        EXPECT_TRUE(record.has_value());
        if (record) {
            record->board.gamesPlayed = 3;
            EXPECT_TRUE(players.save(*record));
        }
        // Set before play() is called, so that the messages of a whole script are caught, in the
        // order of their arrival.
        server().setObserver([this](const server::Message& message) { heard.push_back(message); });
    }

    /// The payloads of the messages of that type that reached the server.
    [[nodiscard]] std::vector<DynamicValueMap> heardOf(std::string_view type) const
    {
        std::vector<DynamicValueMap> payloads;
        for (const server::Message& message : heard) {
            if (message.type == type) {
                payloads.push_back(message.payload);
            }
        }
        return payloads;
    }
    [[nodiscard]] std::vector<std::string> field(std::string_view type, std::string_view key) const
    {
        std::vector<std::string> values;
        // One value for each message of the type, in order, so values taken under different keys
        // line up. The payload is a copy because looking up with [] needs a map that can be
        // changed.
        for (DynamicValueMap payload : heardOf(type)) {
            values.push_back(payload[std::string(key)].asString());
        }
        return values;
    }

    std::vector<server::Message> heard;
};

TEST_F(FriendsInPlay, DiceGoToOneFriendAndThenToTheTwoOthersAtOnce)
{
    ASSERT_TRUE(play(R"(
        until button1
        tap openLuckyDiceBtn
        until rollDiceBtn
        tap sendAndGetBtn
        until tabularFriendList
        tap tabularFriendList/sendBtn
        tap sendAllBtn
        wait 1
    )"));
    // The first tap reaches the top card, standin3. That friend has then had dice, so the button
    // for all names the remaining two, in one message with a comma between them.
    EXPECT_THAT(field("CRLD", "TL"), ElementsAre("standin3", "standin1,standin2"));
}

TEST_F(FriendsInPlay, EachFriendOfTheListWearsTheFaceThatTheirPictureAddressGives)
{
    ASSERT_TRUE(play(R"(
        until button1
        tap friendListBtn
        until inAppFriendList
        wait 1
    )"));
    const engine::Node* list = drive::screen::find("inAppFriendList");
    ASSERT_NE(list, nullptr);
    std::vector<const ProfilePic*> pictures;
    collectPictures(*list, pictures);
    std::vector<std::string> shown;
    std::set<std::string> faces;
    for (const ProfilePic* picture : pictures) {
        shown.emplace_back(picture->picture().name());
        // The contents are gathered as well as the names. Three names always differ, but three
        // friends given the same face would leave a single entry in this set.
        faces.insert(engine::files().read(shown.back()));
    }
    // A downloaded picture is kept under the friend's id, so standin1 is expected at
    // pics/standin1.jpg below the writable path.
    const std::string cache = engine::files().writablePath() + "pics/";
    EXPECT_THAT(shown, UnorderedElementsAre(cache + "standin1.jpg", cache + "standin2.jpg", cache + "standin3.jpg"));
    EXPECT_EQ(faces.size(), 3U);
    EXPECT_FALSE(faces.contains("")) << "each of them downloaded";
}

TEST_F(FriendsInPlay, AChallengedFriendIsInvitedToTheTableThatOpensAndAgainFromAnEmptySeat)
{
    ASSERT_TRUE(play(R"(
        until button1
        tap friendListBtn
        until inAppFriendList
        tap inAppFriendList/sendBtn
        until playBtn
        tap playBtn
        until inviteBtn
        tap inviteBtn
        until inAppFriendList
        tap inAppFriendList/sendBtn
        wait 1
    )"));
    const std::vector<DynamicValueMap> invitations = heardOf("IV");
    // Stops here when the number is wrong, since front() and back() below need values, and with
    // just one they would compare it to itself.
    ASSERT_EQ(invitations.size(), 2U);
    EXPECT_THAT(field("IV", "snuid"), ElementsAre("standin3", "standin3"));
    EXPECT_EQ(field("IV", "RI").front(), field("IV", "RI").back()) << "both to the table that opened";
    // Two messages without a table would also be equal, so the comparison alone is not enough.
    EXPECT_FALSE(field("IV", "RI").front().empty());
}

} // namespace
} // namespace tavrun
