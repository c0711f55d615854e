/*
 * Checks the player store from two sides: that changes made during a rehearsal vanish when it
 * ends, and that a saved record can be read back whole from the file. The first test goes through
 * the fixture's router, which works on the same store, so what a message changes can be compared
 * with what the store holds. The second leaves the router out, saves records directly and reads
 * each back through another store opened on the same file.
 */
#include "Tests/Server/RouterFixture.h"

namespace tavrun::server {
namespace {

struct PlayerStoreTest : RouterFixture {};

TEST_F(PlayerStoreTest, ARehearsalPlaysAsUsualAndLeavesTheRecordsAsTheyWere)
{
    Client& before = join("phone", "ann");
    before.say("MC", R"({"coins":30})");

    std::int64_t rehearsedId = 0;
    // The messages inside see their own changes: the newcomer has 200 + 40 + 2 = 242 coins, and
    // Ann 200 + 30 + 5 = 235.
    players.rehearse([&] {
        Client& newcomer = join("tablet", "ben");
        newcomer.say("MC", R"({"coins":40})");
        newcomer.say("MC", R"({"coins":2})");
        before.say("MC", R"({"coins":5})");
        const DynamicValueMap record = newcomer.record();
        EXPECT_EQ(record["coins"].asInt(), 242);
        rehearsedId = std::stoll(record["id"].asString());
        EXPECT_EQ(before.record()["coins"].asInt(), 235);
    });

    // Ann is back at 230, without the 5, and the newcomer's record is gone both by social id and
    // by the id that it had during the rehearsal.
    EXPECT_EQ(before.record()["coins"].asInt(), 230);
    EXPECT_EQ(players.findBySocialId("ben"), std::nullopt);
    EXPECT_EQ(players.find(rehearsedId), std::nullopt);
    // The store goes on saving as before.
    before.say("MC", R"({"coins":1})");
    EXPECT_EQ(players.findBySocialId("ann").value().coins, 231);
}

TEST_F(PlayerStoreTest, EachChangeOfARecordReachesTheFileAlone)
{
    // The store writes again only the tables whose part of a record has changed, so each field is changed by itself,
    // after the record has been read, and read back by a store that has not seen it.
    struct Change {
        std::string_view field;
        void (*apply)(PlayerRecord&);
    };
    static constexpr Change kChanges[] = {
        {"name", [](PlayerRecord& record) { record.name = "Ann"; }},
        {"coins", [](PlayerRecord& record) { record.coins = -5; }},
        {"gems", [](PlayerRecord& record) { record.gems = 3; }},
        {"level", [](PlayerRecord& record) { record.level = 7; }},
        {"puzzle", [](PlayerRecord& record) { record.puzzle = "7b"; }},
        {"extra words", [](PlayerRecord& record) { record.extraWords = 4; }},
        {"jars emptied", [](PlayerRecord& record) { record.jarsEmptied = 2; }},
        {"has paid", [](PlayerRecord& record) { record.hasPaid = true; }},
        {"boost", [](PlayerRecord& record) { record.boostMultiplier = 3; }},
        {"boost's end", [](PlayerRecord& record) { record.boostEndsAt = 99; }},
        {"push token", [](PlayerRecord& record) { record.pushToken = "p"; }},
        {"dice",
         [](PlayerRecord& record) {
             record.dice = {"d1", "d2"};
         }},
        {"rolls", [](PlayerRecord& record) { record.rolls = {6}; }},
        {"games played", [](PlayerRecord& record) { record.board.gamesPlayed = 8; }},
        {"two-player wins", [](PlayerRecord& record) { record.board.twoPlayerWins = 1; }},
        {"four-player wins", [](PlayerRecord& record) { record.board.fourPlayerWins = 2; }},
        {"team wins", [](PlayerRecord& record) { record.board.teamWins = 3; }},
        {"win streak", [](PlayerRecord& record) { record.board.winStreak = 4; }},
        {"total won", [](PlayerRecord& record) { record.board.totalWon = 500; }},
        {"xp", [](PlayerRecord& record) { record.board.xp = 60; }},
        {"avatar", [](PlayerRecord& record) { record.board.avatar = "a2"; }},
        {"paid boxes", [](PlayerRecord& record) { record.board.paidBoxes = 2; }},
        {"free box", [](PlayerRecord& record) { record.board.nextFreeBoxAt = 1000; }},
        {"tutorial stage", [](PlayerRecord& record) { record.board.tutorialStage = 5; }},
    };
    // A new store is opened for each call, so that the answer comes from the file and not from
    // anything that the first store may hold in memory.
    const auto stored = [&](std::int64_t id) {
        PlayerStore reader;
        EXPECT_TRUE(reader.open(folder.path() / "players.db"));
        return reader.find(id);
    };
    for (const auto& [field, apply] : kChanges) {
        // The field's name serves as the device, so each change starts from a new record of its
        // own.
        const PlayerRecord made = players.identify(field).value();
        PlayerRecord changed = made;
        apply(changed);
        ASSERT_TRUE(players.save(changed)) << field;
        EXPECT_EQ(stored(made.id), changed) << field;
        // Saving the first state again tests the way back too, such as two dice becoming none.
        ASSERT_TRUE(players.save(made)) << field;
        EXPECT_EQ(stored(made.id), made) << field;
    }
}

} // namespace
} // namespace tavrun::server
