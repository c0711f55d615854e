/*
 * Turns frames from lines into calls on the routes, and keeps the sessions that say who speaks on
 * each line. A join creates the session; after it, receive finds the session by its line and hands
 * the route the ids stored there, not those in the message. The containers sessions and sessionOf
 * must change together, since the second holds positions in the first, while outdated entries in
 * heartbeats are left in place and skipped. Heartbeats, match clocks and the refusal log move on
 * only when update is called.
 */
#include "Server/Controllers/Router.h"

#include "Core/Names/Protocol.h"
#include "Models/Match/Messages/GameMessages.h"
#include "Server/Storage/PlayerStore.h"

#include <algorithm>
#include <optional>

namespace tavrun::server {

namespace {

/// The frames of nothing but their route, each the same text every time.
struct BareFrames {
    std::string joined = Message{ROUTE_HEADER::JOIN_ACK}.toFrame();
    std::string heartbeat = Message{ROUTE_HEADER::HEARTBEAT}.toFrame();
    std::string refused = Message{ROUTE_HEADER::CONNECTION_REFUSED}.toFrame();
};

const BareFrames& bareFrames()
{
    static const BareFrames frames;
    return frames;
}

/// The answer to every match request from a line that a newer one has replaced.
const std::string& replacedLineFrame()
{
    static const std::string frame =
        Message{ROUTE_HEADER::GAME, msg::ReconnectAnswer::kType,
                writeFields(msg::ReconnectAnswer{.error = "This match is played on a newer line."})}
            .toFrame();
    return frame;
}

} // namespace

Router::Router(PlayerStore& players, const Configuration& configuration, std::uint32_t seed, const TableTiming& timing)
    : players(players), userRoute(players, configuration, seed), matchRoute(players, configuration, timing, seed)
{
    matchRoute.findLine = [this](std::string_view socialId) -> Line* {
        // Refused and replaced sessions are passed over, so an invitation reaches the line that
        // speaks for the player now.
        const auto session = std::ranges::find_if(sessions, [&](const Session& candidate) {
            return !candidate.refused && !candidate.replaced && candidate.socialId == socialId;
        });
        return session != sessions.end() ? session->line : nullptr;
    };
    matchRoute.onPlaying = [this](const std::string& socialId, bool isPlaying) {
        presence.setPlaying(socialId, isPlaying);
    };
    userRoute.onRefused = refusals.counter();
    matchRoute.onRefused = refusals.counter();
}

void Router::receive(Line& line, std::string_view frame)
{
    // Frames carry tokens and receipts, so nothing of one goes into the log.
    const std::optional<Message> message = Message::fromFrame(frame);
    if (!message) {
        refusals.count("dropped {} frames that were no envelope");
        return;
    }
    if (observer) {
        observer(*message);
    }

    const auto found = sessionOf.find(&line);
    const bool hasJoined = found != sessionOf.end();
    const auto session = hasJoined ? sessions.begin() + static_cast<std::ptrdiff_t>(found->second) : sessions.end();
    const bool isJoin = message->route == ROUTE_HEADER::JOIN;
    // A line that has joined is heard unless it was refused; one that has not is heard only for a
    // join. The branches below, apart from the join's, therefore have a valid session.
    if (hasJoined ? session->refused : !isJoin) {
        return;
    }
    if (isJoin) {
        join(line, *message);
    } else if (message->route == ROUTE_HEADER::STATUS) {
        presence.handle(line, session->socialId, *message);
    } else if (message->route == ROUTE_HEADER::GAME && servesMatches && session->replaced) {
        // The status and user routes still serve a replaced line; only its match requests end
        // here.
        line.send(replacedLineFrame());
    } else if (message->route == ROUTE_HEADER::GAME && servesMatches) {
        matchRoute.handle({line, session->playerId, session->socialId}, *message);
    } else if (message->route == ROUTE_HEADER::USER) {
        if (std::optional<std::string> reply = userRoute.handle(session->playerId, session->socialId, *message)) {
            line.send(std::move(*reply));
        }
    }
}

void Router::forget(const Line& line)
{
    if (std::erase_if(sessions, [&](const Session& session) { return session.line == &line; }) > 0) {
        // The erase shifts the sessions behind it, so the positions are all written anew.
        sessionOf.clear();
        for (std::size_t index = 0; index < sessions.size(); ++index) {
            sessionOf.emplace(sessions[index].line, index);
        }
    }
    presence.leave(line);
    matchRoute.forget(line);
}

void Router::update()
{
    const engine::Clock::Seconds now = engine::clock().now();
    while (!heartbeats.empty() && heartbeats.front().first <= now) {
        const auto [due, line] = heartbeats.front();
        heartbeats.pop_front();
        // The line of an old entry may be gone, so the pointer is only a key until its session is
        // found.
        const auto found = sessionOf.find(line);
        Session* const session = found != sessionOf.end() ? &sessions[found->second] : nullptr;
        // If a line joins at 10 seconds and again at 12, its entries are due at 15 and 17. The
        // session's nextHeartbeat is 17, so the entry for 15 is dropped and not queued again.
        if (session == nullptr || session->refused || session->nextHeartbeat != due) {
            continue;
        }
        // Counted from now and not from due, so a late update sends one heartbeat rather than a
        // burst, and the queue stays in order of time.
        session->nextHeartbeat = now + kHeartbeatInterval;
        heartbeats.emplace_back(session->nextHeartbeat, line);
        session->line->sendWithin(bareFrames().heartbeat, kHeartbeatHold);
    }
    matchRoute.update();
    refusals.summarise();
}

void Router::broadcast(const std::string& frame)
{
    for (const Session& session : sessions) {
        session.line->send(frame);
    }
}

void Router::join(Line& line, const Message& message)
{
    // The join's "UI" is not read: player ids are shown to other players, so knowing one must open nothing.
    const std::optional<std::string> deviceId = message.text(MID::DEVICE_ID);
    // An absent field becomes an empty text, which makes the player a guest; one that is present
    // but yields no text stays nullopt, and the join is dropped below.
    const std::optional<std::string> socialId = message.payload.contains(FID::SNUID) ? message.text(FID::SNUID) : "";
    const std::optional<std::string> token =
        message.payload.contains("AT") ? message.text("AT", Message::kLongestToken) : "";
    if (socialId && !socialId->empty()
        && (!token || !players.claimSocialId(*socialId, *token, deviceId.value_or("")))) {
        refusals.count("refused {} social ids that came with another access token");
        return;
    }
    const std::optional<PlayerRecord> record =
        deviceId && socialId ? players.identify(*deviceId, *socialId) : std::nullopt;
    if (!record) {
        refusals.count("dropped {} joins for which it has no record to open");
        return;
    }

    // The line's earlier session goes only now, so a join that failed above leaves it as it was.
    // It must go before the loop, or the line would be taken for an older one of its own.
    forget(line);
    // A line from the same device stays open, since the game keeps its old one while it reconnects, but it no longer
    // speaks for the player's seat.
    for (Session& older : sessions) {
        if (older.playerId == record->id && older.deviceId != *deviceId && !older.refused) {
            refuse(older);
        } else if (older.playerId == record->id) {
            older.replaced = true;
        }
    }
    const engine::Clock::Seconds firstHeartbeat = engine::clock().now() + kHeartbeatInterval;
    sessions.push_back({&line, record->id, *deviceId, *socialId, firstHeartbeat});
    sessionOf.emplace(&line, sessions.size() - 1);
    heartbeats.emplace_back(firstHeartbeat, &line);
    // Nothing of a match goes to a new line before it asks for the room.
    matchRoute.rejoined(record->id);
    line.send(bareFrames().joined);
}

void Router::refuse(Session& session)
{
    // The session stays until forget is told of its line; with this set, receive drops what still
    // arrives on it and update sends it no more heartbeats.
    session.refused = true;
    presence.leave(*session.line);
    session.line->send(bareFrames().refused);
    session.line->close();
}

} // namespace tavrun::server
