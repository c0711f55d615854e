#include "Server/Storage/Profiles.h"

#include "Server/Models/Crew.h"
#include "Server/Models/StandIns.h"
#include "Server/Storage/PlayerStore.h"

#include <fmt/core.h>

namespace tavrun::server {
namespace {

/// The stage that the game reports once its tutorial match is over.
constexpr int kTutorialDone = 1;
constexpr std::size_t kSeasonedAvatar = 4;

PlayerRecord seasoned(std::int64_t id)
{
    PlayerRecord record{.id = id};
    record.name = "Robin Harbour";
    record.coins = 125'000;
    record.gems = 60;
    // The friends of the desktop's social network sent them: "die|sender|sent at".
    record.dice = {fmt::format("die1|{}|1767000000", playingStandIns()[0].id),
                   fmt::format("die2|{}|1767000600", playingStandIns()[1].id)};
    // A few weeks of matches: level 12, a streak under way, and the wins that earn the lobby's brand.
    record.board = {.gamesPlayed = 86,
                    .twoPlayerWins = 31,
                    .fourPlayerWins = 9,
                    .teamWins = 6,
                    .winStreak = 3,
                    .totalWon = 48'600,
                    .xp = 6'940,
                    .avatar = std::string(crewAvatars()[kSeasonedAvatar]),
                    .tutorialStage = kTutorialDone};
    return record;
}

} // namespace

bool seedProfile(PlayerStore& players, Profile profile, std::string_view deviceId, std::string_view socialId)
{
    const std::optional<PlayerRecord> found = players.identify(deviceId, socialId);
    if (!found) {
        return false;
    }
    return players.save(profile == Profile::Seasoned ? seasoned(found->id) : PlayerRecord{.id = found->id});
}

} // namespace tavrun::server
