// What a seat may move, in the strictest room of each game: all sixteen tokens are on the track, and the seat has the
// longest walks that its dice allow.

#include "Benchmarks/FullBoard.h"
#include "Benchmarks/Instructions.h"
#include "Models/Match/GameConfig.h"
#include "Models/Match/PlayerInfo.h"
#include "Models/Rules/RoomRules.h"

namespace bench {
namespace {

using namespace tavrun;

constexpr double kMostInstructions = 25'000;

Figure movablePieces(const std::string& game, GameType type, RoomType room, const std::vector<int>& dice)
{
    const std::string name = game + ": getMovablePieces, full board (instructions)";
    return {name, kMostInstructions, [=] {
                GameConfig config;
                config.gameType = type;
                config.roomType = room;
                const auto rules = makeBoardHelper(config);
                std::array<PlayerInfo, kSeatCount> seats;
                fillBoard(seats, *rules);
                seats[0].setRoll(dice);
                return countInstructions(name, [&] {
                    if (seats[0].getMovablePieces().size() != kTokenCount) {
                        std::abort();
                    }
                });
            }};
}

const Figure ludo = movablePieces("Ludo", GameType::LUDO, RoomType::KRAZZY_CLUB, {6, 6, 5});
const Figure parcheesi = movablePieces("Parcheesi", GameType::PARCHEESI, RoomType::CUSTOM, {6, 6});

} // namespace
} // namespace bench
