/*
 * Plays many matches at once against a service on this machine, at the pace of real devices, and
 * measures how fast it answers and delivers. Matches are dealt out to a few event loops with one
 * thread each, and both sides of a match share a loop, so their state needs no locks. A side
 * queues batches of frames by timer, posts them over one connection and polls for its opponent's
 * frames over another. The calling thread waits for the connections, lets the sides warm up, sets
 * the measuring flag for the window, then joins the loops before it adds up their figures.
 */
#include "play_rate_clients.h"

#include <nlohmann/json.hpp>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <memory>
#include <optional>
#include <sys/resource.h>
#include <thread>

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr auto batchEvery = std::chrono::milliseconds(100);
// 6 frames each 100 ms make 60 a second, the rate by which batchData puts its once-a-second
// entries on frames divisible by 60.
constexpr int framesABatch = 6;
// Has to outlast the wait that a receive asks for, or a quiet opponent would count as a failed
// side.
constexpr auto requestBound = std::chrono::seconds(5);
constexpr auto connectBound = std::chrono::seconds(60);
constexpr int opensAtOnce = 32;  // a loop's handshakes in flight while the sides connect
constexpr int eventLoops = 4;

std::chrono::microseconds ownCpu() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    auto us = [](const timeval& t) { return std::int64_t{t.tv_sec} * 1'000'000 + t.tv_usec; };
    return std::chrono::microseconds(us(u.ru_utime) + us(u.ru_stime));
}

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The frames from..from+count as a device sends them: a key press and a state hash once a
// second, the other frames empty.
std::string batchData(std::uint32_t from, std::uint32_t count) {
    // With from 54 and count 12 the frames list has twelve entries, the seventh of them (frame 60)
    // the key press. Frames are numbered by their place in the list; hashes are sparse, so each
    // carries its own frame number.
    std::string frames, hashes;
    for (std::uint32_t f = from; f < from + count; ++f) {
        const bool second = f % 60 == 0;
        frames += std::string(f > from ? "," : "") + (second ? "[[\"k\",\"P\",true]]" : "[]");
        if (second) hashes += std::string(hashes.empty() ? "" : ",") + "[" + std::to_string(f) + ",\"0123456789abcdef\"]";
    }
    return "{\"from\":" + std::to_string(from) + ",\"frames\":[" + frames + "],\"hashes\":[" + hashes + "],\"left\":false}";
}

// What one event loop's thread alone touches: its sides' figures.
struct Loop {
    net::io_context io{1};
    PlayRateFigures figures;
    const std::atomic<bool>* measuring = nullptr;
    const std::atomic<bool>* stopping = nullptr;
};

// One kept-open HTTPS connection, one request at a time.
class Link {
public:
    Link(net::io_context& io, ssl::context& tls) : stream_(io, tls) {}

    template <class Done>
    void open(const tcp::endpoint& service, Done done) {
        SSL_set_tlsext_host_name(stream_.native_handle(), "localhost");
        // Set once for both steps: connecting and the TLS handshake together have to fit in this
        // time.
        beast::get_lowest_layer(stream_).expires_after(requestBound);
        beast::get_lowest_layer(stream_).async_connect(service, [this, done](beast::error_code ec) mutable {
            if (ec) return done(false);
            beast::get_lowest_layer(stream_).socket().set_option(tcp::no_delay(true), ec);
            stream_.async_handshake(ssl::stream_base::client, [done](beast::error_code e) mutable { done(!e); });
        });
    }

    // `done` gets the answer's JSON object when the service answered 100, nullopt otherwise.
    template <class Done>
    void post(const std::string& path, std::string form, Done done) {
        // Request, response and buffer are members since the asynchronous calls use them after
        // post has returned; a second post before done would overwrite them.
        request_ = {http::verb::post, path, 11};
        request_.set(http::field::host, "localhost");
        request_.set(http::field::content_type, "application/x-www-form-urlencoded");
        request_.body() = std::move(form);
        request_.prepare_payload();
        beast::get_lowest_layer(stream_).expires_after(requestBound);
        http::async_write(stream_, request_, [this, done](beast::error_code ec, std::size_t) mutable {
            if (ec) return done(std::nullopt);
            response_ = {};
            http::async_read(stream_, buffer_, response_, [this, done](beast::error_code e, std::size_t) mutable {
                if (e || response_.result_int() != 200) return done(std::nullopt);
                auto body = nlohmann::json::parse(response_.body(), nullptr, false);
                if (!body.is_object() || body.value("code", 0) != 100) return done(std::nullopt);
                done(std::optional<nlohmann::json>(std::move(body)));
            });
        });
    }

    void close() {
        beast::error_code ec;
        beast::get_lowest_layer(stream_).socket().close(ec);
    }

private:
    beast::ssl_stream<beast::tcp_stream> stream_;
    beast::flat_buffer buffer_;
    http::request<http::string_body> request_;
    http::response<http::string_body> response_;
};

