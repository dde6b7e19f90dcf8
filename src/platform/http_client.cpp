/*
 * Posts forms over https from one worker thread and gives each caller a request to poll.
 * postForm() fills a Transfer with its libcurl easy handle, queues it under the core's mutex and
 * wakes the worker. Core::run() takes it over, drives it through the multi handle, and finish()
 * writes the response before done is set. Once queued, the easy handle belongs to the worker; the
 * caller's side uses the two atomics and, after done, the response. Transfer and Core have shared
 * owners, so request and client may go in either order.
 */
#include "platform/http_client.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/log.h"

namespace platform {

// Bytes outside the plain set become %XX, so a space is written as %20, not as a plus sign. Pairs
// keep their order, and an empty value still gets its equals sign.
std::string encodeForm(const FormFields& fields) {
    static const char* hex = "0123456789ABCDEF";
    auto encode = [](std::string& out, const std::string& text) {
        // Unsigned, so that a byte from 0x80 up still splits into two indexes from 0 to 15: 0xE9
        // becomes %E9.
        for (unsigned char c : text) {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                c == '_' || c == '*') {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += hex[c >> 4];
                out += hex[c & 0xf];
            }
        }
    };
    std::string body;
    for (auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        encode(body, name);
        body += '=';
        encode(body, value);
    }
    return body;
}

namespace http_detail {

struct Transfer {
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    HttpResponse response;  // written by the client's thread before done is set
    std::string url;
    std::string body;
    std::string received;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    // Cleaned up by finish() when the transfer ends, otherwise by the destructor.
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

// What the client's thread and the requests share; it outlives the client while a request
// still points at it, so a late cancel is harmless.
struct Core {
    std::mutex mutex;
    std::vector<std::shared_ptr<Transfer>> incoming;
    CURLM* multi = nullptr;
    bool stopping = false;
    std::atomic<std::size_t> inFlight{0};
    std::string authorityFile;  // the system's authorities and the extra ones; empty: the system's
    std::thread worker;

    ~Core() {
        if (!authorityFile.empty()) std::remove(authorityFile.c_str());
    }

    // multi is null once the client is gone, and the lock keeps it from being cleaned up between
    // the test and the call.
    void wake() {
        std::lock_guard lock(mutex);
        if (multi) curl_multi_wakeup(multi);
    }
    void run();
};

// libcurl hands over the answer piece by piece. Taking fewer bytes than were given makes it end
// the transfer with an error; tooLarge lets finish() name the cause.
std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->received.size() + n > HttpSettings::kMaxAnswerBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->received.append(data, n);
    return n;
}

namespace {

void finish(Transfer& t, CURLcode result) {
    HttpResponse& r = t.response;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (result != CURLE_OK) {
        // A status may have arrived before the transfer failed, so it is cleared: an error with
        // status 0 means no complete answer.
        r.status = 0;
        r.error = t.tooLarge ? "the answer is larger than " + std::to_string(HttpSettings::kMaxAnswerBytes) + " bytes"
                  : t.errorText[0] ? std::string(t.errorText)
                                   : std::string(curl_easy_strerror(result));
    } else if (r.status >= 400) {
        // The body of such an answer is not passed on, only its status and this text.
        r.error = "HTTP " + std::to_string(r.status);
    } else {
        r.ok = true;
        r.body = std::move(t.received);
    }
    t.received.clear();
    curl_easy_cleanup(t.easy);
    t.easy = nullptr;
}

}  // namespace

void Core::run() {
    std::vector<std::shared_ptr<Transfer>> active;
    // Takes the handle off the multi handle before letting go of the transfer, whose last owner
    // cleans the handle up. Answers the next position, so a loop can go on after erasing.
    auto drop = [&](std::vector<std::shared_ptr<Transfer>>::iterator it) {
        curl_multi_remove_handle(multi, (*it)->easy);
        inFlight.fetch_sub(1);
        return active.erase(it);
    };
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
            for (auto& t : incoming) {
                curl_multi_add_handle(multi, t->easy);
                active.push_back(std::move(t));
            }
            incoming.clear();
        }
        // A cancelled transfer leaves here without its response being written or done being set.
        for (auto it = active.begin(); it != active.end();) it = (*it)->cancelled ? drop(it) : it + 1;
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(active.begin(), active.end(), [&](auto& t) { return t->easy == msg->easy_handle; });
            if (it == active.end()) continue;
            // Keeps the transfer alive past drop(), which erases what may be its last owner.
            std::shared_ptr<Transfer> t = *it;
            // Read before drop(), because the message does not outlast the removal of its handle.
            CURLcode result = msg->data.result;
            drop(it);
            finish(*t, result);
            // Last of all, so that whoever sees done through an acquire load also sees the
            // finished response.
            t->done.store(true, std::memory_order_release);
        }
        // Sleeps until a socket is ready, a wakeup comes or a second passes. A wakeup sent before
        // this call still ends it, so a transfer queued since the lock was released is picked up
        // at once.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    for (auto it = active.begin(); it != active.end();) it = drop(it);
}

}  // namespace http_detail

using http_detail::Core;
using http_detail::Transfer;

