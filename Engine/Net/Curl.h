#pragma once

#include <curl/curl.h>

namespace engine {

/// libcurl's functions. With the two dozen libraries behind it, it takes megabytes of memory and a good part of a
/// start, and most runs never make a request. So it is loaded by the first one.
struct Curl {
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_easy_setopt) easySetOption = nullptr;
    decltype(&curl_easy_getinfo) easyGetInfo = nullptr;
    decltype(&curl_easy_strerror) easyError = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
    decltype(&curl_multi_add_handle) multiAdd = nullptr;
    decltype(&curl_multi_remove_handle) multiRemove = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_info_read) multiReadInfo = nullptr;
    decltype(&curl_multi_strerror) multiError = nullptr;
};

/// Initialised, and never unloaded. Null, with one log line, where the library is missing.
[[nodiscard]] const Curl* curl();

} // namespace engine
