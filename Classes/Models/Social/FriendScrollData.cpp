/*
 * Reads a friend's names from a record, words their presence for display and tells whether a die
 * may be sent to them again.
 */
#include "Models/Social/FriendScrollData.h"

#include "Core/Globals.h"
#include "Core/TimeUnits.h"
#include "Core/UserLocalStorage.h"
#include "Core/Values/ValueReading.h"

namespace tavrun {

bool FriendScrollData::initialize(std::string_view id, const DynamicValueMap& record)
{
    snuid = id;
    readInto(firstName, record, "firstname");
    readInto(lastName, record, "lastname");
    readInto(fullName, record, "name");
    readInto(username, record, "username");
    // Even an empty record succeeds, leaving just the id set.
    return true;
}

std::string FriendScrollData::getOnlineLocation() const
{
    switch (status.state) {
    case OnlineStatus::State::Lobby:
        return "Lobby";
    case OnlineStatus::State::Playing:
        return "Playing";
    default:
        return "Offline";
    }
}

bool FriendScrollData::canReceiveLuckyDice() const
{
    // The comparison is strict: exactly one day after the last die the answer is still no, and a
    // second later it is yes.
    return UserLocalStorage::getInstance()->getLastLuckyDiceSentTime(snuid) < Globals::secondNow() - TimeUnits::ONE_DAY;
}

} // namespace tavrun
