#pragma once
// The service on the network: one HTTPS listener per region, each answering the four paths
// from the same AccountService, and the online match paths (/api/match/...) from the
// MatchService when there is one. A request is handled on one of the listener's worker
// threads; a match receive may hold its worker for up to the match service's longest wait.
#include "account_service.h"
#include "certificates.h"
#include "match_service.h"
#include "request_log.h"

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class SSLServer;
}

namespace accountservice {

inline constexpr std::size_t maxBodyBytes = 16 * 1024;

class HttpsFront {
public:
    HttpsFront(AccountService& service, const CertificateFiles& files, LogSink log, MatchService* matches = nullptr);
    ~HttpsFront();
    HttpsFront(const HttpsFront&) = delete;
    HttpsFront& operator=(const HttpsFront&) = delete;

    // Binds both listeners (port 0: any free port) and starts serving; throws
    // std::runtime_error naming the port that could not be bound.
    void start(const std::string& host, int portTW, int portOther);
    void stop();

    int portTW() const { return portTW_; }
    int portOther() const { return portOther_; }

private:
    std::unique_ptr<httplib::SSLServer> makeServer(const std::string& region);

    AccountService& service_;
    MatchService* matches_;
    CertificateFiles files_;
    LogSink log_;
    std::unique_ptr<httplib::SSLServer> tw_, other_;
    std::thread twThread_, otherThread_;
    int portTW_ = 0, portOther_ = 0;
};

}  // namespace accountservice