struct Side;

// Both sides of a match run on one loop, so each reads when the other's batches were queued.
struct Pair {
    std::array<std::shared_ptr<Side>, 2> side;
};

struct Side : std::enable_shared_from_this<Side> {
    Side(Loop& l, ssl::context& tls, std::string f, int w) : loop(l), form(std::move(f)), which(w), sends(l.io, tls),
                                                             receives(l.io, tls), timer(l.io) {}

    Loop& loop;
    std::string form;
    int which;
    Pair* pair = nullptr;
    // Two connections, as a link carries one request at a time and a waiting receive would hold up
    // the batches.
    Link sends, receives;
    net::steady_timer timer;
    std::vector<Clock::time_point> queuedAt;  // each batch of this side
    // Frames made, frames in sends the service has answered, frames taken from the opponent, and
    // the first frame whose hash is still to be asked for.
    std::uint32_t queued = 0, sent = 0, theirs = 0, hashFrom = 0;
    bool sending = false, failed = false;
    Clock::time_point due;

    bool measuring() const { return *loop.measuring; }
    bool stopping() const { return *loop.stopping || failed; }

    void fail() {
        // Closing the links makes their pending requests fail as well and come back here; the flag
        // keeps the side from being counted twice.
        if (failed) return;
        failed = true;
        ++loop.figures.failedSides;
        timer.cancel();
        sends.close();
        receives.close();
    }

    template <class Done>
    void open(const tcp::endpoint& service, Done done) {
        sends.open(service, [self = shared_from_this(), service, done](bool ok) mutable {
            if (!ok) return done(false);
            self->receives.open(service, [done](bool ok2) mutable { done(ok2); });
        });
    }

    // Devices play out of step with one another: each side's batches start at its own moment.
    void play(Clock::duration phase) {
        receive();
        due = Clock::now() + phase;
        timer.expires_at(due);
        timer.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->tick();
        });
    }

    void tick() {
        if (stopping()) return;
        queuedAt.push_back(Clock::now());
        queued += framesABatch;
        // While a request is under way the new frames just wait; its handler sends them on.
        if (!sending) send();
        // Counted from the last due time, not from now, so a late tick does not slow the rate: the
        // next one comes sooner.
        due += batchEvery;
        timer.expires_at(due);
        timer.async_wait([self = shared_from_this()](beast::error_code ec) {
            if (!ec) self->tick();
        });
    }

    void send() {
        sending = true;
        const auto start = Clock::now();
        // Frames queued during the request are left for the next one: with sent 12 and queued 24
        // this posts 12 to 23, and if queued has reached 30 by the answer, sent becomes 24 and the
        // next post takes 24 to 29.
        const std::uint32_t upTo = queued;
        sends.post("/api/match/send", form + "&data=" + formEscaped(batchData(sent, upTo - sent)),
                   [self = shared_from_this(), start, upTo](std::optional<nlohmann::json> answer) {
                       self->sending = false;
                       if (!answer) return self->fail();
                       self->sent = upTo;
                       if (self->measuring()) {
                           ++self->loop.figures.sends;
                           self->loop.figures.sendMs.push_back(msSince(start));
                       }
                       if (self->queued > self->sent && !self->stopping()) self->send();
                   });
    }

    void receive() {
        if (stopping()) return;
        receives.post("/api/match/receive",
                      form + "&of=" + std::to_string(1 - which) + "&from=" + std::to_string(theirs) +
                          "&hashfrom=" + std::to_string(hashFrom) + "&wait=1000",
                      [self = shared_from_this()](std::optional<nlohmann::json> answer) {
                          if (!answer) return self->fail();
                          // Before the next receive, which asks from the position that took moves
                          // on.
                          self->took(*answer);
                          self->receive();
                      });
    }

    void took(const nlohmann::json& answer) {
        const auto frames = static_cast<std::uint32_t>(answer["frames"].size());
        const Side& other = *pair->side[static_cast<std::size_t>(1 - which)];
        if (measuring()) {
            ++loop.figures.receives;
            loop.figures.framesDelivered += frames;
            // A batch counts as delivered when its last frame is here. With theirs 10 and 8 new
            // frames, b runs over 1 and 2: batch 1 (frames 6 to 11) is completed and batch 2 (12
            // to 17) comes whole.
            for (std::uint32_t b = theirs / framesABatch; b < (theirs + frames) / framesABatch; ++b)
                if (b < other.queuedAt.size()) loop.figures.deliveryMs.push_back(msSince(other.queuedAt[b]));
        }
        theirs += frames;
        // The highest hash frame seen plus one: after a hash for frame 120 the next receive asks
        // from 121. An empty list leaves it as it was.
        for (const auto& h : answer["hashes"]) hashFrom = std::max(hashFrom, h[0].get<std::uint32_t>() + 1);
    }
};

}  // namespace

