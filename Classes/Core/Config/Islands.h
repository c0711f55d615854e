#pragma once

namespace tavrun {

/// The islands of words of four, five and six letters. Each has a word list of its own in the configuration.
enum class IslandType { None = 0, FourLetters = 1, FiveLetters = 2, SixLetters = 3 };

/// 0 for no island.
[[nodiscard]] constexpr int wordLengthOf(IslandType island)
{
    switch (island) {
    case IslandType::FourLetters:
        return 4;
    case IslandType::FiveLetters:
        return 5;
    case IslandType::SixLetters:
        return 6;
    default:
        return 0;
    }
}

} // namespace tavrun
