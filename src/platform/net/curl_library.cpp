/*
 * Fills a table of libcurl functions from a shared library at run time and keeps one such table
 * for the process. A failure to load or to set up ends as text in the table's error, which is what
 * usable() looks at, so callers test that before calling through it.
 */
#include "platform/net/curl_library.h"

#include "platform/core/log.h"
#include "platform/core/shared_library.h"

namespace platform {

CurlLibrary loadCurlLibrary(const std::string& fileName) {
    SharedLibrary library(fileName);
    CurlLibrary curl;
    library.bind(curl.global_init, "curl_global_init");
    library.bind(curl.easy_init, "curl_easy_init");
    library.bind(curl.easy_setopt, "curl_easy_setopt");
    library.bind(curl.easy_getinfo, "curl_easy_getinfo");
    library.bind(curl.easy_strerror, "curl_easy_strerror");
    library.bind(curl.easy_cleanup, "curl_easy_cleanup");
    library.bind(curl.slist_append, "curl_slist_append");
    library.bind(curl.slist_free_all, "curl_slist_free_all");
    library.bind(curl.multi_init, "curl_multi_init");
    library.bind(curl.multi_add_handle, "curl_multi_add_handle");
    library.bind(curl.multi_remove_handle, "curl_multi_remove_handle");
    library.bind(curl.multi_perform, "curl_multi_perform");
    library.bind(curl.multi_info_read, "curl_multi_info_read");
    library.bind(curl.multi_poll, "curl_multi_poll");
    library.bind(curl.multi_wakeup, "curl_multi_wakeup");
    library.bind(curl.multi_cleanup, "curl_multi_cleanup");
    if (!library.error().empty()) {
        // Starting afresh drops the functions that were found, so a failed load never hands out a
        // half-filled table.
        curl = CurlLibrary{};
        curl.error = "the network library could not be loaded: " + library.error();
        warn("http: " + curl.error);
    }
    return curl;
}

const CurlLibrary& curlLibrary() {
    // A local static is initialised once, and other threads wait for it. A failure is kept too:
    // later calls do not try again.
    static const CurlLibrary loaded = [] {
        CurlLibrary curl = loadCurlLibrary("libcurl.so.4");
        if (curl.usable()) {
            const CURLcode result = curl.global_init(CURL_GLOBAL_DEFAULT);
            if (result != CURLE_OK) {
                // The functions stay set here; the error alone makes the table unusable.
                curl.error = std::string("the network library could not be set up: ") + curl.easy_strerror(result);
                warn("http: " + curl.error);
            }
        }
        return curl;
    }();
    return loaded;
}

}  // namespace platform
