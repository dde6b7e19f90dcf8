#include "https_front.h"

#include "form_body.h"

#include <httplib.h>

#include <chrono>
#include <stdexcept>

namespace accountservice {

namespace {

std::string firstValue(const Form& form, const char* name) {
    for (const auto& [key, value] : form)
        if (key == name) return value;
    return {};
}

constexpr std::size_t matchWorkers = 64;

int bindTo(httplib::SSLServer& server, const std::string& host, int port) {
    if (port == 0) return server.bind_to_any_port(host);
    return server.bind_to_port(host, port) ? port : -1;
}

}  // namespace

HttpsFront::HttpsFront(AccountService& service, const CertificateFiles& files, LogSink log, MatchService* matches)
    : service_(service), matches_(matches), files_(files), log_(std::move(log)) {}

HttpsFront::~HttpsFront() { stop(); }

std::unique_ptr<httplib::SSLServer> HttpsFront::makeServer(const std::string& region) {
    auto server = std::make_unique<httplib::SSLServer>(files_.certificate.c_str(), files_.key.c_str());
    if (!server->is_valid()) throw std::runtime_error("cannot read " + files_.certificate.string() + " or its key");
    server->set_payload_max_length(maxBodyBytes);
    server->set_read_timeout(10);
    server->set_write_timeout(10);

    using Handle = Answer (AccountService::*)(const Form&);
    auto route = [this, region, &srv = *server](const char* path, auto handle) {
        srv.Post(path, [this, region, path, handle](const httplib::Request& req, httplib::Response& res) {
            Form form = decodeForm(req.body);
            Answer answer = handle(form, req.remote_addr);
            res.set_content(answer.body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                            "application/json; charset=utf-8");
            log_(formatRequestLine({region, path, firstValue(form, "acc"), firstValue(form, "dudid"),
                                    req.remote_addr, answer.code, 200}));
        });
    };
    auto plain = [this](Handle h) { return [this, h](const Form& f, const std::string&) { return (service_.*h)(f); }; };
    route("/api/login",
          [this, region](const Form& f, const std::string& source) { return service_.login(f, source, region); });
    route("/api/chkToken", plain(&AccountService::checkToken));
    route("/api/logout", plain(&AccountService::logout));
    route("/index.php/api/regAcc",
          [this, region](const Form& f, const std::string& source) { return service_.registerAccount(f, region, source); });

    if (matches_) {
        // receives wait for the other side: enough workers for that besides the account pages
        server->new_task_queue = [] { return new httplib::ThreadPool(matchWorkers); };
        using MatchHandle = Answer (MatchService::*)(const Form&);
        auto match = [this](MatchHandle h) { return [this, h](const Form& f, const std::string&) { return (matches_->*h)(f); }; };
        route("/api/match/create", match(&MatchService::create));
        route("/api/match/join", match(&MatchService::join));
        route("/api/match/status", match(&MatchService::status));
        route("/api/match/send", match(&MatchService::send));
        route("/api/match/receive", match(&MatchService::receive));
        route("/api/match/end", match(&MatchService::end));
    }

    server->set_exception_handler([this, region](const httplib::Request& req, httplib::Response& res,
                                                 std::exception_ptr error) {
        std::string why = "unknown failure";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            why = e.what();
        } catch (...) {
        }
        res.status = 500;
        log_(formatRequestLine({region, req.path, {}, {}, req.remote_addr, 0, 500}) + ": " + why);
    });
    server->set_error_handler([this, region](const httplib::Request& req, const httplib::Response& res) {
        if (res.status != 500) log_(formatRequestLine({region, req.path, {}, {}, req.remote_addr, 0, res.status}));
    });
    return server;
}

void HttpsFront::start(const std::string& host, int portTW, int portOther) {
    tw_ = makeServer("tw");
    other_ = makeServer("other");
    portTW_ = bindTo(*tw_, host, portTW);
    if (portTW_ < 0) throw std::runtime_error("cannot listen on " + host + " port " + std::to_string(portTW));
    portOther_ = bindTo(*other_, host, portOther);
    if (portOther_ < 0) throw std::runtime_error("cannot listen on " + host + " port " + std::to_string(portOther));
    twThread_ = std::thread([this] { tw_->listen_after_bind(); });
    otherThread_ = std::thread([this] { other_->listen_after_bind(); });
    // stop() only reaches a listener that has begun listening.
    while (!tw_->is_running() || !other_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void HttpsFront::stop() {
    if (tw_) tw_->stop();
    if (other_) other_->stop();
    if (twThread_.joinable()) twThread_.join();
    if (otherThread_.joinable()) otherThread_.join();
}

}  // namespace accountservice
