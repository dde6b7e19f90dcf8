#include "https_front.h"

#include "connection_table.h"
#include "form_body.h"
#include "tls_policy.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <unordered_map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace accountservice {

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

constexpr std::size_t maxHeaderBytes = 8 * 1024;
// Room for a whole request and the start of a pipelined one.
constexpr std::size_t maxBufferedBytes = maxHeaderBytes + maxBodyBytes + 16 * 1024;
constexpr auto shutdownDeadline = std::chrono::seconds(1);
constexpr std::size_t keptBufferBytes = 8 * 1024;
constexpr std::size_t maxDrainedBytes = 1024 * 1024;
constexpr auto acceptRetry = std::chrono::milliseconds(50);  // after running out of descriptors

std::string text(beast::string_view view) { return std::string(view.data(), view.size()); }

std::string lowerCase(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return s;
}

bool expectsContinue(const http::request_parser<http::string_body>& parser) {
    return parser.get().version() >= 11 && beast::iequals(parser.get()[http::field::expect], "100-continue");
}

// The answer to a request that could not be read, or 0 when the connection just ends.
int statusFor(beast::error_code ec) {
    if (ec == http::error::body_limit) return 413;
    if (ec == http::error::header_limit) return 431;
    if (ec == http::error::end_of_stream || ec == http::error::partial_message) return 0;
    return ec.category() == http::make_error_code(http::error::bad_target).category() ? 400 : 0;
}

}  // namespace

int eventThreadsFor(const FrontSettings& s) {
    if (s.eventThreads > 0) return s.eventThreads;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u));
}

int handlerThreadsFor(const FrontSettings& s) {
    if (s.handlerThreads > 0) return s.handlerThreads;
    return static_cast<int>(std::clamp(4 * std::thread::hardware_concurrency(), 16u, 64u));
}

struct HttpsFront::Impl {
    Impl(Router r, const CertificateFiles& files, LogSink l, FrontSettings s)
        : router(std::move(r)), log(std::move(l)), settings(s), table(s.maxConnections),
          handlers(static_cast<std::size_t>(handlerThreadsFor(s))) {
        for (int i = 0; i < eventThreadsFor(s); ++i) {
            loops.push_back(std::make_unique<net::io_context>(1));
            keepRunning.push_back(net::make_work_guard(*loops.back()));
        }
        try {
            tls.use_certificate_chain_file(files.certificate.string());
            tls.use_private_key_file(files.key.string(), ssl::context::pem);
        } catch (const boost::system::system_error&) {
            throw std::runtime_error("cannot read " + files.certificate.string() + " or its key");
        }
        if (SSL_CTX_check_private_key(tls.native_handle()) != 1)
            throw std::runtime_error(files.key.string() + " is not the key of " + files.certificate.string());
        applyServerTlsPolicy(tls.native_handle());
        // An idle connection gives its TLS buffers back: tens of KiB each.
        SSL_CTX_set_mode(tls.native_handle(), SSL_MODE_RELEASE_BUFFERS);
    }

    // The loop a new connection lives on, in turn.
    net::io_context& nextLoop() { return *loops[nextLoopIndex++ % loops.size()]; }

    void logStatus(const std::string& region, const std::string& path, const std::string& peer, int status) {
        log(formatRequestLine({region, path, {}, {}, peer, 0, status}));
    }

    // A connection whose request a handler holds (a parked one may wait long, with no socket
    // operation of its own pending) stays alive here until its answer is written, so that the
    // handler's Respond needs no more than a weak reference: an answer that comes after the
    // front stopped goes nowhere.
    // They are spread over several maps by id, so that requests on different threads seldom
    // wait for one another here.
    struct Held {
        std::mutex mutex;
        std::unordered_map<ConnectionTable::Id, std::shared_ptr<void>> connections;
    };
    Held& heldOf(ConnectionTable::Id id) { return held[id % held.size()]; }
    void holdWhileAnswered(ConnectionTable::Id id, std::shared_ptr<void> connection) {
        Held& h = heldOf(id);
        std::lock_guard lock(h.mutex);
        h.connections[id] = std::move(connection);
    }
    void answered(ConnectionTable::Id id) {
        Held& h = heldOf(id);
        std::lock_guard lock(h.mutex);
        h.connections.erase(id);
    }
    // Every answer passes it, from any thread, so they share it; only stopping takes it alone.
    struct Gate {
        std::shared_mutex mutex;
        bool open = true;
    };

