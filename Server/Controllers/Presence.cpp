/*
 * Keeps a member for each line that has announced a social id, and pushes presence texts to those
 * that subscribed. A message of type "ST" or "GT" goes through announce, which tells the others
 * only if the state changed; "GT" then subscribes the line as well. What is told is looked up
 * afresh in the list of members, so the list must be changed before the others are told.
 */
#include "Server/Controllers/Presence.h"

#include "Core/Names/Protocol.h"
#include "Server/Network/Line.h"
#include "Server/Network/Message.h"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

namespace tavrun::server {

void Presence::handle(Line& line, const std::string& socialId, const Message& message)
{
    if (socialId.empty()) {
        return;
    }
    if (message.type == "ST") {
        announce(line, socialId, State::InLobby);
    } else if (message.type == "GT") {
        const bool isPlaying = message.payload["IG"] == DynamicValue(true);
        subscribe(announce(line, socialId, isPlaying ? State::Playing : State::InLobby));
    }
}

void Presence::leave(const Line& line)
{
    if (const auto member = std::ranges::find(members, &line, &Member::line); member != members.end()) {
        // Copied first, since the erase ends the member. The others are told after it, so they
        // hear the state of another line with the same id if one remains, and offline otherwise.
        const std::string socialId = member->socialId;
        members.erase(member);
        tellOthersAbout(socialId);
    }
}

void Presence::setPlaying(const std::string& socialId, bool isPlaying)
{
    const State state = isPlaying ? State::Playing : State::InLobby;
    bool changed = false;
    for (Member& member : members) {
        // Each line of the player takes the state, but the others hear of it once, however many
        // lines changed.
        if (member.socialId == socialId && std::exchange(member.state, state) != state) {
            changed = true;
        }
    }
    if (changed) {
        tellOthersAbout(socialId);
    }
}

Presence::Member& Presence::announce(Line& line, const std::string& socialId, State state)
{
    const auto known = std::ranges::find(members, &line, &Member::line);
    Member& member = known != members.end() ? *known : members.emplace_back(Member{&line, socialId});
    // A new member starts as Offline, so its first announcement counts as a change.
    if (std::exchange(member.state, state) != state) {
        tellOthersAbout(socialId);
    }
    return member;
}

void Presence::subscribe(Member& member)
{
    DynamicValueMap online;
    for (const Member& other : members) {
        if (other.socialId != member.socialId) {
            online[other.socialId] = presenceOf(other.socialId);
        }
    }
    // The first subscription takes the sequence from 0 to 1 here, and from then on tellOthersAbout
    // includes this member.
    send(member, "SA", {});
    send(member, "SU", {{"ST", std::move(online)}, {"FL", true}});
}

void Presence::tellOthersAbout(const std::string& socialId)
{
    const DynamicValueMap change{{socialId, presenceOf(socialId)}};
    for (Member& member : members) {
        if (member.sequence != 0 && member.socialId != socialId) {
            send(member, "SU", {{"ST", change}});
        }
    }
}

std::string Presence::presenceOf(std::string_view socialId) const
{
    // A player who is reconnecting has two lines for a while; the newer one knows best.
    const auto newest = std::ranges::find(members.rbegin(), members.rend(), socialId, &Member::socialId);
    // Playing gives "2|0|", and an id without a line "0|0|".
    return fmt::format("{}|0|", static_cast<int>(newest != members.rend() ? newest->state : State::Offline));
}

void Presence::send(Member& member, const char* type, DynamicValueMap payload)
{
    member.line->send(Message{ROUTE_HEADER::STATUS, type, std::move(payload), ++member.sequence}.toFrame());
}

} // namespace tavrun::server
