#include "Tests/Server/RouterFixture.h"

namespace tavrun::server {
namespace {

struct PlayerStoreTest : RouterFixture {};

TEST_F(PlayerStoreTest, ARehearsalPlaysAsUsualAndLeavesTheRecordsAsTheyWere)
{
    Client& before = join("phone", "ann");
    before.say("MC", R"({"coins":30})");

    std::int64_t rehearsedId = 0;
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

    EXPECT_EQ(before.record()["coins"].asInt(), 230);
    EXPECT_EQ(players.findBySocialId("ben"), std::nullopt);
    EXPECT_EQ(players.find(rehearsedId), std::nullopt);
    // The store goes on saving as before.
    before.say("MC", R"({"coins":1})");
    EXPECT_EQ(players.findBySocialId("ann").value().coins, 231);
}

} // namespace
} // namespace tavrun::server
