/*
 * Keeps one process-wide hook and runs it whenever a caller stops between callbacks; without a
 * hook, nothing happens.
 */
#include "Engine/Core/BetweenCallbacks.h"

#include "Engine/Core/Immortal.h"

namespace engine {
namespace {

struct Hook {
    std::function<void()> call;
};

} // namespace

void betweenCallbacks()
{
    if (const auto& hook = immortal<Hook>().call) {
        hook();
    }
}

void setBetweenCallbacks(std::function<void()> hook)
{
    immortal<Hook>().call = std::move(hook);
}

} // namespace engine
