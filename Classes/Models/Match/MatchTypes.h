#pragma once

// The vocabulary of the board games. The numbers go over the wire and into saved matches, and a value may be one that
// has no name here.

namespace tavrun {

enum class GameMode {
    TUTORIAL = 0,
    /// Found by the server's matchmaking.
    ONLINE = 1,
    COMPUTER = 2,
    /// Online, opened by a code.
    PRIVATE_TABLE = 3,
    /// Pass and play on one device. It pays nothing, and is saved when it is left.
    LOCAL = 4,
};

[[nodiscard]] constexpr bool isOnline(GameMode mode)
{
    return mode == GameMode::ONLINE || mode == GameMode::PRIVATE_TABLE;
}

enum class GameType { NONE = -1, LUDO = 0, SAANP_SEEDHI = 2, PARCHEESI = 3 };

/// The room variants, by their names in Ludo. Parcheesi gives the same numbers to cities.
enum class RoomType {
    NONE = 0,
    CLASSIC = 1,
    KILLERS_CLUB = 2,
    DOUBLE_TROUBLE = 3,
    FAST_FAST_FASTER = 4,
    KRAZZY_CLUB = 5,
    MASTERS_PARADISE = 6,
    /// Parcheesi only: the room data says which rules hold.
    CUSTOM = 7,
};

enum class RoomMode {
    NORMAL = 0,
    /// Two against two; partners sit opposite each other.
    TEAM = 1,
};

enum class GameState {
    NEW = 0,
    /// For seats to be filled.
    WAITING = 1,
    STARTING = 2,
    /// The seat on turn has yet to act.
    PLAYING = 3,
    OVER = 5,
    MOVING = 7,
    /// A human has to choose a token.
    CHOOSING = 8,
    ROLLING = 10,
};

/// Who plays a seat. A server may also mark a remote player with 2.
enum class PlayerType {
    /// At another device.
    HUMAN = 0,
    COMPUTER = 1,
    SELF = 3,
    /// This device's seat while the server plays it.
    SELF_AUTOPLAY = 4,
};

enum class PlayerState {
    ON_TURN = 1,
    /// It has yet to choose among several tokens or numbers.
    CHOOSING = 2,
    WAITING = 3,
    FINISHED = 4,
    LEFT = 5,
    /// Its last move captured a token.
    CAPTURED = 6,
    /// Its last move brought a token to the goal, and more remain.
    REACHED_GOAL = 7,
    /// It has finished, and moves its partner's tokens.
    PLAYING_PARTNER = 8,
};

enum class PieceState { HOME = 0, BOARD = 1, GOAL = 2 };

/// Dice are plain numbers; only this face has rules of its own.
namespace DiceNumber {
inline constexpr int SIX = 6;
} // namespace DiceNumber

} // namespace tavrun
