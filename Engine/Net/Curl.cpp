#include "Engine/Net/Curl.h"

#include "Engine/Core/LateLibrary.h"
#include "Engine/Core/Log.h"

#include <optional>

namespace engine {
namespace {

std::optional<Curl> load()
{
    const LateLibrary library{"libcurl.so.4"};
    const auto find = [&library](auto& function, const char* name) { return library.find(function, name); };
    Curl found;
    decltype(&curl_global_init) globalInit = nullptr;
    if (find(globalInit, "curl_global_init") && find(found.easyInit, "curl_easy_init")
        && find(found.easyCleanup, "curl_easy_cleanup") && find(found.easySetOption, "curl_easy_setopt")
        && find(found.easyGetInfo, "curl_easy_getinfo") && find(found.easyError, "curl_easy_strerror")
        && find(found.multiInit, "curl_multi_init") && find(found.multiCleanup, "curl_multi_cleanup")
        && find(found.multiAdd, "curl_multi_add_handle") && find(found.multiRemove, "curl_multi_remove_handle")
        && find(found.multiPerform, "curl_multi_perform") && find(found.multiReadInfo, "curl_multi_info_read")
        && find(found.multiError, "curl_multi_strerror") && globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK) {
        return found;
    }
    log::error("libcurl cannot be loaded, so nothing can be downloaded");
    return std::nullopt;
}

} // namespace

const Curl* curl()
{
    static const std::optional<Curl> loaded = load();
    return loaded ? &*loaded : nullptr;
}

} // namespace engine
