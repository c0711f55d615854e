#pragma once

#include "Server/Storage/PlayerRecord.h"
#include "Tools/Drive/Player.h"

namespace tavrun {
class WordGame;
}

/// How a sensible player goes on from whatever the screen shows: without a restart, and by touches alone.
namespace tavrun::faults {

/// Taps the button that leads back to the puzzle, if one can be reached now.
void tapWayOn();
/// Logs in, collects what is offered and closes what is open, until there is a level to play.
[[nodiscard]] drive::Failure returnToPuzzle(drive::Player& player);
/// The same, then solves that level and sees the server count it.
[[nodiscard]] drive::Failure clearLevel(desktop::GameRun& run);

[[nodiscard]] WordGame& runningGame();
/// What the local server holds for the player of this device.
[[nodiscard]] server::PlayerRecord serverRecord(desktop::GameRun& run);

} // namespace tavrun::faults
