/*
 * Keeps player records, logins, token digests, purchases, redemptions, favours and held stakes in
 * an SQL database. A lookup goes from a login to a player id and from there to a record joined
 * from three tables; a save writes back just the tables whose part differs. One record, the last
 * read or written, is held in memory as both cache and basis for that comparison, so it is dropped
 * wherever the database may no longer agree with it. Claims let the tables' primary keys decide
 * who was first. Opening also pays back stakes still held from matches that did not end.
 */
#include "Server/Storage/PlayerStore.h"

#include "Core/Values/JsonController.h"
#include "Engine/Core/Log.h"

#include <openssl/evp.h>

#include <array>
#include <chrono>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace tavrun::server {

namespace {

using Row = engine::Database::Row;

// Counted in seconds, 86400 of them, because `claimFavour` compares it with a difference of times;
// `now` there must be in seconds too.
constexpr std::chrono::seconds kFavourInterval = std::chrono::days(1);

// IF NOT EXISTS lets this run on a file that already has the tables, but it leaves an existing
// table's columns as they are. The order of the columns matters: rows are read by position and
// written without column names. The primary keys are what the claims and the upserts below rest
// on.
constexpr const char* kSchema = R"(
    BEGIN;
    CREATE TABLE IF NOT EXISTS players (
        id INTEGER PRIMARY KEY, name TEXT, coins INTEGER, gems INTEGER, level INTEGER, puzzle TEXT,
        extra_words INTEGER, jars_emptied INTEGER, has_paid INTEGER, boost_multiplier INTEGER, boost_ends_at INTEGER,
        push_token TEXT, dice TEXT, rolls TEXT);
    CREATE TABLE IF NOT EXISTS board_games (
        player INTEGER PRIMARY KEY, games_played INTEGER, two_player_wins INTEGER, four_player_wins INTEGER,
        team_wins INTEGER, win_streak INTEGER, total_won INTEGER, xp INTEGER, avatar TEXT, paid_boxes INTEGER,
        next_free_box_at INTEGER);
    CREATE TABLE IF NOT EXISTS tutorials (player INTEGER PRIMARY KEY, stage INTEGER);
    CREATE TABLE IF NOT EXISTS social_tokens (social_id TEXT PRIMARY KEY, token_hash TEXT);
    CREATE TABLE IF NOT EXISTS redemptions (code TEXT, player INTEGER, PRIMARY KEY (code, player));
    CREATE TABLE IF NOT EXISTS logins (kind INTEGER, key TEXT, player INTEGER, PRIMARY KEY (kind, key));
    CREATE TABLE IF NOT EXISTS purchases (transaction_id TEXT PRIMARY KEY, player INTEGER, product TEXT);
    CREATE TABLE IF NOT EXISTS favours (
        kind INTEGER, player INTEGER, sender TEXT, time INTEGER, PRIMARY KEY (kind, player, sender));
    CREATE TABLE IF NOT EXISTS stakes (player INTEGER, table_id TEXT, coins INTEGER, PRIMARY KEY (player, table_id));
    COMMIT;
)";

template <typename Element>
std::string toJson(const std::vector<Element>& elements)
{
    // Dice and rolls each go into one TEXT column as a JSON list, which `toRecord` parses back.
    return JsonController::getJsonStringFromValueVector(DynamicValueList(elements.begin(), elements.end()));
}

PlayerRecord toRecord(const Row& row)
{
    // Each reader takes the next column. The initializers in braces are evaluated in the order
    // written, so the fields must stay in the order of the table's columns, with dice and rolls
    // read last. The board part is not in this row; `find` adds it.
    int column = 0;
    const auto text = [&] { return row.text(column++); };
    const auto large = [&] { return row.integer(column++); };
    const auto small = [&] { return static_cast<int>(large()); };
    PlayerRecord record{.id = large(),
                        .name = text(),
                        .coins = large(),
                        .gems = small(),
                        .level = small(),
                        .puzzle = text(),
                        .extraWords = small(),
                        .jarsEmptied = small(),
                        .hasPaid = small() != 0,
                        .boostMultiplier = small(),
                        .boostEndsAt = large(),
                        .pushToken = text()};
    for (const DynamicValue& die : JsonController::getValueVectorFromJson(text())) {
        record.dice.push_back(die.asString());
    }
    for (const DynamicValue& roll : JsonController::getValueVectorFromJson(text())) {
        record.rolls.push_back(roll.asInt());
    }
    return record;
}

