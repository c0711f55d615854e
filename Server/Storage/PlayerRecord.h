#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavrun::server {

/// A player's board games: the figures of the statistics card and of the user record.
struct BoardRecord {
    bool operator==(const BoardRecord&) const = default;

    int gamesPlayed = 0;
    int twoPlayerWins = 0;
    int fourPlayerWins = 0;
    int teamWins = 0;
    int winStreak = 0;
    /// Coins won in matches.
    std::int64_t totalWon = 0;
    std::int64_t xp = 0;
    /// Empty for the picture of the social network.
    std::string avatar;
    /// Magic boxes bought and not opened; the free one comes back at `nextFreeBoxAt`, in seconds since 1970.
    int paidBoxes = 0;
    std::int64_t nextFreeBoxAt = 0;
    /// How far the tutorial match has come, as the game reports it; 0 before it is done.
    int tutorialStage = 0;
};

/// What the server keeps of one player. The defaults are a new player's.
struct PlayerRecord {
    bool operator==(const PlayerRecord&) const = default;

    std::int64_t id = 0;
    /// Empty until the social network or the player gives one.
    std::string name;
    /// May be below zero: a hint can be paid from coins that are only reported with the cleared level.
    std::int64_t coins = 200;
    int gems = 0;
    int level = 1;
    std::string puzzle = "1";
    int extraWords = 0;
    int jarsEmptied = 0;
    bool hasPaid = false;
    int boostMultiplier = 1;
    /// In seconds since 1970.
    std::int64_t boostEndsAt = 0;
    std::string pushToken;
    /// The lucky dice waiting to be rolled, oldest first, and the numbers of the set under way.
    std::vector<std::string> dice;
    std::vector<int> rolls;
    BoardRecord board;
};

} // namespace tavrun::server