    Router router;
    LogSink log;
    FrontSettings settings;
    ConnectionTable table;
    std::shared_ptr<Gate> gate = std::make_shared<Gate>();
    std::array<Held, 64> held;
    std::atomic<ConnectionTable::Id> nextId{1};
    ssl::context tls{ssl::context::tls_server};
    // One event loop a thread, each with the connections given to it: no lock or wake-up
    // passes between the threads as with one shared loop, and a connection's steps need no
    // strand. The listeners live on the first.
    std::vector<std::unique_ptr<net::io_context>> loops;
    std::vector<net::executor_work_guard<net::io_context::executor_type>> keepRunning;
    std::atomic<std::size_t> nextLoopIndex{0};
    std::vector<std::unique_ptr<tcp::acceptor>> acceptors;
    std::vector<std::thread> eventThreads;
    net::thread_pool handlers;
    bool running = false;
};

namespace {

class Connection : public std::enable_shared_from_this<Connection> {
public:
    using Impl = HttpsFront::Impl;

    Connection(Impl& front, std::string region, tcp::socket&& socket)
        : front_(front), region_(std::move(region)), id_(front.nextId++), stream_(std::move(socket), front.tls),
          buffer_(maxBufferedBytes) {}
    ~Connection() { front_.table.remove(id_); }

    void run() { net::dispatch(stream_.get_executor(), beast::bind_front_handler(&Connection::open, shared_from_this())); }

private:
    tcp::socket& socket() { return beast::get_lowest_layer(stream_).socket(); }
    void deadline(std::chrono::milliseconds d) { beast::get_lowest_layer(stream_).expires_after(d); }

    void open() {
        beast::error_code ec;
        socket().set_option(tcp::no_delay(true), ec);
        auto endpoint = socket().remote_endpoint(ec);
        if (!ec) peer_ = endpoint.address().to_string();
        std::weak_ptr<Connection> weak = weak_from_this();
        entry_ = front_.table.admit(id_, [weak] {
            if (auto self = weak.lock())
                net::post(self->stream_.get_executor(), [self] { beast::get_lowest_layer(self->stream_).close(); });
        });
        if (!entry_) return;  // every open connection is busy: this one closes as it goes
        deadline(front_.settings.handshakeDeadline);
        stream_.async_handshake(ssl::stream_base::server,
                                beast::bind_front_handler(&Connection::onHandshake, shared_from_this()));
    }

    void onHandshake(beast::error_code ec) {
        if (!ec) waitForRequest();
    }

    // Between requests the connection holds no deadline but the idle one and as little memory
    // as it can; a request's own deadline starts with its first byte.
    void waitForRequest() {
        if (buffer_.size() > 0) return readRequest();
        entry_->idle();
        // A request's few KiB stay for the next one; only a large request's room is given back.
        if (buffer_.capacity() > keptBufferBytes) buffer_.shrink_to_fit();
        deadline(front_.settings.idleTimeout);
        stream_.async_read_some(buffer_.prepare(4096),
                                beast::bind_front_handler(&Connection::onFirstBytes, shared_from_this()));
    }

    void onFirstBytes(beast::error_code ec, std::size_t n) {
        if (ec) return;
        buffer_.commit(n);
        readRequest();
    }

    void readRequest() {
        entry_->busy();
        deadline(front_.settings.requestDeadline);
        parser_.emplace();
        parser_->header_limit(maxHeaderBytes);
        parser_->body_limit(maxBodyBytes);
        http::async_read_header(stream_, buffer_, *parser_,
                                beast::bind_front_handler(&Connection::onHeader, shared_from_this()));
    }

    void onHeader(beast::error_code ec, std::size_t) {
        if (ec) return refuse(ec);
        if (!expectsContinue(*parser_)) return readBody();
        static constexpr std::string_view goOn = "HTTP/1.1 100 Continue\r\n\r\n";
        net::async_write(stream_, net::buffer(goOn.data(), goOn.size()),
                         [self = shared_from_this()](beast::error_code e, std::size_t) {
                             if (!e) self->readBody();
                         });
    }

