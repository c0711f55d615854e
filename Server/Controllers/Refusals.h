#pragma once

#include "Engine/Core/Clock.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace tavrun::server {

/// What the server turns away, counted by kind rather than logged one by one: a client could otherwise grow the log
/// faster than it sends. Each kind is one line at most once an interval, with its count.
class Refusals {
public:
    static constexpr engine::Clock::Seconds kInterval{60};

    Refusals() = default;
    /// What has not yet been logged is, at the end.
    ~Refusals();
    Refusals(const Refusals&) = delete;
    Refusals& operator=(const Refusals&) = delete;

    /// One more of a kind. The kind is the line without its count, which takes the place of its "{}": "dropped {}
    /// frames that were no envelope".
    void count(std::string_view kind);
    /// Logs the kinds that have come since their last line, if that was an interval ago, by the server's clock.
    void summarise();

    /// For the routes to tell of theirs.
    [[nodiscard]] std::function<void(std::string_view kind)> counter()
    {
        return [this](std::string_view kind) { count(kind); };
    }

private:
    struct Tally {
        int count = 0;
        engine::Clock::Seconds nextLine{};
    };

    /// The kinds that have come since their last line; all of them, however recent that was, when `everything`.
    void log(bool everything);

    std::map<std::string, Tally, std::less<>> tallies;
};

} // namespace tavrun::server
