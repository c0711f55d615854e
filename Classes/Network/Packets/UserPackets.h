/*
 * Describes player messages as plain structs, each with a type code and a table that ties members
 * to keys. `TypedPacket` uses that table to read and write them, so a new member travels only once
 * it is listed in `fields()`. Incoming ones are made by `Packet::getPacket`, where a missing key
 * leaves the default given here.
 */
#pragma once

#include "Network/Packets/TypedPacket.h"

// The packets about the player: the record, purchases, boxes, referrals and the name.

namespace tavrun {

struct UserGetPkt final : TypedPacket<UserGetPkt> {
    static constexpr auto kType = PKT_ID::USER_GET_PACKET;

    std::string pid;
    std::string snuid;
    std::string snid;

    static auto fields()
    {
        return std::tuple{
            writeOnly(&UserGetPkt::pid, "pid"),
            writeOnly(&UserGetPkt::snuid, FID::SNUID),
            writeOnly(&UserGetPkt::snid, FID::SNID),
        };
    }
};

/// The user record, kept whole for `User` to read.
struct UserGetResponsePkt final : TypedPacket<UserGetResponsePkt> {
    static constexpr auto kType = PKT_ID::USER_GET_RESPONSE_PACKET;

    DynamicValueMap response;

    // Replaces the reading by table, since this struct lists no fields and the record would
    // otherwise be lost. `serialize` still uses the empty table, so `response` is not written out.
    bool deserialize(const DynamicValueMap& payload) override
    {
        response = payload;
        return true;
    }
};

struct PurchaseAckPacket final : TypedPacket<PurchaseAckPacket> {
    static constexpr auto kType = PKT_ID::PURCHASE_ACK;

    // 64 bits, so a balance above 2147483647 fits.
    std::int64_t coins = 0;
    int potions = 0;
    int mysteryBoxes = 0;
    std::string txnId;
    std::string pkgId;
    // An acknowledgement without "SU" thus counts as not successful.
    bool success = false;

    static auto fields()
    {
        return std::tuple{
            readOnly(&PurchaseAckPacket::coins, FID::COINS),  readOnly(&PurchaseAckPacket::potions, FID::POTIONS),
            readOnly(&PurchaseAckPacket::mysteryBoxes, "MB"), readOnly(&PurchaseAckPacket::txnId, "txnId"),
            readOnly(&PurchaseAckPacket::pkgId, "pkgId"),     readOnly(&PurchaseAckPacket::success, "SU"),
        };
    }

    // Goes by the prefix alone and is case-sensitive: "xpboost_3" is one, while an empty id is
    // not.
    [[nodiscard]] bool isXpBooster() const { return pkgId.starts_with("xpboost_"); }
};

// Has no fields, so its type code is the whole message.
struct GetBoxPkt final : TypedPacket<GetBoxPkt> {
    static constexpr auto kType = PKT_ID::GET_BOX_OPEN_PACKET;
};

// `NetworkController::processUserPacket` hands this type on as a plain map before it tries
// `getPacket`, so messages from the server do not pass through this struct there.
struct BoxOpenResultPkt final : TypedPacket<BoxOpenResultPkt> {
    static constexpr auto kType = PKT_ID::BOX_OPEN_RESULT_PACKET;

    int potion = 0;
    int xp = 0;
    int coin = 0;

    static auto fields()
    {
        return std::tuple{
            renamed(&BoxOpenResultPkt::potion, "po", "potion"),
            field(&BoxOpenResultPkt::xp, "xp"),
            renamed(&BoxOpenResultPkt::coin, "co", "coin"),
        };
    }
};

struct RedeemRefCode final : TypedPacket<RedeemRefCode> {
    static constexpr auto kType = PKT_ID::REDEEM_REF_CODE_PACKET;

    std::string friendCode;

    static auto fields() { return std::tuple{field(&RedeemRefCode::friendCode, FID::FRIEND_CODE)}; }
};

// Arrives under its own code, separate from the request's. An empty `error` is also what a payload
// without that key gives.
struct RedeemRefCodeResult final : TypedPacket<RedeemRefCodeResult> {
    static constexpr auto kType = PKT_ID::REDEEM_REF_CODE_RESULT_PACKET;

    std::string error;
    DynamicValueList reward;

    static auto fields()
    {
        return std::tuple{
            field(&RedeemRefCodeResult::error, FID::ERROR),
            field(&RedeemRefCodeResult::reward, FID::REWARD),
        };
    }
};

// Not in the incoming table, so `getPacket` does not make one of these.
struct EditUsername final : TypedPacket<EditUsername> {
    static constexpr auto kType = PKT_ID::EDIT_USERNAME_PACKET;

    std::string username;

    static auto fields() { return std::tuple{field(&EditUsername::username, FID::USERNAME)}; }
};

struct GenericGetPkt final : TypedPacket<GenericGetPkt> {
    static constexpr auto kType = PKT_ID::GENERIC_GET_PACKET;

    std::string query;

    static auto fields() { return std::tuple{field(&GenericGetPkt::query, "query")}; }
};

} // namespace tavrun
