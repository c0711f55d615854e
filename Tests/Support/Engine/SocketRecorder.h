#pragma once

#include "Engine/Net/WebSocket.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace support {

/// A websocket together with everything that it has reported.
class SocketRecorder final : public engine::WebSocket::Delegate {
public:
    explicit SocketRecorder(std::string_view url) : accepted(socket->open(*this, url)) {}

    std::unique_ptr<engine::WebSocket> socket = std::make_unique<engine::WebSocket>();
    /// "open", "close" and the errors in words; messages are kept apart.
    std::vector<std::string> events;
    std::vector<std::string> messages;
    /// Runs inside each of the socket's calls.
    std::function<void()> afterEach = [] {};
    /// What `open` answered.
    bool accepted;

private:
    void onOpen(engine::WebSocket& /*socket*/) override { note(events, "open"); }
    void onMessage(engine::WebSocket& /*socket*/, std::string_view data) override { note(messages, data); }
    void onClose(engine::WebSocket& /*socket*/) override { note(events, "close"); }
    void onError(engine::WebSocket& /*socket*/, engine::WebSocket::Error error) override
    {
        constexpr std::array kWords{"timed out", "failed", "lost", "too large"};
        note(events, kWords.at(static_cast<std::size_t>(error)));
    }

    void note(std::vector<std::string>& list, std::string_view text) const
    {
        list.emplace_back(text);
        afterEach();
    }
};

} // namespace support
