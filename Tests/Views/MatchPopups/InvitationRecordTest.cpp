/*
 * Checks the JSON form in which an invitation travels, in both directions. One record is written
 * as a social request, which carries its own end, and as a deep link, which does not; reading
 * takes such a text together with a stored end and the present time, and answers whether it can
 * still be used. Times are passed in as numbers, so no result depends on the clock.
 */
#include "Models/Social/InvitationRecord.h"

#include "Core/Values/JsonController.h"

#include <gtest/gtest.h>

namespace tavrun {
namespace {

using Reading = InvitationRecord::Reading;

constexpr std::int64_t kNow = 1'700'000'000'000;

// The stake is larger than a 32-bit integer can hold, so writing or reading it through a narrower
// type would show up as a wrong CS.
InvitationRecord record()
{
    return {.playerId = "p7",
            .roomId = "K7QX2PB",
            .roomType = RoomType::KRAZZY_CLUB,
            .socialId = "fb9",
            .name = "Anne",
            .gameMode = GameMode::ONLINE,
            .roomMode = RoomMode::TEAM,
            .stake = 5'000'000'000};
}

TEST(InvitationRecord, OnlyTheSocialRequestCarriesAnEnd)
{
    const DynamicValueMap social = JsonController::getValueMapFromJson(record().toSocialRequest(kNow));
    const DynamicValueMap link = JsonController::getValueMapFromJson(record().toDeepLink());
    // The end is counted from the moment given to the writer, 1'800'000 after it, and not from the
    // time of reading.
    EXPECT_EQ(social["EX"].asLong(), kNow + 1'800'000);
    EXPECT_FALSE(link.contains("EX"));
    for (const DynamicValueMap& copy : {social, link}) {
        EXPECT_EQ(copy["TY"].asString(), "IV");
        EXPECT_EQ(copy["UI"].asString(), "p7");
        EXPECT_EQ(copy["RI"].asString(), "K7QX2PB");
        // The room type and both modes travel as plain numbers: 5 for this room, 1 for an online
        // game and 1 for a team. Renumbering those enums would change the meaning of links that
        // have already been sent.
        EXPECT_EQ(copy["RT"].asInt(), 5);
        EXPECT_EQ(copy["snuid"].asString(), "fb9");
        EXPECT_EQ(copy["NM"].asString(), "Anne");
        EXPECT_EQ(copy["GM"].asInt(), 1);
        EXPECT_EQ(copy["RM"].asInt(), 1);
        EXPECT_EQ(copy["CS"].asLong(), 5'000'000'000);
    }
}

TEST(InvitationRecord, AStoredLinkIsReadUntilItsEndAndDroppedWhenItLacksWhatAJoinNeeds)
{
    const std::int64_t arrived = kNow;
    // This end serves a text without one of its own, such as the link. The social request is still
    // valid at 1'799'000, long after 60'000, so its own EX takes precedence. In both cases the end
    // itself is already too late: 59'000 is valid and 60'000 is dropped.
    const std::int64_t storedEnd = arrived + 60'000;
    const std::string link = record().toDeepLink();
    const std::string social = record().toSocialRequest(arrived);
    // The rows tell two refusals apart. An object that lacks the room type, the name or the right
    // TY is dropped, whereas an array or a text that is not JSON counts as no invitation at all.
    const struct {
        std::string text;
        std::int64_t readAt;
        Reading expected;
    } cases[] = {
        {link, arrived + 59'000, Reading::Valid},
        {link, arrived + 60'000, Reading::Dropped},
        {social, arrived + 1'799'000, Reading::Valid},
        {social, arrived + 1'800'000, Reading::Dropped},
        {R"({"TY":"IV","RI":"r","snuid":"s","NM":"n"})", arrived, Reading::Dropped},
        {R"({"TY":"IV","RI":"r","snuid":"s","RT":1})", arrived, Reading::Dropped},
        {R"({"TY":"XX","RI":"r","snuid":"s","NM":"n","RT":1})", arrived, Reading::Dropped},
        {R"({"RI":"r","snuid":"s","NM":"n","RT":1})", arrived, Reading::Dropped},
        {"[1, 2]", arrived, Reading::NotInvitation},
        {"not json", arrived, Reading::NotInvitation},
    };
    for (const auto& [text, readAt, expected] : cases) {
        // A new target for each row keeps fields of an earlier, valid text out of the next
        // reading.
        GameInvitation invitation;
        EXPECT_EQ(InvitationRecord::read(text, storedEnd, readAt, invitation), expected) << text << " at " << readAt;
    }
}

TEST(InvitationRecord, AbsentModesAndStakeReadAsAPrivateTableForNothing)
{
    GameInvitation invitation;
    // The stored end lies just one past the reading time, the narrowest margin that is still
    // valid. GM, RM and CS are left out on purpose, and the defaults below must come from their
    // absence.
    ASSERT_EQ(
        InvitationRecord::read(R"({"TY":"IV","RI":"r","snuid":"s","NM":"Bo","RT":4})", kNow + 1, kNow, invitation),
        Reading::Valid);
    EXPECT_EQ(invitation.roomCode, "r");
    EXPECT_EQ(invitation.senderName, "Bo");
    EXPECT_EQ(invitation.senderId, "s");
    EXPECT_EQ(invitation.roomType, RoomType::FAST_FAST_FASTER);
    EXPECT_EQ(invitation.roomMode, RoomMode::NORMAL);
    EXPECT_EQ(invitation.gameMode, GameMode::PRIVATE_TABLE);
    EXPECT_EQ(invitation.stake, 0);
}

} // namespace
} // namespace tavrun
