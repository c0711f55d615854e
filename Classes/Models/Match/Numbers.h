#pragma once

#include <charconv>
#include <string_view>

// A match takes its numbers from the server or from a saved file, so they may be anything.

namespace tavrun {

/// Seats, squares and ranks key their maps as decimal text. This gives the number, or -1 for any other key.
[[nodiscard]] inline int numberOfKey(std::string_view key)
{
    int number = -1;
    const char* const end = key.data() + key.size();
    return std::from_chars(key.data(), end, number).ptr == end ? number : -1;
}

} // namespace tavrun
