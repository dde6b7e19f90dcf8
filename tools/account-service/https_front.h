#pragma once
// The service on the network: one HTTPS listener per region, each answering the four paths
// from the same AccountService. A request is handled on one of the listener's worker threads.
#include "account_service.h"
#include "certificates.h"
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
    HttpsFront(AccountService& service, const CertificateFiles& files, LogSink log);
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
    CertificateFiles files_;
    LogSink log_;
    std::unique_ptr<httplib::SSLServer> tw_, other_;
    std::thread twThread_, otherThread_;
    int portTW_ = 0, portOther_ = 0;
};

}  // namespace accountservice