    void readBody() {
        http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Connection::onRequest, shared_from_this()));
    }

    std::string path() const {
        if (!parser_ || !parser_->is_header_done()) return "-";
        beast::string_view target = parser_->get().target();
        return percentDecoded(std::string_view(target.data(), std::min(target.find('?'), target.size())));
    }

    // A request that could not be read: answered when it was the client's mistake, otherwise
    // (time-out, closed connection, broken TLS) the connection just ends.
    void refuse(beast::error_code ec) {
        int status = statusFor(ec);
        if (status == 0) return;
        front_.logStatus(region_, path(), peer_, status);
        keepAlive_ = false;
        drainBeforeClose_ = true;
        version_ = 11;
        auto reason = http::obsolete_reason(http::int_to_status(static_cast<unsigned>(status)));
        write(HttpReply{status, "text/plain; charset=utf-8", text(reason) + "\n", {}});
    }

    void onRequest(beast::error_code ec, std::size_t) {
        if (ec) return refuse(ec);
        http::request<http::string_body> message = parser_->release();
        parser_.reset();
        keepAlive_ = message.keep_alive();
        version_ = message.version();

        HttpRequest request;
        request.region = region_;
        request.method = text(message.method_string());
        beast::string_view target = message.target();
        std::size_t question = std::min(target.find('?'), target.size());
        request.path = percentDecoded(std::string_view(target.data(), question));
        if (question < target.size()) request.query = text(target.substr(question + 1));
        for (const auto& field : message) request.headers.emplace_back(lowerCase(text(field.name_string())), text(field.value()));
        request.body = std::move(message.body());
        request.peer = peer_;

        auto [match, handler] = front_.router.find(request.method, request.path);
        if (match == Router::Match::NoSuchPath) {
            front_.logStatus(region_, request.path, peer_, 404);
            return write(HttpReply{404, "text/plain; charset=utf-8", "Not Found\n", {}});
        }
        if (match == Router::Match::WrongMethod) {
            front_.logStatus(region_, request.path, peer_, 405);
            return write(HttpReply{405, "text/plain; charset=utf-8", "Method Not Allowed\n",
                                   {{"Allow", front_.router.methodsOf(request.path)}}});
        }
        front_.holdWhileAnswered(id_, shared_from_this());
        Respond respond([gate = front_.gate, weak = weak_from_this()](HttpReply reply) {
            std::shared_lock lock(gate->mutex);
            if (!gate->open) return;
            if (auto self = weak.lock())
                net::post(self->stream_.get_executor(), [self, reply = std::move(reply)]() mutable {
                    self->front_.answered(self->id_);
                    self->write(std::move(reply));
                });
        });
        net::post(front_.handlers, [&front = front_, handler = handler, request = std::move(request), respond = std::move(respond)] {
            try {
                (*handler)(request, respond);
            } catch (const std::exception& e) {
                front.log(formatRequestLine({request.region, request.path, {}, {}, request.peer, 0, 500}) + ": " +
                          e.what());
                respond(HttpReply{500, "text/plain; charset=utf-8", "Internal Server Error\n", {}});
            }
        });
    }

    void write(HttpReply reply) {
        response_ = {};
        response_.version(version_);
        response_.result(static_cast<unsigned>(reply.status));
        response_.set(http::field::content_type, reply.contentType);
        for (auto& [name, value] : reply.headers) response_.set(name, value);
        response_.body() = std::move(reply.body);
        response_.keep_alive(keepAlive_);
        response_.prepare_payload();
        deadline(front_.settings.writeDeadline);
        http::async_write(stream_, response_, beast::bind_front_handler(&Connection::onWritten, shared_from_this()));
    }

    void onWritten(beast::error_code ec, std::size_t) {
        if (ec) return;
        response_ = {};
        if (keepAlive_) return waitForRequest();
        if (drainBeforeClose_) return drain(0);
        deadline(shutdownDeadline);
        stream_.async_shutdown([self = shared_from_this()](beast::error_code) {});
    }

    // A refused request's client may still be sending what was refused: reading it for a
    // moment lets the client get to the answer instead of a reset connection.
    void drain(std::size_t drained) {
        if (drained == 0) deadline(shutdownDeadline);
        if (drained > maxDrainedBytes) return;
        buffer_.clear();
        stream_.async_read_some(buffer_.prepare(4096), [self = shared_from_this(), drained](beast::error_code ec, std::size_t n) {
            if (!ec) self->drain(drained + n);
        });
    }

    Impl& front_;
    std::string region_;
    ConnectionTable::Id id_;
    std::shared_ptr<ConnectionTable::Entry> entry_;  // set once admitted
    beast::ssl_stream<beast::tcp_stream> stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::response<http::string_body> response_;
    std::string peer_ = "-";
    bool keepAlive_ = false;
    bool drainBeforeClose_ = false;
    unsigned version_ = 11;
};

