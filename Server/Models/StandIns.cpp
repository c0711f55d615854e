/*
 * Two fixed lists of made-up people, handed out as views of constants that last as long as the
 * program, so callers may keep the spans and never own them.
 */
#include "Server/Models/StandIns.h"

#include <array>

namespace tavrun::server {
namespace {

constexpr auto kPlaying = std::to_array<StandIn>({
    {"standin1", "Marina", "Saltby", "avatar9"},
    {"standin2", "Ravi", "Keelson", "avatar8"},
    {"standin3", "Inês", "Farol", "avatar3"},
});
constexpr auto kInvitable = std::to_array<StandIn>({
    {"standin4", "Bayu", "Samudra", "avatar10"},
    {"standin5", "Odile", "Hauban", "avatar7"},
});

} // namespace

std::span<const StandIn> playingStandIns()
{
    return kPlaying;
}

std::span<const StandIn> invitableStandIns()
{
    return kInvitable;
}

} // namespace tavrun::server
