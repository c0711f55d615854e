#pragma once

#include "Controllers/Match/GameController.h"
#include "Models/Match/Game.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Player/User.h"
#include "Tests/Support/Engine/LogCapture.h"
#include "Tests/Support/Game/GameTest.h"
#include "Tests/Support/Match/BoardDriver.h"

#include <gmock/gmock.h>

namespace support {

/// Matches with the real controllers, rules and popups, and a driver that plays for the people. The player is signed in
/// as "42", with 500 coins and no server.
///
/// The room controllers are tested without the board page, whose moves take their time: as in the word game, the board
/// games' views are not registered, and the driver ends each move on the next frame in the board's place. With
/// `showsBoard` they are, and the real board is on screen.
class MatchTest : public GameTest {
protected:
    explicit MatchTest(bool showsBoard = false);

    [[nodiscard]] static tavrun::GameController& controller() { return *tavrun::GameController::sharedController(); }
    [[nodiscard]] static tavrun::Game& game() { return *controller().getCurrentGame(); }
    [[nodiscard]] static tavrun::PlayerInfo& seat(int index) { return *game().getPlayer(index); }
    [[nodiscard]] static tavrun::User& user();
    [[nodiscard]] static int squareOf(int seatIndex, int token)
    {
        return seat(seatIndex).getPiece(token)->getGlobalBoxIndex();
    }

    /// A match on this device, with the player in seat 0: alone until the computer players come, or with a person in
    /// every other seat.
    [[nodiscard]] static tavrun::GameConfig localMatch(tavrun::GameType type, tavrun::GameMode mode, int players,
                                                       tavrun::RoomType room = tavrun::RoomType::CLASSIC,
                                                       tavrun::RoomMode roomMode = tavrun::RoomMode::NORMAL);
    /// Starts a match on this device, in the app of its game, and brings the board on screen.
    void start(const tavrun::GameConfig& config);

    /// "header|message" of the message popup, or "" when that is not on top.
    [[nodiscard]] static std::string messageBox();
    [[nodiscard]] static bool isResultShown();
    /// Taps a node once the popups stand still.
    static void press(std::string_view path);

    /// It keeps the complaints about the pages that this app lacks off the console.
    LogCapture log;
    BoardDriver board;
};

} // namespace support