void accept(HttpsFront::Impl& front, tcp::acceptor& acceptor, const std::string& region) {
    acceptor.async_accept(front.nextLoop(), [&front, &acceptor, region](beast::error_code ec, tcp::socket socket) {
        if (ec == net::error::operation_aborted || !acceptor.is_open()) return;
        if (!ec) {
            std::make_shared<Connection>(front, region, std::move(socket))->run();
            return accept(front, acceptor, region);
        }
        // Out of descriptors or memory for a moment: try again shortly rather than spin.
        auto timer = std::make_shared<net::steady_timer>(acceptor.get_executor(), acceptRetry);
        timer->async_wait([&front, &acceptor, region, timer](beast::error_code) { accept(front, acceptor, region); });
    });
}

std::unique_ptr<tcp::acceptor> listen(net::io_context& io, const std::string& host, int port) {
    auto failed = [&] { return std::runtime_error("cannot listen on " + host + " port " + std::to_string(port)); };
    beast::error_code ec;
    tcp::resolver resolver(io);
    auto found = resolver.resolve(host, std::to_string(port), tcp::resolver::passive | tcp::resolver::numeric_service, ec);
    if (ec || found.empty()) throw failed();
    auto acceptor = std::make_unique<tcp::acceptor>(io);
    tcp::endpoint endpoint = *found.begin();
    acceptor->open(endpoint.protocol(), ec);
    if (!ec) acceptor->set_option(net::socket_base::reuse_address(true), ec);
    if (!ec) acceptor->bind(endpoint, ec);
    if (!ec) acceptor->listen(net::socket_base::max_listen_connections, ec);
    if (ec) throw failed();
    return acceptor;
}

}  // namespace

HttpsFront::HttpsFront(Router router, const CertificateFiles& files, LogSink log, FrontSettings settings)
    : impl_(std::make_unique<Impl>(std::move(router), files, std::move(log), settings)) {}

HttpsFront::~HttpsFront() { stop(); }

void HttpsFront::start(const std::string& host, int portTW, int portOther) {
    net::io_context& first = *impl_->loops.front();
    auto tw = listen(first, host, portTW);
    auto other = listen(first, host, portOther);
    portTW_ = tw->local_endpoint().port();
    portOther_ = other->local_endpoint().port();
    accept(*impl_, *tw, "tw");
    accept(*impl_, *other, "other");
    impl_->acceptors.push_back(std::move(tw));
    impl_->acceptors.push_back(std::move(other));
    impl_->running = true;
    for (auto& loop : impl_->loops) impl_->eventThreads.emplace_back([&loop = *loop] { loop.run(); });
}

void HttpsFront::stop() {
    if (!impl_->running) return;
    impl_->running = false;
    {
        std::lock_guard lock(impl_->gate->mutex);
        impl_->gate->open = false;
    }
    for (auto& loop : impl_->loops) loop->stop();
    for (auto& t : impl_->eventThreads) t.join();
    impl_->eventThreads.clear();
    for (auto& a : impl_->acceptors) a->close();
    impl_->handlers.join();
    for (auto& h : impl_->held) {
        std::lock_guard lock(h.mutex);
        h.connections.clear();
    }
}

std::size_t HttpsFront::openConnections() const { return impl_->table.size(); }
std::size_t HttpsFront::idleConnections() const { return impl_->table.idleCount(); }

}  // namespace accountservice