namespace {

std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::stringstream text;
    if (ok) text << in.rdbuf();
    return text.str();
}

// A file of the system's authorities as libcurl finds them followed by the extra file's, so
// that the extra ones are trusted besides the others, never instead of them. It is a file
// (not a block in memory) so that libcurl reads it once and keeps the store for every
// connection. Empty when the extra file holds no certificate.
std::string combinedAuthorities(const std::string& extraFile) {
    bool ok = false;
    const std::string extra = readFile(extraFile, ok);
    if (!ok || extra.find("-----BEGIN CERTIFICATE-----") == std::string::npos) return {};
    std::string pem;
    CURL* probe = curl_easy_init();
    char* systemFile = nullptr;
    if (probe && curl_easy_getinfo(probe, CURLINFO_CAINFO, &systemFile) == CURLE_OK && systemFile)
        pem = readFile(systemFile, ok);
    if (probe) curl_easy_cleanup(probe);
    // The newline keeps the first extra certificate off the last line of a system file that ends
    // without one.
    pem += "\n" + extra;
    std::string path = (std::filesystem::temp_directory_path() / "tablefootball-authorities-XXXXXX").string();
    // mkstemp fills in the X's in place, so path then holds the real name.
    int fd = mkstemp(path.data());
    if (fd < 0) return {};
    const bool written = write(fd, pem.data(), pem.size()) == static_cast<ssize_t>(pem.size());
    close(fd);
    if (!written) {
        std::remove(path.c_str());
        return {};
    }
    return path;
}

}  // namespace

HttpClient::HttpClient(HttpSettings settings) : settings_(std::move(settings)), core_(std::make_shared<Core>()) {
    static std::once_flag global;
    // libcurl's global setup is done once per process, however many clients are made.
    std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (!settings_.extraCaFile.empty()) {
        core_->authorityFile = combinedAuthorities(settings_.extraCaFile);
        if (core_->authorityFile.empty())
            log("http: cannot read the authority file " + settings_.extraCaFile +
                "; only the system's authorities are trusted");
    }
    core_->multi = curl_multi_init();
    // A plain pointer is enough: the destructor joins the worker before the client lets go of the
    // core.
    core_->worker = std::thread([core = core_.get()] { core->run(); });
}

HttpClient::~HttpClient() {
    {
        // Without the wakeup the join below could wait out the worker's one-second poll.
        std::lock_guard lock(core_->mutex);
        core_->stopping = true;
        curl_multi_wakeup(core_->multi);
    }
    core_->worker.join();
    std::lock_guard lock(core_->mutex);
    for (auto& t : core_->incoming) t->cancelled = true;
    core_->incoming.clear();
    curl_multi_cleanup(core_->multi);
    // Tells a later cancel() that there is nothing left to wake.
    core_->multi = nullptr;
}

std::size_t HttpClient::inFlight() const { return core_->inFlight.load(); }

// Returns without waiting for the network. A refused address gives a request that is already done
// with its error and was never counted or queued.
HttpRequest HttpClient::postForm(const std::string& url, const FormFields& fields) {
    auto t = std::make_shared<Transfer>();
    t->url = url;
    t->body = encodeForm(fields);
    HttpRequest request(t, core_);
    if (!url.starts_with("https://")) {
        t->response.error = "only https addresses are requested";
        t->done = true;
        return request;
    }
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying the text, so the body lives in the Transfer.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size()));
    t->headers = curl_slist_append(t->headers, "Content-Type: application/x-www-form-urlencoded");
    // A header without a value removes libcurl's own, so a larger body is not held back for a 100
    // Continue answer.
    t->headers = curl_slist_append(t->headers, "Expect:");
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!core_->authorityFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, core_->authorityFile.c_str());
    // The bundle file alone names the authorities; without a folder of them as well, libcurl
    // keeps the store it read for the next connections instead of reading it every time.
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.totalTimeout.count()));
    // Keeps libcurl from using signals for timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, http_detail::collect);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
    // Counted before queuing, or the worker could subtract first and wrap the unsigned count.
    core_->inFlight.fetch_add(1);
    {
        std::lock_guard lock(core_->mutex);
        core_->incoming.push_back(t);
        curl_multi_wakeup(core_->multi);
    }
    return request;
}

// The request held so far is cancelled first; the self check keeps an assignment to itself from
// cancelling its own.
HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        cancel();
        transfer_ = std::move(other.transfer_);
        core_ = std::move(other.core_);
    }
    return *this;
}

HttpRequest::~HttpRequest() { cancel(); }

// Does nothing once the answer is in. The flag is set before the wakeup, so the worker finds it on
// its next turn.
void HttpRequest::cancel() {
    if (!transfer_ || transfer_->done.load(std::memory_order_acquire)) return;
    transfer_->cancelled = true;
    if (core_) core_->wake();
}

bool HttpRequest::done() const { return transfer_ && transfer_->done.load(std::memory_order_acquire); }

// To be read only after done() is true, since the worker may still be writing it. A request
// without a transfer answers with a fixed error.
const HttpResponse& HttpRequest::response() const {
    static const HttpResponse none{false, 0, {}, "no request"};
    return transfer_ ? transfer_->response : none;
}

}  // namespace platform
