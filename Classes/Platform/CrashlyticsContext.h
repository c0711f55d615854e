#pragma once

#include <string_view>

namespace tavrun {

/// The crash reporter's library, once it has been found and started: its handle and its functions. There is one at
/// most, in `Globals::crashlytics_global_context`, and it lasts as long as the process.
struct CrashlyticsContext {
    using PairFunction = void (*)(void* handle, const char* key, const char* value);
    using TextFunction = void (*)(void* handle, const char* text);

    /// Loads and starts the library unless that has been done; a failure is silent. Any thread may call it.
    static void start();
    /// Null while the crash reporter is off.
    [[nodiscard]] static const CrashlyticsContext* current();

    void set(std::string_view key, std::string_view value) const;
    void log(std::string_view line) const;
    void setUserIdentifier(std::string_view id) const;
    void setUserName(std::string_view name) const;
    void setUserEmail(std::string_view address) const;

    PairFunction librarySet = nullptr;
    TextFunction libraryLog = nullptr;
    TextFunction librarySetUserIdentifier = nullptr;
    TextFunction librarySetUserName = nullptr;
    TextFunction librarySetUserEmail = nullptr;
    void* handle = nullptr;
    void (*libraryDispose)(void* handle) = nullptr;
};

} // namespace tavrun
