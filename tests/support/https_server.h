#pragma once
// A small HTTPS server for the client tests: it answers each path with the status, body and
// delay the test scripts, and keeps every request as it arrived (the form's fields in their
// order, decoded). Its authority and localhost certificate are made for the test, in the
// test's folder; `hang` keeps a request unanswered until the server stops.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "certificates.h"

namespace testsupport {

struct ScriptedAnswer {
    int status = 200;
    std::string body = R"({"code": 100})";
    std::chrono::milliseconds delay{0};
    bool hang = false;  // never answer (until the server stops)
};

struct ReceivedRequest {
    std::string path;
    std::string body;
    std::string contentType;
    std::string contentLength;
    bool chunked = false;
    std::vector<std::pair<std::string, std::string>> fields;
};

// The form's fields in body order, percent-decoded, '+' as a space.
inline std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& body) {
    auto decode = [](const std::string& s) {
        std::string out;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (s[i] == '+') out += ' ';
            else if (s[i] == '%' && i + 2 < s.size()) {
                out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else out += s[i];
        }
        return out;
    };
    std::vector<std::pair<std::string, std::string>> fields;
    std::size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        auto end = body.find('&', start);
        std::string pair = body.substr(start, end == std::string::npos ? std::string::npos : end - start);
        auto eq = pair.find('=');
        fields.emplace_back(decode(pair.substr(0, eq)), eq == std::string::npos ? "" : decode(pair.substr(eq + 1)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return fields;
}

class HttpsTestServer {
public:
    // Makes (or reuses) the certificates in certDir and listens on a free port of host.
    explicit HttpsTestServer(const std::filesystem::path& certDir, const std::string& host = "127.0.0.1")
        : files_(accountservice::certificateFiles(certDir)) {
        std::filesystem::create_directories(certDir);
        accountservice::ensureCertificates(files_);
        server_ = std::make_unique<httplib::SSLServer>(files_.certificate.c_str(), files_.key.c_str());
        // Room for many requests at once; one request per connection, so no idle connection
        // holds a worker while others wait.
        server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
        server_->set_keep_alive_max_count(1);
        server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
        port_ = server_->bind_to_any_port(host.c_str());
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // A stop before the loop runs would be missed and the join would wait for ever.
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~HttpsTestServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server_->stop();
        thread_.join();
    }

    void answer(const std::string& path, ScriptedAnswer a) {
        std::lock_guard lock(mutex_);
        answers_[path] = {std::move(a)};
    }
    // Answers for the path's next requests, one each, the last one repeating.
    void answerInTurn(const std::string& path, std::vector<ScriptedAnswer> list) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(list);
    }

    std::vector<ReceivedRequest> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    int port() const { return port_; }
    std::string url(const std::string& host = "localhost") const { return "https://" + host + ":" + std::to_string(port_); }
    const std::filesystem::path& caFile() const { return files_.caCertificate; }

private:
    accountservice::CertificateFiles files_;
    std::unique_ptr<httplib::SSLServer> server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    std::map<std::string, std::vector<ScriptedAnswer>> answers_;
    std::vector<ReceivedRequest> received_;

    void handle(const httplib::Request& req, httplib::Response& res) {
        ScriptedAnswer a;
        {
            std::unique_lock lock(mutex_);
            received_.push_back({req.path, req.body, req.get_header_value("Content-Type"),
                                 req.get_header_value("Content-Length"),
                                 req.get_header_value("Transfer-Encoding") == "chunked", decodeForm(req.body)});
            auto it = answers_.find(req.path);
            if (it != answers_.end() && !it->second.empty()) {
                a = it->second.front();
                if (it->second.size() > 1) it->second.erase(it->second.begin());
            }
            if (a.hang) released_.wait(lock, [this] { return stopping_; });
            else if (a.delay.count() > 0) released_.wait_for(lock, a.delay, [this] { return stopping_; });
        }
        res.status = a.status;
        res.set_content(a.body, "application/json");
    }
};

}  // namespace testsupport
