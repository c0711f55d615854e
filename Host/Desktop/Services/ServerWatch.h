#pragma once

#include "Engine/Core/Clock.h"
#include "Engine/Core/Pollable.h"
#include "Engine/Net/HttpClient.h"

#include <functional>
#include <string>
#include <string_view>

namespace tavrun::desktop {

/// Whether the game's server has answered lately: what a phone's host learns from its network, a desktop learns by
/// asking. Every few seconds it asks the server's address for a page over HTTP, and any answer, even "not found",
/// means that the server is there. Until the first question is settled it takes the server to be there, so that a
/// good start shows no dialog. Without an address it watches nothing.
class ServerWatch final : public engine::Pollable {
public:
    /// The game's socket address, ws://host[:port]/path. The change is reported on the frame that learns of it.
    void watch(std::string_view socketUrl, std::function<void()> onChange);

    [[nodiscard]] bool isReachable() const { return reachable; }

    void poll() override;

private:
    void settle(const engine::HttpResponse& response);

    engine::HttpClient client;
    std::string probeUrl;
    std::function<void()> changed;
    engine::Clock::Seconds nextProbe{};
    bool probing = false;
    bool reachable = true;
};

} // namespace tavrun::desktop