std::string formEscaped(const std::string& text) {
    std::string out;
    // Unsigned, as isalnum is undefined for negative values and %02X would print more than two
    // digits for them. A quote becomes %22.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_') out += static_cast<char>(c);
        else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

PlayRateFigures playAtRate(ssl::context& tls, int port, const std::vector<PlayRateMatch>& matches, double warmUp,
                           double seconds, const std::function<std::chrono::microseconds()>& serviceCpu) {
    const tcp::endpoint service(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    std::atomic<bool> measuring{false}, stopping{false};
    std::atomic<int> connected{0};
    std::vector<std::unique_ptr<Loop>> loops;
    for (int i = 0; i < eventLoops; ++i) {
        loops.push_back(std::make_unique<Loop>());
        loops.back()->measuring = &measuring;
        loops.back()->stopping = &stopping;
    }
    // Sized once and not grown: each side keeps a pointer to its element.
    std::vector<Pair> pairs(matches.size());
    std::vector<std::vector<std::shared_ptr<Side>>> sidesOf(loops.size());
    for (std::size_t m = 0; m < matches.size(); ++m) {
        const std::size_t l = m % loops.size();
        for (int w = 0; w < 2; ++w) {
            pairs[m].side[static_cast<std::size_t>(w)] =
                std::make_shared<Side>(*loops[l], tls, matches[m].form[static_cast<std::size_t>(w)], w);
            pairs[m].side[static_cast<std::size_t>(w)]->pair = &pairs[m];
            sidesOf[l].push_back(pairs[m].side[static_cast<std::size_t>(w)]);
        }
    }
    // each loop opens its sides a few at a time, then waits for the word to play
    const auto connectStart = Clock::now();
    for (std::size_t l = 0; l < loops.size(); ++l) {
        auto next = std::make_shared<std::size_t>(0);
        auto openNext = std::make_shared<std::function<void()>>();
        *openNext = [&, l, next, openNext] {
            if (*next >= sidesOf[l].size()) return;
            auto side = sidesOf[l][(*next)++];
            side->open(service, [&, side, openNext](bool ok) {
                // A side that fails to open still counts as connected, so that the wait below does
                // not hang on it.
                if (!ok) side->fail();
                ++connected;
                (*openNext)();
            });
        };
        // Starts 32 chains a loop; each opens its next side when the last is done. Only the loop's
        // thread moves next on, so it needs no lock.
        for (int i = 0; i < opensAtOnce; ++i) net::post(loops[l]->io, [openNext] { (*openNext)(); });
    }
    auto guard = std::vector<net::executor_work_guard<net::io_context::executor_type>>();
    // Keeps run from returning in a loop that has nothing pending between connecting and playing.
    for (auto& l : loops) guard.push_back(net::make_work_guard(l->io));
    std::vector<std::thread> threads;
    for (auto& l : loops) threads.emplace_back([&io = l->io] { io.run(); });

    const int everySide = static_cast<int>(2 * matches.size());
    while (connected < everySide && Clock::now() - connectStart < connectBound)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    PlayRateFigures all;
    all.connectSeconds = std::chrono::duration<double>(Clock::now() - connectStart).count();
    for (std::size_t l = 0, n = 0; l < loops.size(); ++l)
        for (auto& side : sidesOf[l]) {
            // Spreads the sides evenly over one batch interval: with 200 sides, neighbours start
            // 0.5 ms apart. The interval is turned into clock ticks first, as whole milliseconds
            // would round such steps away.
            const Clock::duration phase = Clock::duration(batchEvery) * static_cast<long>(n++) / everySide;
            net::post(loops[l]->io, [side, phase] {
                if (!side->failed) side->play(phase);
            });
        }
    std::this_thread::sleep_for(std::chrono::duration<double>(warmUp));
    const auto cpu0 = serviceCpu();
    const auto own0 = ownCpu();
    const auto start = Clock::now();
    measuring = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    measuring = false;
    // The window's real length, as a sleep can last longer than asked.
    all.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    all.serviceCpu = serviceCpu() - cpu0;
    all.clientCpu = ownCpu() - own0;
    // the waiting receives come back within their wait, the sends at once
    stopping = true;
    // With the guards gone, run returns once the last handlers have found stopping set and started
    // nothing new.
    guard.clear();
    for (auto& t : threads) t.join();
    for (auto& l : loops) {
        PlayRateFigures& f = l->figures;
        all.sends += f.sends;
        all.receives += f.receives;
        all.framesDelivered += f.framesDelivered;
        all.failedSides += f.failedSides;
        all.sendMs.insert(all.sendMs.end(), f.sendMs.begin(), f.sendMs.end());
        all.deliveryMs.insert(all.deliveryMs.end(), f.deliveryMs.begin(), f.deliveryMs.end());
    }
    return all;
}
