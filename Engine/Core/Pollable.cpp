#include "Engine/Core/Pollable.h"

#include "Engine/Core/Immortal.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace engine {

namespace {

/// Real time after which traffic is given up for lost, so that a fault shows as a failure rather than a hang.
constexpr std::chrono::seconds kSettleLimit{10};

/// A destroyed member leaves a null behind, which is swept out between polls.
struct Registry {
    std::vector<Pollable*> members;
    int depth = 0;
};

bool anyTrafficInFlight()
{
    return std::ranges::any_of(immortal<Registry>().members,
                               [](const Pollable* member) { return member && member->hasTrafficInFlight(); });
}

} // namespace

Pollable::Pollable()
{
    immortal<Registry>().members.push_back(this);
}

Pollable::~Pollable()
{
    std::ranges::replace(immortal<Registry>().members, this, nullptr);
}

void Pollable::pollAll()
{
    auto& [members, depth] = immortal<Registry>();
    ++depth;
    for (std::size_t index = 0, count = members.size(); index < count; ++index) {
        if (members[index] != nullptr) {
            members[index]->poll();
        }
    }
    if (--depth == 0) {
        std::erase(members, nullptr);
    }
}

void Pollable::settleAll()
{
    const auto deadline = std::chrono::steady_clock::now() + kSettleLimit;
    for (pollAll(); anyTrafficInFlight(); pollAll()) {
        if (std::chrono::steady_clock::now() > deadline) {
            log::warning("loopback traffic did not arrive within {} s", kSettleLimit.count());
            return;
        }
        std::this_thread::yield();
    }
}

} // namespace engine
