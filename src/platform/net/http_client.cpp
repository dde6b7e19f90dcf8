/*
 * Sends form posts over https on one background thread that drives libcurl's multi interface.
 * postForm() queues a Transfer in the shared Core and wakes the thread, which prepares it, runs it
 * beside the others and writes the response before raising its done flag. The HttpRequest given to
 * the caller polls that flag and can cancel. The mutex covers the queue, the multi handle and the
 * stop flag, while the list of running transfers belongs to the thread alone. The first request
 * that gets past the address and network checks loads libcurl and starts the thread.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "platform/core/given_file.h"
#include "platform/core/log.h"
#include "platform/net/curl_library.h"

namespace platform {

// Builds name=value pairs joined by &, escaping byte by byte: "a b&c" becomes "a%20b%26c". A space
// becomes %20 rather than a plus sign.
std::string encodeForm(const FormFields& fields) {
    static const char* hex = "0123456789ABCDEF";
    auto encode = [](std::string& out, const std::string& text) {
        // Unsigned, because a negative char would shift to a negative index into hex.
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
        // Each pair adds at least its '=', so the body is empty only before the first one.
        if (!body.empty()) body += '&';
        encode(body, name);
        body += '=';
        encode(body, value);
    }
    return body;
}

namespace {

std::string readFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    // Tells a file that could not be opened from one that is empty; both return empty text.
    ok = static_cast<bool>(in);
    std::stringstream text;
    if (ok) text << in.rdbuf();
    return text.str();
}

// The extra authority file's text; empty when it cannot be read or holds no certificate.
std::string readAuthorities(const std::string& file) {
    Result<std::string> read = readGivenFile(file, kMostAuthorityFileBytes, "an authority file");
    if (!read || read->find("-----BEGIN CERTIFICATE-----") == std::string::npos) return {};
    return std::move(*read);
}

// A file of the system's authorities as libcurl finds them followed by the extra ones, so
// that the extra ones are trusted besides the others, never instead of them. It is a file
// (not a block in memory) so that libcurl reads it once and keeps the store for every
// connection. Empty when it cannot be written.
std::string combinedAuthorities(const CurlLibrary& curl, const std::string& extra) {
    std::string pem;
    // This handle makes no transfer; it only tells which authority file libcurl uses by default.
    CURL* probe = curl.easy_init();
    char* systemFile = nullptr;
    bool ok = false;
    if (probe && curl.easy_getinfo(probe, CURLINFO_CAINFO, &systemFile) == CURLE_OK && systemFile)
        pem = readFile(systemFile, ok);
    if (probe) curl.easy_cleanup(probe);
    // The newline keeps the first extra certificate off the last line of the system's file, should
    // that lack a line end.
    pem += "\n" + extra;
    std::string path = (std::filesystem::temp_directory_path() / "tablefootball-authorities-XXXXXX").string();
    // mkstemp replaces the X's in place, so from here on path names the file it created.
    int fd = mkstemp(path.data());
    if (fd < 0) return {};
    // A short write counts as a failure, and the partial file is removed below.
    const bool written = write(fd, pem.data(), pem.size()) == static_cast<ssize_t>(pem.size());
    close(fd);
    if (!written) {
        std::remove(path.c_str());
        return {};
    }
    return path;
}

}  // namespace

namespace http_detail {

// One request's data, held jointly by the HttpRequest and the client. libcurl is given pointers
// into it (body, error text, the object itself), so it must stay at one address while easy exists.
struct Transfer {
    std::atomic<bool> done{false};
    std::atomic<bool> cancelled{false};
    HttpResponse response;  // written by the client's thread before done is set
    std::string url;
    std::string body;
    std::string received;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    const CurlLibrary* curl = nullptr;  // set with easy, on the client's thread
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;

    ~Transfer() {
        // The handle goes before the list, since it still refers to the headers.
        if (easy) curl->easy_cleanup(easy);
        if (headers) curl->slist_free_all(headers);
    }

    void fail(std::string error) {
        response.error = std::move(error);
        // The release store comes after the response is written, so a thread that sees done
        // through an acquire load also sees the whole response.
        done.store(true, std::memory_order_release);
    }
};

// What the client's thread and the requests share; it outlives the client while a request
// still points at it, so a late cancel is harmless. The thread starts with the first request.
struct Core {
    // Const, so both sides read it without the lock.
    const HttpSettings settings;
    std::string authorityFile;  // the system's authorities and the extra ones; empty: the system's
    // Raised by postForm(), lowered by the thread when it lets a transfer go.
    std::atomic<std::size_t> inFlight{0};
    std::thread worker;

    std::mutex mutex;  // guards what follows
    std::vector<std::shared_ptr<Transfer>> incoming;
    const CurlLibrary* curl = nullptr;  // set with multi before the thread starts
    CURLM* multi = nullptr;
    bool stopping = false;

    explicit Core(HttpSettings s) : settings(std::move(s)) {}
    ~Core() {
        // Runs when the last owner lets go, be it the client or a request that outlived it.
        if (!authorityFile.empty()) std::remove(authorityFile.c_str());
    }

    void wake() {
        std::lock_guard lock(mutex);
        // The lock keeps run() from cleaning the multi handle up between the test and the call;
        // afterwards it is null and nothing is woken.
        if (multi) curl->multi_wakeup(multi);
    }
    void run();
    bool prepare(Transfer& t) const;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t n = size * count;
    if (t->received.size() + n > HttpSettings::kMaxAnswerBytes) {
        t->tooLarge = true;
        // Taking fewer bytes than offered makes libcurl end the transfer with a write error; the
        // flag lets finish() give the real reason. An answer of exactly the limit still passes.
        return 0;
    }
    t->received.append(data, n);
    return n;
}

namespace {

// Turns libcurl's result into the response. It must run before done is set, as the requester may
// read the response from then on.
void finish(Transfer& t, CURLcode result) {
    HttpResponse& r = t.response;
    const CurlLibrary& curl = *t.curl;
    curl.easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (result != CURLE_OK) {
        // A connection can break after the status line came, so a 200 is reset to 0 instead of
        // standing beside an error.
        r.status = 0;
        // The most exact reason wins: the size limit, then libcurl's text for this transfer, then
        // its general text for the code.
        r.error = t.tooLarge ? "the answer is larger than " + std::to_string(HttpSettings::kMaxAnswerBytes) + " bytes"
                  : t.errorText[0] ? std::string(t.errorText)
                                   : std::string(curl.easy_strerror(result));
    } else if (r.status >= 400) {
        r.error = "HTTP " + std::to_string(r.status);
    } else {
        r.ok = true;
        r.body = std::move(t.received);
    }
    t.received.clear();
    curl.easy_cleanup(t.easy);
    t.easy = nullptr;
}

}  // namespace

// Makes the transfer's easy handle, on the client's thread.
bool Core::prepare(Transfer& t) const {
    const CurlLibrary& library = *curl;
    // Set before the handle, because the destructor frees the handle and the headers through it.
    t.curl = &library;
    t.easy = library.easy_init();
    CURL* e = t.easy;
    if (!e) return false;
    library.easy_setopt(e, CURLOPT_URL, t.url.c_str());
    library.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    library.easy_setopt(e, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so body must not change until the transfer ends.
    // The size is given apart, so the text is not measured up to a zero byte.
    library.easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
    library.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    t.headers = library.slist_append(t.headers, "Content-Type: application/x-www-form-urlencoded");
    // A header name without a value removes it: libcurl would otherwise announce larger posts with
    // Expect: 100-continue and wait for the server's go-ahead.
    t.headers = library.slist_append(t.headers, "Expect:");
    library.easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
    library.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 asks that the certificate carry the host's name; the option above checks only who issued
    // it.
    library.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!authorityFile.empty()) library.easy_setopt(e, CURLOPT_CAINFO, authorityFile.c_str());
    // The bundle file alone names the authorities; without a folder of them as well, libcurl
    // keeps the store it read for the next connections instead of reading it every time.
    library.easy_setopt(e, CURLOPT_CAPATH, nullptr);
    library.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.connectTimeout.count()));
    // Covers the whole transfer, connecting included.
    library.easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeout.count()));
    // Keeps libcurl from using signals for its timeouts, which act on the whole process and do not
    // suit a program with threads.
    library.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    library.easy_setopt(e, CURLOPT_WRITEFUNCTION, collect);
    library.easy_setopt(e, CURLOPT_WRITEDATA, &t);
    library.easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
    return true;
}

// The thread's loop: take in new requests, drop cancelled ones, let libcurl work, hand out
// finished answers, then sleep until something happens.
void Core::run() {
    const CurlLibrary& library = *curl;
    std::vector<std::shared_ptr<Transfer>> active;
    // Takes a transfer out of libcurl and the list and returns the next position, so loops can go
    // on after erasing.
    auto drop = [&](std::vector<std::shared_ptr<Transfer>>::iterator it) {
        library.multi_remove_handle(multi, (*it)->easy);
        inFlight.fetch_sub(1);
        return active.erase(it);
    };
    for (;;) {
        {
            // Held only while the queue is taken over, so postForm() does not wait for network
            // work.
            std::lock_guard lock(mutex);
            if (stopping) break;
            for (auto& t : incoming) {
                if (!prepare(*t)) {
                    t->fail("the network library could not start a transfer");
                    inFlight.fetch_sub(1);
                    continue;
                }
                library.multi_add_handle(multi, t->easy);
                active.push_back(std::move(t));
            }
            incoming.clear();
        }
        // Swept before libcurl works again, so a cancelled transfer gets no further turn.
        for (auto it = active.begin(); it != active.end();) it = (*it)->cancelled ? drop(it) : it + 1;
        int running = 0;
        library.multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = library.multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(active.begin(), active.end(), [&](auto& t) { return t->easy == msg->easy_handle; });
            if (it == active.end()) continue;
            std::shared_ptr<Transfer> t = *it;
            finish(*t, msg->data.result);
            t->done.store(true, std::memory_order_release);
            // in flight until its outcome can be read: whoever waits for nothing in flight
            // (a script's wait-answers) then finds every answer there
            drop(it);
        }
        // Sleeps until a socket is ready, a wakeup comes or a second passes. A wakeup sent before
        // the sleep begins still ends it, so a request queued just after the lock was released is
        // not left waiting.
        library.multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // The easy handles leave before the multi handle is cleaned up.
    for (auto it = active.begin(); it != active.end();) it = drop(it);
    std::lock_guard lock(mutex);
    library.multi_cleanup(multi);
    // Null under the lock tells a later wake() that there is no thread left to wake.
    multi = nullptr;
}

}  // namespace http_detail

using http_detail::Core;
using http_detail::Transfer;

HttpClient::HttpClient(HttpSettings settings) : HttpClient(std::move(settings), curlLibrary) {}

// The loader is a parameter, so another table can stand in for the process's own. It is called by
// start(), not here.
HttpClient::HttpClient(HttpSettings settings, const CurlLibrary& (*loadCurl)())
    : core_(std::make_shared<Core>(std::move(settings))), loadCurl_(loadCurl) {
    const std::string& extraFile = core_->settings.extraCaFile;
    if (extraFile.empty()) return;
    // Read now, so an unusable file is reported at construction; joining it to the system's waits
    // for start(), which has libcurl.
    extraAuthorities_ = readAuthorities(extraFile);
    if (extraAuthorities_.empty())
        warn("http: cannot read the authority file " + extraFile + "; only the system's authorities are trusted");
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(core_->mutex);
        // Set under the lock and followed by a wakeup, so the thread stops soon instead of
        // sleeping out its second.
        core_->stopping = true;
        if (core_->multi) core_->curl->multi_wakeup(core_->multi);
    }
    // The lock is free by now, because run() needs it to see the flag and to clean up. Without a
    // started thread there is nothing to join.
    if (core_->worker.joinable()) core_->worker.join();
    std::lock_guard lock(core_->mutex);
    for (auto& t : core_->incoming) t->cancelled = true;
    core_->incoming.clear();
}

const std::string& HttpClient::start() {
    // A failed start is final as well: later requests get the same reason without another try.
    std::call_once(started_, [this] {
        const CurlLibrary& curl = loadCurl_();
        if (!curl.usable()) {
            unavailable_ = curl.error;
            return;
        }
        if (!extraAuthorities_.empty()) {
            // Written before the thread exists, which then reads it without the lock.
            core_->authorityFile = combinedAuthorities(curl, extraAuthorities_);
            if (core_->authorityFile.empty())
                warn("http: cannot add the authority file " + core_->settings.extraCaFile +
                    " to the system's; only the system's authorities are trusted");
            extraAuthorities_.clear();
        }
        CURLM* multi = curl.multi_init();
        if (!multi) {
            unavailable_ = "the network library could not start";
            warn("http: " + unavailable_);
            return;
        }
        std::lock_guard lock(core_->mutex);
        core_->curl = &curl;
        core_->multi = multi;
        // A plain pointer is enough, as the client's destructor joins the thread before giving up
        // its share of the Core.
        core_->worker = std::thread([core = core_.get()] { core->run(); });
    });
    return unavailable_;
}

const HttpSettings& HttpClient::settings() const { return core_->settings; }

std::size_t HttpClient::inFlight() const { return core_->inFlight.load(); }

// Returns a request in every case. One that cannot be sent comes back already done with its error,
// so callers need a single way to handle failures.
HttpRequest HttpClient::postForm(const std::string& url, const FormFields& fields) {
    auto t = std::make_shared<Transfer>();
    t->url = url;
    t->body = encodeForm(fields);
    HttpRequest request(t, core_);
    if (!url.starts_with("https://")) {
        t->fail("only https addresses are requested");
        return request;
    }
    // Without an `online` function the network is taken to be there.
    if (core_->settings.online && !core_->settings.online()) {
        t->fail("the device has no network");
        return request;
    }
    if (const std::string& unavailable = start(); !unavailable.empty()) {
        t->fail(unavailable);
        return request;
    }
    // Counted before it is queued, so the thread cannot lower the count first and wrap it below
    // zero.
    core_->inFlight.fetch_add(1);
    std::lock_guard lock(core_->mutex);
    core_->incoming.push_back(t);
    core_->curl->multi_wakeup(core_->multi);
    return request;
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
    if (this != &other) {
        // The transfer held until now loses its reader, so it is cancelled. The self-test above
        // keeps an assignment to itself from cancelling its own.
        cancel();
        transfer_ = std::move(other.transfer_);
        core_ = std::move(other.core_);
    }
    return *this;
}

HttpRequest::~HttpRequest() { cancel(); }

// Only raises a flag and wakes the thread, since the libcurl handles are worked on there. A
// finished transfer is left alone and its response stays readable.
void HttpRequest::cancel() {
    if (!transfer_ || transfer_->done.load(std::memory_order_acquire)) return;
    transfer_->cancelled = true;
    if (core_) core_->wake();
}

bool HttpRequest::done() const { return transfer_ && transfer_->done.load(std::memory_order_acquire); }

// Meant to be read once done() is true; before that the client's thread may be writing it. The
// reference points into the transfer, so it lasts only while that is held. A request without a
// transfer answers "no request".
const HttpResponse& HttpRequest::response() const {
    static const HttpResponse none{false, 0, {}, "no request"};
    return transfer_ ? transfer_->response : none;
}

}  // namespace platform
