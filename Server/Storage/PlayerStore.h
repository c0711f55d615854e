#pragma once

#include "Engine/Storage/Database.h"
#include "Server/Storage/PlayerRecord.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavrun::server {

/// The players' records, who may open which, and what each has been granted, in one SQLite file.
class PlayerStore {
public:
    /// What one player can do for another once a day.
    enum class Favour { Gift, LuckyDie };

    /// ":memory:" keeps no file.
    bool open(const std::string& path);
    /// For when that has failed: works from a copy in memory, which is lost with the object.
    void openCopy(const std::string& path);
    [[nodiscard]] bool isOpen() const { return database.isOpen(); }
    [[nodiscard]] bool isCopy() const { return copy; }
    /// False for a copy, and when the last commit failed.
    [[nodiscard]] bool isSaving() const { return !copy && committed; }
    /// Whether `open` found the file damaged.
    [[nodiscard]] bool wasDamaged() const { return database.wasDamaged(); }
    [[nodiscard]] const std::string& lastError() const { return database.lastError(); }

    /// The record of the social id or, without one, of the device's guest; it is created when there is none. A social
    /// id seen for the first time takes the guest's record. Nothing when both ids are empty.
    std::optional<PlayerRecord> identify(std::string_view deviceId, std::string_view socialId = {});

    [[nodiscard]] std::optional<PlayerRecord> find(std::int64_t id);
    [[nodiscard]] std::optional<PlayerRecord> findBySocialId(std::string_view socialId);
    bool save(const PlayerRecord& record);

    /// Notes a purchase; false when its transaction id has been seen before, from anyone.
    [[nodiscard]] bool claimPurchase(std::string_view transactionId, std::int64_t playerId, std::string_view productId);
    /// Binds a social id to the access token that first brings it: false for any other token, unless it comes from a
    /// device that already plays as that id, whose new token is bound from then on; false for an empty token, always.
    /// The server cannot ask the social network whose id it is, but it can tell that a join from elsewhere is not the
    /// same login.
    [[nodiscard]] bool claimSocialId(std::string_view socialId, std::string_view accessToken,
                                     std::string_view deviceId);
    /// Notes a redeemed code; false when the player has redeemed it before.
    [[nodiscard]] bool claimRedemption(std::string_view code, std::int64_t playerId);
    /// Notes a favour; false when the player had the same from that sender less than a day ago.
    [[nodiscard]] bool claimFavour(Favour favour, std::int64_t playerId, std::string_view sender, std::int64_t now);

    /// Keeps apart the stake that a match has taken from a player, until `releaseStake`; to be called in the
    /// transaction that saves the record without it.
    void holdStake(std::int64_t playerId, std::string_view tableId, std::int64_t stake);
    /// The match is over for the player, who has won or lost the stake; to be called in the transaction that books it.
    void releaseStake(std::int64_t playerId, std::string_view tableId);
    /// Gives back the stakes of the table's match, which has been dropped without a result, or, with no table named, of
    /// every match that an earlier run of the server left under way. `open` does the latter.
    void refundStakes(std::string_view tableId = {});

    /// Runs `work` inside one transaction that is then undone, so that the store is left as it was: far sooner than
    /// emptying it afterwards, and the transactions within cost a savepoint each instead of a commit.
    void rehearse(const std::function<void()>& work);

    /// Commits all that `work` does or, with a log line, nothing of it.
    [[nodiscard]] bool atomically(const std::function<void()>& work);

private:
    enum class Login { Device, Social };

    std::optional<std::int64_t> ownerOf(Login login, std::string_view key);
    /// The login's player. A login seen for the first time is given to `player`, or else to a new one.
    std::int64_t claimLogin(Login login, std::string_view key, std::optional<std::int64_t> player);

    engine::Database database;
    bool copy = false;
    bool committed = true;
    /// The record last read or written, as the file holds it: a request reads its player's record, and writes it back
    /// with a part changed, if at all. Forgotten whenever a transaction is undone or a statement fails.
    std::optional<PlayerRecord> lastRecord;
};

} // namespace tavrun::server
