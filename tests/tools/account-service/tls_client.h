#pragma once
// A client of the service's HTTPS front that the tests steer byte by byte: plain TCP, a TLS
// handshake with chosen versions and suites, raw request text sent in pieces, and answers
// read one at a time. Every step ends within its bound.
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace servicetest {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

inline constexpr auto clientBound = std::chrono::seconds(10);

struct TlsOptions {
    int minVersion = TLS1_2_VERSION, maxVersion = 0;  // 0: the library's newest
    std::string tls12Suites;  // empty: the library's default
};

class TlsClient {
public:
    TlsClient(const std::filesystem::path& caFile, TlsOptions options = {}) : tls_(net::ssl::context::tls_client) {
        tls_.load_verify_file(caFile.string());
        tls_.set_verify_mode(net::ssl::verify_peer);
        SSL_CTX* c = tls_.native_handle();
        SSL_CTX_set_min_proto_version(c, options.minVersion);
        SSL_CTX_set_max_proto_version(c, options.maxVersion);
        // Old versions and suites are offered only below the library's own floor.
        if (options.minVersion < TLS1_2_VERSION || !options.tls12Suites.empty())
            SSL_CTX_set_cipher_list(c, ((options.tls12Suites.empty() ? "DEFAULT" : options.tls12Suites) +
                                        ":@SECLEVEL=0").c_str());
        stream_.emplace(io_, tls_);
        SSL_set_tlsext_host_name(stream_->native_handle(), "localhost");
        stream_->set_verify_callback(net::ssl::host_name_verification("localhost"));
    }

    bool connect(int port) {
        auto& tcp = beast::get_lowest_layer(*stream_);
        tcp.expires_after(clientBound);
        beast::error_code result = net::error::would_block;
        tcp.async_connect(net::ip::tcp::endpoint(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)),
                          [&](beast::error_code ec) { result = ec; });
        run();
        if (!result) tcp.socket().set_option(net::ip::tcp::no_delay(true));
        return !result;
    }

    bool handshake() {
        beast::get_lowest_layer(*stream_).expires_after(clientBound);
        beast::error_code result = net::error::would_block;
        stream_->async_handshake(net::ssl::stream_base::client, [&](beast::error_code ec) { result = ec; });
        run();
        return !result;
    }

    bool open(int port) { return connect(port) && handshake(); }

    bool send(const std::string& raw) {
        beast::get_lowest_layer(*stream_).expires_after(clientBound);
        beast::error_code result = net::error::would_block;
        net::async_write(*stream_, net::buffer(raw), [&](beast::error_code ec, std::size_t) { result = ec; });
        run();
        return !result;
    }

    // The next answer, or nothing when the connection ended or `bound` passed first.
    std::optional<http::response<http::string_body>> receive(std::chrono::milliseconds bound = clientBound) {
        beast::get_lowest_layer(*stream_).expires_after(bound);
        http::response<http::string_body> response;
        beast::error_code result = net::error::would_block;
        http::async_read(*stream_, buffer_, response, [&](beast::error_code ec, std::size_t) { result = ec; });
        run();
        if (result) return std::nullopt;
        return response;
    }

    std::optional<http::response<http::string_body>> post(const std::string& path, const std::string& body) {
        if (!send("POST " + path + " HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                  "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body))
            return std::nullopt;
        return receive();
    }

    // True when the service ends the connection within the bound; false when it stays open
    // (the connection is of no more use then) or sends something.
    bool closedByService(std::chrono::milliseconds bound = clientBound) {
        beast::get_lowest_layer(*stream_).expires_after(bound);
        char byte;
        beast::error_code result = net::error::would_block;
        stream_->async_read_some(net::buffer(&byte, 1), [&](beast::error_code ec, std::size_t) { result = ec; });
        run();
        return result && result != beast::error::timeout;
    }

private:
    void run() {
        io_.restart();
        io_.run();
    }

    net::io_context io_;
    net::ssl::context tls_;
    std::optional<beast::ssl_stream<beast::tcp_stream>> stream_;
    beast::flat_buffer buffer_;
};

}  // namespace servicetest