/// What each table holds of a record, to compare with what it held.
auto playerColumns(const PlayerRecord& record)
{
    // These are references into the record, which must outlive the result. A field of the
    // `players` table that is left out here would not be saved when it alone changes.
    return std::tie(record.id, record.name, record.coins, record.gems, record.level, record.puzzle, record.extraWords,
                    record.jarsEmptied, record.hasPaid, record.boostMultiplier, record.boostEndsAt, record.pushToken,
                    record.dice, record.rolls);
}
auto boardGameColumns(const PlayerRecord& record)
{
    const BoardRecord& board = record.board;
    return std::tie(board.gamesPlayed, board.twoPlayerWins, board.fourPlayerWins, board.teamWins, board.winStreak,
                    board.totalWon, board.xp, board.avatar, board.paidBoxes, board.nextFreeBoxAt);
}
int tutorialColumns(const PlayerRecord& record)
{
    return record.board.tutorialStage;
}

/// Only a digest is kept: the file must not hand out what opens a player's record.
std::string digestOf(std::string_view token)
{
    // SHA-256 gives 32 bytes, so 64 digits, the high half of each byte first: 0x3C becomes "3c".
    // Stored digests are compared as text, so another hash or upper-case digits would no longer
    // match the tokens already bound.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    EVP_Digest(token.data(), token.size(), digest.data(), &size, EVP_sha256(), nullptr);
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string hex(std::size_t{size} * 2, '0');
    for (unsigned int index = 0; index < size; ++index) {
        hex[2 * index] = kDigits[digest[index] >> 4];
        hex[2 * index + 1] = kDigits[digest[index] & 0xF];
    }
    return hex;
}

} // namespace

bool PlayerStore::open(const std::string& path)
{
    // The cached record came from whatever database was open before.
    lastRecord.reset();
    if (!database.open(path, kSchema)) {
        return false;
    }
    // Matches live only as long as the server that plays them.
    refundStakes();
    return true;
}

void PlayerStore::rehearse(const std::function<void()>& work)
{
    // The work sees its own writes while it runs, but returning false keeps the transaction from
    // being committed. A `save` inside it has cached a record that the tables do not hold, hence
    // the reset afterwards.
    static_cast<void>(database.transaction([&] {
        work();
        return false;
    }));
    lastRecord.reset();
}

void PlayerStore::openCopy(const std::string& path)
{
    engine::log::error("records cannot be saved in {} ({}); changes last only until the app closes", path, lastError());
    lastRecord.reset();
    copy = database.openCopy(path, kSchema);
    if (copy) {
        refundStakes();
    }
}

std::optional<PlayerRecord> PlayerStore::identify(std::string_view deviceId, std::string_view socialId)
{
    // A known social id decides alone, and then nothing is written. Otherwise the device is
    // claimed first, and the social id is bound to the player this yields: if the device belongs
    // to player 7, the new social id becomes player 7's too. With both ids empty no player is made
    // and the result is empty.
    std::optional<std::int64_t> id = ownerOf(Login::Social, socialId);
    const auto claimLogins = [&] {
        if (!deviceId.empty()) {
            id = claimLogin(Login::Device, deviceId, id);
        }
        if (!socialId.empty()) {
            id = claimLogin(Login::Social, socialId, id);
        }
    };
    // The claims run in one transaction, so a new player and the logins leading to it are stored
    // together or not at all. `id` is tested again because the work may have left it empty.
    return (id || atomically(claimLogins)) && id ? find(*id) : std::nullopt;
}

std::optional<PlayerRecord> PlayerStore::find(std::int64_t id)
{
    // Callers get a copy, so changing it does not touch the cache until `save`.
    if (lastRecord && lastRecord->id == id) {
        return lastRecord;
    }
    std::optional<PlayerRecord> record;
    database.run("SELECT * FROM players WHERE id = ?", {id}, [&](const Row& row) { record = toRecord(row); });
    if (record) {
        BoardRecord& board = record->board;
        // Column 0 is the player, so the fields start at 1. A player without a row here or in
        // `tutorials` keeps the defaults.
        database.run("SELECT * FROM board_games WHERE player = ?", {id}, [&](const Row& row) {
            board = {.gamesPlayed = static_cast<int>(row.integer(1)),
                     .twoPlayerWins = static_cast<int>(row.integer(2)),
                     .fourPlayerWins = static_cast<int>(row.integer(3)),
                     .teamWins = static_cast<int>(row.integer(4)),
                     .winStreak = static_cast<int>(row.integer(5)),
                     .totalWon = row.integer(6),
                     .xp = row.integer(7),
                     .avatar = row.text(8),
                     .paidBoxes = static_cast<int>(row.integer(9)),
                     .nextFreeBoxAt = row.integer(10)};
        });
        database.run("SELECT stage FROM tutorials WHERE player = ?", {id},
                     [&](const Row& row) { board.tutorialStage = static_cast<int>(row.integer(0)); });
        lastRecord = record;
    }
    return record;
}

