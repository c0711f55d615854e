#pragma once

#include "Core/Values/DynamicValue.h"
#include "Core/Values/FieldTable.h"
#include "Models/Match/Piece.h"
#include "Models/Rules/Moves.h"

#include <boost/container/flat_map.hpp>
#include <boost/container/flat_set.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace tavrun {

class BoardHelper;

/// One seat of a match: who sits there, its four tokens, the dice of its turn and its rank. The match owns it. Every
/// token moves through the board rules, which must be set before `init` and outlast the seat's last move.
class PlayerInfo {
public:
    /// From a square to the numbers of the seat's tokens on it.
    /// The tokens on each square; flat, so that noting them at every roll takes no heap.
    using PosTokenMap =
        boost::container::small_flat_map<int, boost::container::small_flat_set<int, kTokenCount>, kTokenCount>;

    void setBoardHelper(BoardHelper* rules) { boardHelper = rules; }
    /// Reads the server's seat map, or one of `serialize`, and puts the tokens that it lists on the board.
    void init(int seatIndex, const DynamicValueMap& seat);
    [[nodiscard]] DynamicValueMap serialize() const;
    /// The seat map of the router "ga", but for its tokens under "TKS" (`msg::StoredToken`). The server's has the
    /// player's picture, experience and undos besides; the seat number is written but read from the map's key.
    static constexpr auto kUserId = "UI";
    /// Where a seat map travels alone, as in "UJ", it names its seat so.
    static constexpr auto kSeat = "IN";
    static auto fields()
    {
        return std::tuple{
            field(&PlayerInfo::userId, kUserId),       field(&PlayerInfo::name, "NM"),
            readOnly(&PlayerInfo::snuid, "snuid"),     readOnly(&PlayerInfo::avatarId, "AV"),
            readOnly(&PlayerInfo::profilePic, "PC"),   readOnly(&PlayerInfo::xp, "XP"),
            field(&PlayerInfo::playerType, "PT"),      field(&PlayerInfo::state, "PS"),
            field(&PlayerInfo::turnMissed, "TM"),      field(&PlayerInfo::rank, "RK"),
            readOnly(&PlayerInfo::undoCount, "UC"),    field(&PlayerInfo::kills, "KC"),
            field(&PlayerInfo::lastMovedPiece, "LMP"), writeOnly(&PlayerInfo::index, kSeat),
        };
    }
    static constexpr auto kTokens = "TKS";

    [[nodiscard]] int getIndex() const { return index; }
    void setIndex(int seatIndex);
    /// How many tokens must reach the goal.
    [[nodiscard]] int getMaxGoal() const { return maxGoal; }
    void setMaxGoal(int tokens) { maxGoal = tokens; }

    [[nodiscard]] const std::string& getUserId() const { return userId; }
    [[nodiscard]] const std::string& getName() const { return name; }
    [[nodiscard]] const std::string& getSNUID() const { return snuid; }
    [[nodiscard]] const std::string& getAvatarId() const { return avatarId; }
    [[nodiscard]] const std::string& getProfilePic() const { return profilePic; }
    [[nodiscard]] int getLevel() const;
    [[nodiscard]] std::string getLevelAsString() const;

    void setPlayerType(PlayerType type) { playerType = type; }
    [[nodiscard]] bool isHuman() const { return playerType == PlayerType::HUMAN || playerType == PlayerType::SELF; }
    [[nodiscard]] bool isBot() const { return playerType == PlayerType::COMPUTER; }
    [[nodiscard]] bool isMyBot() const { return playerType == PlayerType::SELF_AUTOPLAY; }

    [[nodiscard]] PlayerState getState() const { return state; }
    void setState(PlayerState newState) { state = newState; }
    /// It has finished or left.
    [[nodiscard]] bool isGameOver() const { return state == PlayerState::FINISHED || state == PlayerState::LEFT; }
    [[nodiscard]] bool isPlayingPartner() const { return state == PlayerState::PLAYING_PARTNER; }
    /// 1 for the winner, 0 while it has none.
    [[nodiscard]] int getRank() const { return rank; }
    void setRank(int newRank) { rank = newRank; }
    [[nodiscard]] bool hasKilled() const { return kills > 0; }

    /// Answers whether the seat is out of the match.
    bool turnStart();
    void turnOver(bool resetMissedTurns);
    void timeUp();
    void leave();
    /// In a row.
    [[nodiscard]] int getTurnMissed() const { return turnMissed; }
    [[nodiscard]] int getRoundsPlayed() const { return roundsPlayed; }

