/*
 * Fills a chat line from separate values or from a stored map, and formats its time.
 */
#include "Models/Social/ChatScrollData.h"

#include "Core/Globals.h"
#include "Core/Values/ValueReading.h"

namespace tavrun {

bool ChatScrollData::initialize(std::string_view sender, std::string_view text, std::int64_t time, int seat)
{
    actorName = sender;
    message = text;
    timeStamp = time;
    index = seat;
    return true;
}

bool ChatScrollData::initialize(const DynamicValueMap& line)
{
    // The order decides what a broken line keeps: without "index", the message and name are set
    // but seat and time stay unchanged.
    return readInto(message, line, "message") && readInto(actorName, line, "actorName")
        && readInto(index, line, "index") && readInto(timeStamp, line, "timestamp");
}

std::string ChatScrollData::getTime() const
{
    return Globals::formatTimeEasy(static_cast<std::int32_t>(timeStamp));
}

} // namespace tavrun