std::optional<PlayerRecord> PlayerStore::findBySocialId(std::string_view socialId)
{
    // Unlike `identify`, this creates neither a player nor a login.
    const std::optional<std::int64_t> id = ownerOf(Login::Social, socialId);
    return id ? find(*id) : std::nullopt;
}

bool PlayerStore::save(const PlayerRecord& record)
{
    // Only the tables whose part has changed since the record was last read or written are written again.
    const PlayerRecord* const before = lastRecord && lastRecord->id == record.id ? &*lastRecord : nullptr;
    // With no cached record of this player nothing counts as kept, and all three tables are
    // written.
    const auto isKept = [&](const auto& part) { return before != nullptr && part(*before) == part(record); };
    const BoardRecord& board = record.board;
    // The stage has a table of its own, which files from before it gain without a change to the others.
    const bool saved = (isKept(tutorialColumns)
                        || database.run("REPLACE INTO tutorials VALUES (?, ?)", {record.id, board.tutorialStage}))
        && (isKept(boardGameColumns)
            || database.run("REPLACE INTO board_games VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {record.id, board.gamesPlayed, board.twoPlayerWins, board.fourPlayerWins, board.teamWins,
                             board.winStreak, board.totalWon, board.xp, board.avatar, board.paidBoxes,
                             board.nextFreeBoxAt}))
        && (isKept(playerColumns)
            || database.run("REPLACE INTO players VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {record.id, record.name, record.coins, record.gems, record.level, record.puzzle,
                             record.extraWords, record.jarsEmptied, record.hasPaid ? 1 : 0, record.boostMultiplier,
                             record.boostEndsAt, record.pushToken, toJson(record.dice), toJson(record.rolls)}));
    // After a failure some tables may have been written and others not, so the cache is dropped
    // and the next `find` reads what is really there.
    if (saved) {
        lastRecord = record;
    } else {
        lastRecord.reset();
    }
    return saved;
}

bool PlayerStore::claimPurchase(std::string_view transactionId, std::int64_t playerId, std::string_view productId)
{
    bool isNew = false;
    // RETURNING gives a row just when one was inserted, so a repeated transaction, or a failed
    // statement, leaves `isNew` false. The key is the transaction alone: a second player cannot
    // claim it either.
    database.run("INSERT OR IGNORE INTO purchases VALUES (?, ?, ?) RETURNING 1", {transactionId, playerId, productId},
                 [&](const Row&) { isNew = true; });
    return isNew;
}

bool PlayerStore::claimSocialId(std::string_view socialId, std::string_view accessToken, std::string_view deviceId)
{
    // Anybody can bring no token, so none is bound, and none opens a record.
    if (accessToken.empty()) {
        return false;
    }
    const std::string digest = digestOf(accessToken);
    std::optional<std::string> bound;
    database.run("SELECT token_hash FROM social_tokens WHERE social_id = ?", {socialId},
                 [&](const Row& row) { bound = row.text(0); });
    if (!bound) {
        return database.run("INSERT INTO social_tokens VALUES (?, ?)", {socialId, digest});
    }
    if (*bound == digest) {
        return true;
    }
    // The social network hands out a new token at every login. A device that already plays as that social id may
    // bring a new one, which is bound from then on; any other device needs the token that is bound.
    const std::optional<std::int64_t> owner = ownerOf(Login::Social, socialId);
    // The test for an owner is needed: two empty optionals compare equal, so an unknown device
    // would otherwise match an unowned social id.
    if (deviceId.empty() || !owner || ownerOf(Login::Device, deviceId) != owner) {
        return false;
    }
    return database.run("UPDATE social_tokens SET token_hash = ? WHERE social_id = ?", {digest, socialId});
}

void PlayerStore::holdStake(std::int64_t playerId, std::string_view tableId, std::int64_t stake)
{
    // A further stake at the same table adds to the row: 100 and then 200 are held as 300.
    database.run("INSERT INTO stakes VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET coins = coins + excluded.coins",
                 {playerId, tableId, stake});
}

