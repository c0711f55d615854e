/*
 * Identifies a player by device and social id, then saves either a fixed, well-stocked record or a
 * blank one under that player's id.
 */
#include "Server/Profiles.h"

#include "Server/PlayerStore.h"

namespace tavrun::server {
namespace {

PlayerRecord seasoned(std::int64_t id)
{
    PlayerRecord record{.id = id};
    record.name = "Robin Harbour";
    record.coins = 125'000;
    record.gems = 60;
    // The friends of the desktop's social network sent them: "die|sender|sent at".
    record.dice = {"die1|standin1|1767000000", "die2|standin2|1767000600"};
    return record;
}

} // namespace

bool seedProfile(PlayerStore& players, Profile profile, std::string_view deviceId, std::string_view socialId)
{
    const std::optional<PlayerRecord> found = players.identify(deviceId, socialId);
    if (!found) {
        return false;
    }
    // Both records are built from the id alone, so no other field of `found` carries over.
    return players.save(profile == Profile::Seasoned ? seasoned(found->id) : PlayerRecord{.id = found->id});
}

} // namespace tavrun::server
