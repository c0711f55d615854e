/*
 * Picks the rule set for a match from its game type and room. Ludo rooms differ by two switches
 * looked up in a table, while Parcheesi gets a whole set of rules, fixed or read from the caller's
 * map.
 */
#include "Models/Rules/RoomRules.h"

#include "Models/Match/GameConfig.h"
#include "Models/Rules/LudoBoardHelper.h"
#include "Models/Rules/ParcheesiBoardHelper.h"

namespace tavrun {
namespace {

struct LudoRoom {
    RoomType type;
    bool canBlock;
    bool mustKill;
};

/// Any other room plays the classic game.
constexpr std::array<LudoRoom, 5> kLudoRooms{{
    {.type = RoomType::KILLERS_CLUB, .canBlock = false, .mustKill = true},
    {.type = RoomType::DOUBLE_TROUBLE, .canBlock = true, .mustKill = false},
    {.type = RoomType::FAST_FAST_FASTER, .canBlock = false, .mustKill = true},
    {.type = RoomType::KRAZZY_CLUB, .canBlock = true, .mustKill = true},
    {.type = RoomType::MASTERS_PARADISE, .canBlock = true, .mustKill = true},
}};

constexpr ParcheesiRules kCityRules{
    .sharedSafeSquares = false, .mixedBarriers = false, .doubleBreaksMixedBarriers = false, .penalty = 1};

std::unique_ptr<BoardHelper> makeLudo(RoomType type)
{
    auto rules = std::make_unique<LudoBoardHelper>();
    // A room without a row leaves both switches as `LudoBoardHelper` itself sets them. The loop
    // does not stop at a match, so each room type should have one row at most.
    for (const LudoRoom& room : kLudoRooms) {
        if (room.type == type) {
            rules->setCanBlock(room.canBlock);
            rules->setMustKill(room.mustKill);
        }
    }
    return rules;
}

} // namespace

std::unique_ptr<BoardHelper> makeBoardHelper(const GameConfig& config, const DynamicValueMap& customRules)
{
    switch (config.gameType) {
    case GameType::LUDO:
        return makeLudo(config.roomType);
    case GameType::PARCHEESI:
        return std::make_unique<ParcheesiBoardHelper>(
            config.roomType == RoomType::CUSTOM ? readFields<ParcheesiRules>(customRules) : kCityRules);
    // Callers must check for null before they use the rules.
    default:
        return nullptr;
    }
}

} // namespace tavrun