void PlayerStore::releaseStake(std::int64_t playerId, std::string_view tableId)
{
    // Drops the whole sum held for the player at this table without paying anything back;
    // `refundStakes` is what returns coins.
    database.run("DELETE FROM stakes WHERE player = ? AND table_id = ?", {playerId, tableId});
}

void PlayerStore::refundStakes(std::string_view tableId)
{
    // The rows go in the same transaction as the coins, so that no stake comes back twice.
    int refunded = 0;
    const bool saved = atomically([&] {
        // The sums are gathered before any record is saved, so the query is finished when the
        // writes begin. A player holding 100 at one table and 50 at another is paid 150 in one
        // step. The first condition does not depend on the row: when it holds, the stakes of all
        // tables are taken.
        std::vector<std::pair<std::int64_t, std::int64_t>> held;
        database.run("SELECT player, sum(coins) FROM stakes WHERE ? = '' OR table_id = ? GROUP BY player",
                     {tableId, tableId}, [&](const Row& row) { held.emplace_back(row.integer(0), row.integer(1)); });
        for (const auto& [playerId, coins] : held) {
            if (std::optional<PlayerRecord> record = find(playerId)) {
                // On overflow the builtin has already stored a wrapped number in the record, which
                // is replaced by the largest balance.
                if (__builtin_add_overflow(record->coins, coins, &record->coins)) {
                    record->coins = std::numeric_limits<std::int64_t>::max();
                }
                save(*record);
                ++refunded;
            }
        }
        database.run("DELETE FROM stakes WHERE ? = '' OR table_id = ?", {tableId, tableId});
    });
    if (saved && refunded > 0) {
        engine::log::info("the server gave back the stakes of {} players whose matches never ended", refunded);
    }
}

bool PlayerStore::claimRedemption(std::string_view code, std::int64_t playerId)
{
    bool isNew = false;
    // The key is the pair of code and player, so many players can redeem one code, but each of
    // them once.
    database.run("INSERT OR IGNORE INTO redemptions VALUES (?, ?) RETURNING 1", {code, playerId},
                 [&](const Row&) { isNew = true; });
    return isNew;
}

bool PlayerStore::claimFavour(Favour favour, std::int64_t playerId, std::string_view sender, std::int64_t now)
{
    bool isDue = false;
    // A row comes back for a first favour or when a day has passed; otherwise the update is
    // skipped and the old time stays. After one at 1000, a request at 87399 is refused and one at
    // 87400 is due, since the refusal did not restart the wait.
    database.run("INSERT INTO favours VALUES (?, ?, ?, ?) "
                 "ON CONFLICT DO UPDATE SET time = excluded.time WHERE excluded.time - time >= ? RETURNING 1",
                 {static_cast<int>(favour), playerId, sender, now, kFavourInterval.count()},
                 [&](const Row&) { isDue = true; });
    return isDue;
}

bool PlayerStore::atomically(const std::function<void()>& work)
{
    committed = database.transaction([&] {
        work();
        return true;
    });
    // Records saved by the work may be cached although their rows were not committed.
    if (!committed) {
        lastRecord.reset();
        engine::log::error("the server cannot save its records: {}", lastError());
    }
    return committed;
}

std::optional<std::int64_t> PlayerStore::ownerOf(Login login, std::string_view key)
{
    std::optional<std::int64_t> id;
    // The login's number is stored in the table, so renumbering the enumeration would detach
    // existing logins.
    database.run("SELECT player FROM logins WHERE kind = ? AND key = ?", {static_cast<int>(login), key},
                 [&](const Row& row) { id = row.integer(0); });
    return id;
}

std::int64_t PlayerStore::claimLogin(Login login, std::string_view key, std::optional<std::int64_t> player)
{
    // An existing owner wins over the `player` passed in, so a login is never moved to another
    // player here.
    if (const std::optional<std::int64_t> owner = ownerOf(login, key)) {
        return *owner;
    }
    if (!player) {
        PlayerRecord record;
        // The next id follows the highest: 42 after 41. An aggregate gives a row even for an empty
        // table, so the callback also runs for the first player.
        database.run("SELECT max(id) FROM players", {}, [&](const Row& row) { record.id = row.integer(0) + 1; });
        save(record);
        player = record.id;
    }
    database.run("INSERT INTO logins VALUES (?, ?, ?)", {static_cast<int>(login), key, *player});
    return *player;
}

} // namespace tavrun::server
