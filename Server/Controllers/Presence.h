#pragma once

#include "Core/Values/DynamicValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavrun::server {

class Line;
struct Message;

/// The router "st": which social players are in the lobby or in a match. The server cannot ask the social network who
/// is whose friend, so each of them hears of all the others.
class Presence {
public:
    /// `socialId` is the one that the line joined with. Guests have no presence.
    void handle(Line& line, const std::string& socialId, const Message& message);
    /// Must be told before the line is destroyed.
    void leave(const Line& line);
    /// The server has seen that player's match begin, or end: the game itself says only when it is in the lobby.
    void setPlaying(const std::string& socialId, bool isPlaying);

private:
    enum class State { Offline, InLobby, Playing };

    struct Member {
        Line* line;
        std::string socialId;
        State state = State::Offline;
        /// The number of the last message sent; 0 until the member subscribes.
        int sequence = 0;
    };

    Member& announce(Line& line, const std::string& socialId, State state);
    void subscribe(Member& member);
    void tellOthersAbout(const std::string& socialId);
    [[nodiscard]] std::string presenceOf(std::string_view socialId) const;
    static void send(Member& member, const char* type, DynamicValueMap payload);

    std::vector<Member> members;
};

} // namespace tavrun::server
