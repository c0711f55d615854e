/*
 * Makes up a person for the server by drawing a name and then a face from two fixed lists. Both
 * draws go through one helper, which sets aside the entries that those aboard already use and
 * picks evenly among the rest. The generator belongs to the caller and moves on with the draws, so
 * the result depends on its state and on who is aboard.
 */
#include "Server/Models/Crew.h"

#include <algorithm>
#include <array>
#include <vector>

namespace tavrun::server {
namespace {

// Short enough for a seat's name plate in every language.
constexpr auto kNames = std::to_array<std::string_view>({
    "Old Finn", "Mara",  "Kofi", "Nadia", "Tomás",  "Ingrid", "Jonah", "Leilani", "Bram", "Yusuf", "Coral", "Dmitri",
    "Wren",     "Amara", "Hiro", "Greta", "Matteo", "Priya",  "Ronan", "Zeynep",  "Ezra", "Sol",   "Alba",  "Tane",
});

constexpr auto kAvatars = std::to_array<std::string_view>({
    "avatar1",
    "avatar2",
    "avatar3",
    "avatar4",
    "avatar5",
    "avatar6",
    "avatar7",
    "avatar8",
    "avatar9",
    "avatar10",
    "avatar11",
    "avatar12",
    "avatar13",
    "avatar14",
    "avatar15",
    "avatar16",
    "avatar17",
    "avatar18",
});

/// One of `from` that none `aboard` has as its `field`, or any of them when all are.
std::string draw(std::mt19937& random, std::span<const std::string_view> from, std::span<const Sailor> aboard,
                 std::string Sailor::*field)
{
    std::vector<std::string_view> free;
    std::ranges::copy_if(from, std::back_inserter(free), [&](std::string_view each) {
        return std::ranges::none_of(aboard, [&](const Sailor& sailor) { return sailor.*field == each; });
    });
    // Falling back to the full list also keeps `left` from being empty, where size() - 1 would
    // wrap round to a huge upper bound.
    const std::span<const std::string_view> left = free.empty() ? from : free;
    std::uniform_int_distribution<std::size_t> index(0, left.size() - 1);
    return std::string(left[index(random)]);
}

} // namespace

std::span<const std::string_view> crewAvatars()
{
    return kAvatars;
}

Sailor drawSailor(std::mt19937& random, std::span<const Sailor> aboard)
{
    std::string name = draw(random, kNames, aboard, &Sailor::name);
    return {std::move(name), draw(random, kAvatars, aboard, &Sailor::avatar)};
}

} // namespace tavrun::server
