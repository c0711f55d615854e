#pragma once

#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Game/GameTest.h"

#include <gmock/gmock.h>

namespace tavrun {

class BoardHelper;
class GameController;
class User;

/// A current match whose tick stands still, since no board ever reports: the test applies the actions.
class MatchModelTest : public support::GameTest {
protected:
    struct Table {
        int players = 4;
        /// The seat n holds the player "p" + n, and seat 0 is this device's.
        std::vector<int> seats{0, 1, 2, 3};
        GameType game = GameType::LUDO;
        RoomType room = RoomType::CLASSIC;
        RoomMode roomMode = RoomMode::NORMAL;
        /// Laid over the start data.
        DynamicValueMap data{{"RS", GameState::PLAYING}};
    };

    MatchModelTest();

    /// A pass-and-play match, in the place of any other.
    static Game& start(const Table& table);
    /// The same, and then the server's room data makes it an online match.
    static Game& startOnline(const Table& table, const DynamicValueMap& roomData = {});
    /// The player "p0".
    static User& signIn(DynamicValueMap record = {});

    [[nodiscard]] static GameController& controller();
    [[nodiscard]] static Game& game();
    [[nodiscard]] static BoardHelper& rules();
    /// Throws if the seat is empty.
    [[nodiscard]] static PlayerInfo& seat(int index);
    [[nodiscard]] static std::vector<int> squaresOf(int index);
    [[nodiscard]] static std::vector<int> ranks();

    static void applyQueuedActions();
    [[nodiscard]] static DynamicValueMap json(std::string_view text);

    /// It keeps the complaints about the missing board pages off the console.
    support::LogCapture log;
};

} // namespace tavrun
