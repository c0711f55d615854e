/*
 * Builds the comma-separated line of a counter, whose time is taken when the record is
 * constructed, not when it is serialized.
 */
#include "Models/Telemetry/StatsRecords.h"

#include "Core/Globals.h"

namespace tavrun {

StatsBase::StatsBase() : createdAt(Globals::secondNow()) {}

StatsCounter::StatsCounter(std::string_view name, int value, std::string_view kingdom, std::string_view phylum,
                           std::string_view className, std::string_view family, std::string_view genus)
    : name(name),
      value(value),
      taxonomy{std::string(kingdom), std::string(phylum), std::string(className), std::string(family),
               std::string(genus)}
{
}

std::string StatsCounter::serialize() const
{
    // The order is name, value, the five texts, time; an empty text still gets its comma, so later
    // fields keep their places.
    std::string line = name + ',' + std::to_string(value);
    for (const std::string& text : taxonomy) {
        line += ',' + text;
    }
    return line + ',' + std::to_string(createdAt);
}

} // namespace tavrun