    /// One die; answers `value`. A six earns another roll, but the third in a row forfeits all three.
    int roll(int value);
    /// Two dice. A double earns another roll, but the third in a row forfeits every die.
    void roll(int first, int second);
    /// The dice of this turn that no move has used yet.
    [[nodiscard]] const std::vector<int>& getRolls() const { return rolls; }
    /// This form also notes where the tokens stand, as a roll of two dice does.
    void setRoll(std::vector<int> values);
    void setRoll(std::initializer_list<int> values);
    void setRoll(const DynamicValueList& values);
    [[nodiscard]] bool hasRoll(int value) const;
    /// A value that no die shows uses up all of them.
    void useRoll(int value);
    [[nodiscard]] const std::vector<int>& getRollStart() const { return rollStart; }
    void setRollStart(const DynamicValueList& values);
    [[nodiscard]] int getLastNum() const { return lastNum; }
    void setLastNum(int value) { lastNum = value; }
    /// It has rolled its third six or double in a row.
    [[nodiscard]] bool hasRolledConsecutive() const;
    void setConsecutiveSix(int count) { consecutiveSix = count; }
    void setConsecutiveDouble(int count) { consecutiveDouble = count; }
    [[nodiscard]] bool canRollDice() const { return canRoll; }
    void setCanRoll(bool allowed) { canRoll = allowed; }

    /// Replaces the dice that the server has rolled in advance.
    void updatePreRoll(const DynamicValueList& values);
    /// Takes one or two of them from the front; none if there are too few.
    std::vector<int> getPreRoll(int count);
    /// The last roll stands: it can no longer be undone.
    void preRoll() { mayUndo = false; }

    /// Takes back the last roll, which was of `diceCount` dice.
    void undo(int diceCount);
    [[nodiscard]] bool canUndo() const { return mayUndo; }
    void setCanUndo(bool allowed) { mayUndo = allowed; }
    [[nodiscard]] int getUndoCount() const { return undoCount; }
    [[nodiscard]] int getUndoLeft() const;
    /// In gems.
    [[nodiscard]] int getUndoCost() const;

    [[nodiscard]] std::array<Piece*, kTokenCount> getPieces();
    /// Null for a number outside 0 to 3.
    [[nodiscard]] Piece* getPiece(int token);
    [[nodiscard]] const Piece* getPiece(int token) const;
    /// Moves a token and answers whether it is at home then. The seat's state tells of a capture or an arrival; a
    /// captured token is the caller's to send home.
    bool updatePiece(int token, int square);
    /// Counted from 1.
    [[nodiscard]] int getLastMovedPiece() const { return lastMovedPiece; }
    /// Token → steps → `MoveKind`, for a bonus of `steps` or, with 0, for the dice.
    /// With steps, the tokens that may take them without a die.
    [[nodiscard]] Moves movablePieces(int steps = 0) const;
    /// The same as the bus carries it.
    [[nodiscard]] DynamicValueIntKeyMap getMovablePieces(int steps = 0) const;
    [[nodiscard]] DynamicValueList getPath(int token, int steps) const;
    [[nodiscard]] int getPunishedPieceIndex() const;
    /// Where the tokens stood when the dice were rolled.
    [[nodiscard]] const PosTokenMap& getPosTokenMap() const { return posTokenMap; }
    void setPosTokenMap(const DynamicValueMap& tokensBySquare);

private:
    void placeToken(Piece& token, const DynamicValueMap& stored);
    void enterTurnState(PlayerState turnState);
    void offerUndo();
    void notePositions();

    BoardHelper* boardHelper = nullptr;
    int index = kNoSeat;
    std::string userId;
    std::string name;
    std::string snuid;
    std::string avatarId;
    std::string profilePic;
    std::int64_t xp = 0;
    PlayerType playerType = PlayerType::HUMAN;

    PlayerState state = PlayerState::WAITING;
    int rank = 0;
    int kills = 0;
    int maxGoal = 0;
    int turnMissed = 0;
    int roundsPlayed = 0;

    std::array<Piece, kTokenCount> pieces{Piece{0}, Piece{1}, Piece{2}, Piece{3}};
    PosTokenMap posTokenMap;
    int lastMovedPiece = kNoToken;

    std::vector<int> rolls;
    std::vector<int> rollStart;
    std::vector<int> preRolls;
    int lastNum = 0;
    int consecutiveSix = 0;
    int consecutiveDouble = 0;
    bool canRoll = false;

    int undoCount = 0;
    bool mayUndo = false;
    bool undoneThisTurn = false;
};

} // namespace tavrun
