/*
 * Loads the crash reporter's shared library at run time, resolves its functions by name and
 * publishes one filled context through a global pointer. start does this under a mutex, while
 * current reads the pointer without a lock. The text methods call the function pointers without
 * testing them, so they need a context that came from current and was not null.
 */
#include "Platform/CrashlyticsContext.h"

#include "Core/Globals.h"
#include "Engine/Core/Immortal.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <string>

namespace tavrun {
namespace {

/// The host may start the reporter on another thread while the game is leaving breadcrumbs.
std::atomic_ref<CrashlyticsContext*> published()
{
    // While threads share the pointer, each access has to go through an atomic_ref, so the store
    // and the load both begin here.
    return std::atomic_ref(Globals::crashlytics_global_context);
}

template <typename Function>
bool lookUp(void* library, const char* name, Function& function)
{
    // The cast takes its type from the pointer to be filled, so the field's declaration has to
    // match the library's function.
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

} // namespace

void CrashlyticsContext::start()
{
    static std::mutex starting;
    const std::scoped_lock lock(starting);
    // A second caller waits for the lock and then finds the first one's context. After a failure
    // the pointer is still null, so a later call tries again.
    if (current() != nullptr) {
        return;
    }
    void* const library = dlopen("libcrashlytics.so", RTLD_LAZY);
    CrashlyticsContext found;
    void* (*initialize)() = nullptr;
    // The chain stops at the first symbol that is missing. Only when all seven are found does
    // initialize run, so a published context has no null function.
    const bool whole = library != nullptr && lookUp(library, "external_api_initialize", initialize)
        && lookUp(library, "external_api_set", found.librarySet)
        && lookUp(library, "external_api_log", found.libraryLog)
        && lookUp(library, "external_api_dispose", found.libraryDispose)
        && lookUp(library, "external_api_set_user_identifier", found.librarySetUserIdentifier)
        && lookUp(library, "external_api_set_user_name", found.librarySetUserName)
        && lookUp(library, "external_api_set_user_email", found.librarySetUserEmail);
    found.handle = whole ? initialize() : nullptr;
    if (found.handle != nullptr) {
        // The copy is complete before the release store, which pairs with the acquire load in
        // current: a thread that sees the pointer also sees the fields.
        auto& kept = engine::immortal<CrashlyticsContext>();
        kept = found;
        published().store(&kept, std::memory_order_release);
    }
}

const CrashlyticsContext* CrashlyticsContext::current()
{
    return published().load(std::memory_order_acquire);
}

void CrashlyticsContext::set(std::string_view key, std::string_view value) const
{
    // A string_view need not end in a zero, so C functions get copies, which live until the call
    // returns.
    librarySet(handle, std::string(key).c_str(), std::string(value).c_str());
}

void CrashlyticsContext::log(std::string_view line) const
{
    libraryLog(handle, std::string(line).c_str());
}

void CrashlyticsContext::setUserIdentifier(std::string_view id) const
{
    librarySetUserIdentifier(handle, std::string(id).c_str());
}

void CrashlyticsContext::setUserName(std::string_view name) const
{
    librarySetUserName(handle, std::string(name).c_str());
}

void CrashlyticsContext::setUserEmail(std::string_view address) const
{
    librarySetUserEmail(handle, std::string(address).c_str());
}

} // namespace tavrun
