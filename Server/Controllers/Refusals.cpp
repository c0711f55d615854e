/*
 * Tallies refusals by kind, and turns a tally into one log line when summarise finds its interval
 * over, or in the destructor whatever the time.
 */
#include "Server/Controllers/Refusals.h"

#include "Engine/Core/Log.h"

#include <utility>

namespace tavrun::server {

void Refusals::count(std::string_view kind)
{
    auto found = tallies.find(kind);
    if (found == tallies.end()) {
        found = tallies.emplace(kind, Tally{}).first;
    }
    ++found->second.count;
}

Refusals::~Refusals()
{
    log(true);
}

void Refusals::summarise()
{
    log(false);
}

void Refusals::log(bool everything)
{
    const engine::Clock::Seconds now = engine::clock().now();
    for (auto& [kind, tally] : tallies) {
        if (tally.count > 0 && (everything || now >= tally.nextLine)) {
            // For "dropped {} frames" and a count of 3, gap is 8 and the line reads "the server
            // dropped 3 frames"; a kind without "{}" gets the count at its end.
            const std::size_t gap = kind.find("{}");
            const std::string_view text(kind);
            engine::log::info("the server {}{}{}", text.substr(0, gap), std::exchange(tally.count, 0),
                              gap == std::string_view::npos ? "" : text.substr(gap + 2));
            tally.nextLine = now + kInterval;
        }
    }
}

} // namespace tavrun::server
