#include "Host/Desktop/Services/ServerWatch.h"

#include "Engine/Net/Url.h"

#include <fmt/core.h>

#include <utility>

namespace tavrun::desktop {
namespace {

/// Between the end of one question and the next. With the time-out, the answer is never more than 5 s old.
constexpr engine::Clock::Seconds kProbePeriod{2};
/// A server that takes longer to accept is as good as away.
constexpr engine::Clock::Seconds kProbeTimeout{3};
/// The game's socket takes it when its address names none.
constexpr std::uint16_t kDefaultPort = 443;

} // namespace

void ServerWatch::watch(std::string_view socketUrl, std::function<void()> onChange)
{
    const std::optional<engine::Url> address = engine::Url::parse(socketUrl);
    if (!address) {
        return;
    }
    // Any path will do: the server answers every one that is not its socket with a page or a refusal.
    const bool isIpv6 = address->host.find(':') != std::string::npos;
    probeUrl = fmt::format("http://{}:{}/", isIpv6 ? "[" + address->host + "]" : address->host,
                           address->port.value_or(kDefaultPort));
    changed = std::move(onChange);
    nextProbe = {};
}

void ServerWatch::poll()
{
    if (probeUrl.empty() || probing || engine::clock().now() < nextProbe) {
        return;
    }
    probing = true;
    client.send({.url = probeUrl, .connectTimeout = kProbeTimeout, .silenceTimeout = kProbeTimeout},
                [this](const engine::HttpResponse& response) { settle(response); });
}

void ServerWatch::settle(const engine::HttpResponse& response)
{
    probing = false;
    nextProbe = engine::clock().now() + kProbePeriod;
    // A status of 0 means that no whole answer came: the server is away, or is no server at all.
    const bool answered = response.status != 0;
    if (std::exchange(reachable, answered) != answered && changed) {
        changed();
    }
}

} // namespace tavrun::desktop
