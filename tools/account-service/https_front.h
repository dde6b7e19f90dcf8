#pragma once
// The service on the network: one HTTPS listener per region, both served by a few event-loop
// threads that do the TLS and HTTP of every connection, while the paths' handlers run on a
// pool of their own (they may block on the storage; one that waits for news parks its
// request and returns). A slow or idle client holds a little memory and a socket, never a
// thread: each step has a deadline, and the bound on open connections closes the connection
// idle the longest first.
#include "certificates.h"
#include "request_log.h"
#include "router.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace accountservice {

inline constexpr std::size_t maxBodyBytes = 16 * 1024;

struct FrontSettings {
    std::size_t maxConnections = 1000;
    std::chrono::milliseconds handshakeDeadline{5000};
    std::chrono::milliseconds requestDeadline{5000};  // from a request's first byte to the whole of it
    std::chrono::milliseconds writeDeadline{5000};
    std::chrono::milliseconds idleTimeout{60000};  // a kept-open connection waiting for its next request
    // 0: from the machine's cores (eventThreadsFor, handlerThreadsFor).
    int eventThreads = 0;
    int handlerThreads = 0;
};

// The threads doing the TLS and HTTP of every connection: half the cores, at most eight.
int eventThreadsFor(const FrontSettings& settings);
// The handlers' pool: four a core, 16 to 64. A handler blocks while the storage answers a
// read (a round trip to PostgreSQL), so the pool is sized for the calls waiting at once, not
// for the cores; a parked request, or a send left to the storage's writer, holds none.
int handlerThreadsFor(const FrontSettings& settings);

class HttpsFront {
public:
    // Throws std::runtime_error when the certificate or its key cannot be read.
    HttpsFront(Router router, const CertificateFiles& files, LogSink log, FrontSettings settings = {});
    ~HttpsFront();
    HttpsFront(const HttpsFront&) = delete;
    HttpsFront& operator=(const HttpsFront&) = delete;

    // Binds both listeners (port 0: any free port) and starts serving; throws
    // std::runtime_error naming the port that could not be bound.
    void start(const std::string& host, int portTW, int portOther);
    void stop();

    int portTW() const { return portTW_; }
    int portOther() const { return portOther_; }
    std::size_t openConnections() const;
    std::size_t idleConnections() const;  // open and waiting for a request

    struct Impl;  // the listeners, threads and connections, known to the source file alone

private:
    std::unique_ptr<Impl> impl_;
    int portTW_ = 0, portOther_ = 0;
};

}  // namespace accountservice
