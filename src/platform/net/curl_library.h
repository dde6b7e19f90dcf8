#pragma once
// libcurl, loaded by the first request instead of linked into the game: it brings some two
// dozen libraries of its own, and a session that plays offline never needs them. The table
// holds the functions the HTTP client calls, with libcurl's own signatures.
#include <curl/curl.h>

#include <string>

namespace platform {

struct CurlLibrary {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_slist_append) slist_append = nullptr;
    decltype(&curl_slist_free_all) slist_free_all = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    // "the network library could not be loaded: ..." when it could not; then no function is
    // to be called.
    std::string error;

    bool usable() const { return error.empty(); }
};

// The process's libcurl: the first call loads it and sets it up (curl_global_init), from any
// thread; every call returns the same table.
const CurlLibrary& curlLibrary();

// Loads the table from the named library file and logs a failure; curlLibrary() loads
// "libcurl.so.4" through it.
CurlLibrary loadCurlLibrary(const std::string& fileName);

}  // namespace platform
