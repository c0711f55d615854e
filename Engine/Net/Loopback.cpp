/*
 * Keeps one process-wide ledger of answered ports and of loopback ends still without a partner.
 * Constructors enter objects by address and destructors take them out, so no entry outlives its
 * object. Two matching ends point at each other and leave the list.
 */
#include "Engine/Net/Loopback.h"

#include "Engine/Core/Immortal.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {

struct Ledger {
    std::vector<const AnsweredPort*> ports;
    std::vector<LoopbackEnd*> unpairedEnds;
};

} // namespace

AnsweredPort::AnsweredPort(std::uint16_t port) : port(port)
{
    immortal<Ledger>().ports.push_back(this);
}

AnsweredPort::~AnsweredPort()
{
    std::erase(immortal<Ledger>().ports, this);
}

bool AnsweredPort::contains(std::uint16_t port)
{
    return std::ranges::any_of(immortal<Ledger>().ports,
                               [&](const AnsweredPort* known) { return known->port == port; });
}

LoopbackEnd::LoopbackEnd(std::uint16_t localPort, std::uint16_t remotePort)
    : localPort(localPort), remotePort(remotePort)
{
    // An end without a port, such as a socketpair's, has no peer to find by one, and none may find it.
    if (localPort == 0) {
        return;
    }
    auto& unpaired = immortal<Ledger>().unpairedEnds;
    // The ports must mirror each other: an end 5000 to 80 pairs with one 80 to 5000.
    const auto other = std::ranges::find_if(
        unpaired, [&](const LoopbackEnd* end) { return end->localPort == remotePort && end->remotePort == localPort; });
    if (other == unpaired.end()) {
        unpaired.push_back(this);
        return;
    }
    peer = *other;
    peer->peer = this;
    unpaired.erase(other);
}

LoopbackEnd::~LoopbackEnd()
{
    std::erase(immortal<Ledger>().unpairedEnds, this);
    if (peer != nullptr) {
        // The survivor must drop its pointer before this memory goes; the flag keeps it awaiting
        // delivery.
        peer->peer = nullptr;
        peer->peerHasGone = true;
    }
}

} // namespace engine
