#pragma once
// HTTPS form posts that never hold up the frame. postForm() hands the transfer to the
// client's own thread and returns at once; a sequence waits for it with
// `co_await completion(request)` and is resumed on the frame thread once it has completed.
// Dropping the request (its sequence ended with its scene) cancels the transfer.
//
// Only https addresses are requested, and certificates and host names are always verified:
// against the system's authorities plus, when given, one extra authority file (a local
// service's). A hung service fails within the connect and total time-outs. An answer with an
// HTTP status of 400 or above, and every transport error, is a failed request.
//
// The network library is loaded by the first request, not at start (platform/net/curl_library.h):
// that first postForm() takes some milliseconds longer, once in the process. When the library
// cannot be loaded, every request fails at once with the reason.
#include <atomic>
#include <cstddef>
#include <functional>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/sequence.h"

namespace platform {

// The most an authority file holds: a system's whole bundle is some 200 KiB.
inline constexpr std::size_t kMostAuthorityFileBytes = 512 * 1024;

struct HttpSettings {
    std::string extraCaFile;  // a PEM file of authorities trusted besides the system's
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};
    // Whether the device has a network now; without one every request fails at once, as on
    // a phone in flight mode. Unset: always.
    std::function<bool()> online = {};
    static constexpr std::size_t kMaxAnswerBytes = 1 << 20;
};

struct HttpResponse {
    bool ok = false;   // an answer came with a status below 400
    long status = 0;   // 0 when no answer came
    std::string body;  // the answer's body, when ok
    std::string error; // why it failed: "HTTP 500", "Couldn't connect to server", ...
};

// Fields in the order they go into the body, each name and value URL-encoded as UTF-8.
using FormFields = std::vector<std::pair<std::string, std::string>>;
std::string encodeForm(const FormFields& fields);

struct CurlLibrary;

namespace http_detail {
struct Transfer;
struct Core;
}

// One post in flight. Move-only; destroying it before it completes cancels the transfer.
class HttpRequest {
public:
    HttpRequest() = default;
    HttpRequest(HttpRequest&&) noexcept = default;
    HttpRequest& operator=(HttpRequest&& other) noexcept;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest();

    bool done() const;
    // The outcome; read it only once done().
    const HttpResponse& response() const;

private:
    friend class HttpClient;
    HttpRequest(std::shared_ptr<http_detail::Transfer> t, std::shared_ptr<http_detail::Core> c)
        : transfer_(std::move(t)), core_(std::move(c)) {}
    void cancel();
    std::shared_ptr<http_detail::Transfer> transfer_;
    std::shared_ptr<http_detail::Core> core_;
};

class HttpClient {
public:
    explicit HttpClient(HttpSettings settings = {});
    // The network library comes from loadCurl, called by the first request, instead of being
    // the process's own (curlLibrary()).
    HttpClient(HttpSettings settings, const CurlLibrary& (*loadCurl)());
    ~HttpClient();  // cancels what is still in flight
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // A URL-encoded form POST with its length. An address that is not https fails at once.
    HttpRequest postForm(const std::string& url, const FormFields& fields);
    // Transfers handed over and not yet completed or cancelled.
    std::size_t inFlight() const;
    const HttpSettings& settings() const;

private:
    // Loads the network library and starts the client's thread, once; why that failed, or empty.
    const std::string& start();

    std::shared_ptr<http_detail::Core> core_;
    const CurlLibrary& (*loadCurl_)();
    std::string extraAuthorities_;  // the extra file's certificates, until the first request
    std::once_flag started_;
    std::string unavailable_;
};

// Resumes the awaiting sequence at the first frame after the request completed.
inline waitUntil completion(const HttpRequest& request) {
    return waitUntil([&request] { return request.done(); });
}

}  // namespace platform
