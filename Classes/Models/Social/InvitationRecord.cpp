/*
 * Turns an invitation into JSON text and back. A social request carries its own end time, while a
 * deep link has none, so its reader must supply one. `read` checks the shape, then the kind and
 * end, then the needed keys, and touches the caller's invitation only when all of them pass.
 */
#include "Models/Social/InvitationRecord.h"

#include "Core/Values/JsonController.h"
#include "Core/Values/ValueReading.h"

namespace tavrun {
namespace {

constexpr auto kKind = "IV";

} // namespace

DynamicValueMap InvitationRecord::toMap() const
{
    return {
        {"UI", playerId},
        {"RI", roomId},
        {"RT", static_cast<int>(roomType)},
        {"snuid", socialId},
        {"NM", name},
        {"GM", static_cast<int>(gameMode)},
        {"RM", static_cast<int>(roomMode)},
        {"CS", stake},
        {"TY", kKind},
    };
}

std::string InvitationRecord::toSocialRequest(std::int64_t now) const
{
    DynamicValueMap record = toMap();
    // `now` must be in milliseconds, like the lifetime added to it and the `now` later given to
    // `read`.
    record["EX"] = now + kSocialRequestLifeMilliseconds;
    return JsonController::getJsonStringFromValueMap(record);
}

std::string InvitationRecord::toDeepLink() const
{
    return JsonController::getJsonStringFromValueMap(toMap());
}

InvitationRecord::Reading InvitationRecord::read(std::string_view text, std::int64_t storedEnd, std::int64_t now,
                                                 GameInvitation& invitation)
{
    const DynamicValue parsed = JsonController::getValueFromOutsideJson(text);
    if (!parsed.isMap()) {
        return Reading::NotInvitation;
    }
    const DynamicValueMap& record = parsed.asValueMap();
    // An end inside the record outranks `storedEnd`. The end itself is already too late: with an
    // end of 1000, 999 passes and 1000 is dropped.
    if (readOr(record, "TY", std::string()) != kKind || now >= readOr(record, "EX", storedEnd)) {
        return Reading::Dropped;
    }
    // Without these there is no room to join, nor anyone to name.
    if (!hasKeys(record, {"RI", "snuid", "NM", "RT"})) {
        return Reading::Dropped;
    }
    // Room mode, game mode and stake may be absent and fall back to a normal private table with no
    // stake.
    invitation = GameInvitation{
        .roomCode = readOr(record, "RI", std::string()),
        .senderName = readOr(record, "NM", std::string()),
        .senderId = readOr(record, "snuid", std::string()),
        .roomType = readOr(record, "RT", RoomType::NONE),
        .roomMode = readOr(record, "RM", RoomMode::NORMAL),
        .gameMode = readOr(record, "GM", GameMode::PRIVATE_TABLE),
        .stake = readOr(record, "CS", std::int64_t{0}),
    };
    return Reading::Valid;
}

} // namespace tavrun
