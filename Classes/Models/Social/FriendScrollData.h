#pragma once

#include "Core/Values/DynamicValue.h"
#include "Models/Social/DynamicScrollData.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavrun {

/// Where a friend is. The server may name a state that has no name here, which counts as being online.
struct OnlineStatus {
    enum class State { Offline = 0, Lobby = 1, Playing = 2 };

    State state = State::Offline;
    /// The second number of a presence text, which the game only carries.
    int detail = 0;
};

/// One friend from the social network, whether or not they play the game.
class FriendScrollData final : public DynamicScrollData {
public:
    /// From an entry of a friends file. A name that the entry lacks stays as it is.
    bool initialize(std::string_view id, const DynamicValueMap& record);

    [[nodiscard]] const std::string& getFullName() const { return fullName; }
    void setFullName(std::string_view value) { fullName = value; }
    [[nodiscard]] const std::string& getFirstName() const { return firstName; }
    void setFirstName(std::string_view value) { firstName = value; }
    [[nodiscard]] const std::string& getSnuid() const { return snuid; }
    void setSnuid(std::string_view value) { snuid = value; }
    [[nodiscard]] const std::string& getLastName() const { return lastName; }
    void setLastName(std::string_view value) { lastName = value; }
    [[nodiscard]] const std::string& getUsername() const { return username; }
    void setUsername(std::string_view value) { username = value; }
    /// In the list that is on screen.
    [[nodiscard]] bool getInvited() const { return invited; }
    void setInvited(bool value) { invited = value; }
    /// Never null.
    [[nodiscard]] OnlineStatus* getOnlineStatus() { return &status; }
    void setOnlineStatus(OnlineStatus value) { status = value; }
    [[nodiscard]] std::int64_t getLastSentRequest() const { return lastSentRequest; }
    void setLastSentRequest(std::int64_t time) { lastSentRequest = time; }

    [[nodiscard]] bool isOnline() const { return status.state != OnlineStatus::State::Offline; }
    [[nodiscard]] std::string getOnlineLocation() const;
    /// Once more than a day has passed since the player last sent this friend a die.
    [[nodiscard]] bool canReceiveLuckyDice() const;

private:
    std::string fullName;
    std::string firstName;
    std::string snuid;
    std::string lastName;
    std::string username;
    std::int64_t lastSentRequest = 0;
    bool invited = false;
    OnlineStatus status;
};

} // namespace tavrun
