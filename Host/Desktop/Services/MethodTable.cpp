/*
 * Finds host methods by a key of class, name and signature, and runs the queued tasks once a
 * frame.
 */
#include "Host/Desktop/Services/MethodTable.h"

namespace tavrun::desktop {

std::optional<engine::HostValue> MethodTable::call(const engine::HostCall& call)
{
    const auto found = methods.find(keyOf(call.className, call.method, call.signature));
    if (found == methods.end()) {
        return std::nullopt;
    }
    return found->second(call.arguments);
}

void MethodTable::poll()
{
    // The queue is emptied before the loop, so a task that queues another does not disturb it; the
    // new one waits for the next poll.
    for (const auto& task : std::exchange(tasks, {})) {
        task();
    }
}

std::string MethodTable::keyOf(std::string_view className, std::string_view method, std::string_view signature)
{
    return std::string(className).append(".").append(method).append(signature);
}

} // namespace tavrun::desktop
