/*
 * Converts the match settings to and from keyed maps; the mode is written under "GM" but read
 * under "MO", so toMap's output fed to readRoomSettings does not carry it.
 */
#include "Models/Match/GameConfig.h"

#include "Core/Values/ValueReading.h"

namespace tavrun {

DynamicValueMap GameConfig::toMap() const
{
    return {{"PP", players}, {"CS", stake}, {"GT", gameType}, {"GM", gameMode}, {"RT", roomType}, {"RM", roomMode}};
}

void GameConfig::readRoomSettings(const DynamicValueMap& fields)
{
    readInto(players, fields, "PP");
    readInto(stake, fields, "CS");
    readInto(gameMode, fields, "MO");
    readInto(roomMode, fields, "RM");
    readInto(gameType, fields, "GT");
    readInto(roomType, fields, "RT");
}

} // namespace tavrun
