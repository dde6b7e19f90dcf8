// The account service under load, on loopback: starts the real service (SQLite in a fresh
// folder, or the PostgreSQL database named with --database) and measures
//   - kept-open token checks and logins with 1, 16 and 64 clients: median and 99th percentile
//     latency, answers a second, the service's CPU a request;
//   - new connections a second, each one request, against a bare TLS handshake (the floor);
//   - another client's answer while idle and slow clients hold connections open;
//   - libcurl's first answer byte after its TLS is up, as the game's requests see it;
//   - online matches: an input's round trip host -> service -> guest (median, 99th
//     percentile), and matches held at once with both sides' inputs flowing at play rate (a
//     batch of six frames every 100 ms each way), with the service's CPU a match-minute.
// Every step is bounded in time; --smoke makes it brief (a check that it runs, not a figure).
#include "crypto.h"
#include "play_rate_clients.h"
#include "tls_policy.h"

#include <nlohmann/json.hpp>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr const char* account = "bench";
// Shared by the bench account and the players' accounts. It reaches the service's account commands
// on standard input and the login requests as a hash.
constexpr const char* password = "load-test-password";
// main signs this device in before the steps start. The token checks name it, while the login step
// uses device names of its own.
constexpr const char* device = "bench-device";

struct Settings {
    std::string service;
    std::string database;  // empty: SQLite in the data folder
    std::string applicationKey = "5f3a9c1e7b2d4";
    double seconds = 3;
    std::vector<int> clients{1, 16, 64};
    // Used by heldOpen, where `probes` is the number of rounds timed while the idle and slow
    // connections are open; curlFirstByte makes as many transfers.
    int idle = 300, slow = 50, probes = 50;
    int matches = 32, roundTrips = 300;
    double warmUp = 2;  // seconds of play before the matches are measured
    bool matchesOnly = false;  // skip the account steps
};

// Leaves through std::exit, so the callers' catch blocks do not see it. It serves for set-up that
// makes the rest pointless, while failures of requests travel as exceptions and are counted.
[[noreturn]] void fail(const std::string& why) {
    std::cerr << "service-load: " << why << "\n";
    std::exit(1);
}

// A child process running `args`, its output in `log`, fed `input` on standard input.
pid_t spawn(const std::vector<std::string>& args, const fs::path& log, const std::string& input = {}) {
    int in[2];
    if (pipe(in) != 0) fail("no pipe");
    pid_t pid = fork();
    if (pid < 0) fail("cannot start " + args[0]);
    if (pid == 0) {
        // From here to execv this is the child: the pipe's read end becomes its standard input.
        dup2(in[0], 0);
        // A child that kept its own copy of the write end would wait for more input without ever
        // seeing the end of it.
        close(in[1]);
        std::FILE* out = std::fopen(log.c_str(), "w");
        if (out) {
            dup2(fileno(out), 1);
            dup2(fileno(out), 2);
        }
        // execv wants an array of char pointers closed by a null one. The pointers lead into
        // `args`, which the child has in its own copy of the memory.
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached when execv fails. _exit skips the exit handlers and buffered output copied from
        // the parent, and waitFor hands the 127 to the caller as a failure.
        _exit(127);
    }
    close(in[0]);
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0) fail("cannot write to " + args[0]);
    // Closing the write end tells the child its input is complete. With an empty `input` the child
    // reads end of file at once.
    close(in[1]);
    return pid;
}

// Blocks until the child ends and collects it, so no zombie stays behind. A child ended by a
// signal gives 128, which callers comparing with 0 take for a failure.
int waitFor(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// The process's CPU time so far, user and system.
std::chrono::microseconds cpuOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // The second field is the program's name in parentheses, which may itself hold spaces or a
    // ')'. Counting fields therefore starts after the last ')' and the space behind it.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string skip;
    for (int i = 0; i < 11; ++i) fields >> skip;  // state .. cmajflt
    long long user = 0, system = 0;
    fields >> user >> system;
    // The kernel counts in clock ticks. At 100 ticks a second, 250 ticks are 2,500,000 us, and a
    // difference of two readings is no finer than 10 ms. Multiplying before dividing keeps the
    // fraction of a second.
    return std::chrono::microseconds((user + system) * 1'000'000 / sysconf(_SC_CLK_TCK));
}

// What the steps need of the running service: the process whose CPU time they read, the port they
// connect to and the certificate file their TLS checks against.
struct Service {
    pid_t pid = 0;
    int port = 0;
    fs::path ca;
};

// Runs the same program up to three times on one data folder: to add the account, to set its
// password if adding fails, and to serve. The account commands are waited for, so the account
// exists before the service starts.
Service startService(const Settings& s, const fs::path& dir) {
    std::vector<std::string> base{s.service, "--data-dir", (dir / "data").string(), "--application-key", s.applicationKey};
    // The database goes into the shared arguments, so that the account commands and the server
    // work on the same one.
    if (!s.database.empty()) base.insert(base.end(), {"--database", s.database});
    auto add = base;
    add.insert(add.end(), {"--add-account", account, "--password-stdin"});
    if (waitFor(spawn(add, dir / "add.log", std::string(password) + "\n")) != 0) {
        // An account left in a reused database is set to the bench's password instead.
        auto set = base;
        set.insert(set.end(), {"--set-password", account, "--password-stdin"});
        if (waitFor(spawn(set, dir / "set.log", std::string(password) + "\n")) != 0)
            fail("cannot make the account: see " + (dir / "add.log").string());
    }
    auto serve = base;
    // room for the matches' four connections each
    serve.insert(serve.end(), {"--port-tw", "0", "--port-other", "0", "--max-connections", "20000", "--ready-file",
                               (dir / "ready").string()});
    // The port is not known yet. It stays 0 until it is read from the ready file below.
    Service service{spawn(serve, dir / "service.log"), 0, dir / "data" / "ca.pem"};
    // Looks every 10 ms, at most 3000 times, so about 30 s. The check after the read catches a
    // service that did not get that far.
    for (int i = 0; i < 3000 && !fs::exists(dir / "ready"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream ready(dir / "ready");
    std::string region;
    // Takes the first region and port of the file. A missing or unreadable file leaves the port at
    // 0, which is how the failure is told.
    ready >> region >> service.port;
    if (service.port == 0) fail("the service did not start: see " + (dir / "service.log").string());
    return service;
}

// One client connection, its reads and writes bounded by the socket's time-outs.
class Connection {
public:
    // Connects and shakes hands before returning, and throws when either fails, so an object that
    // exists is ready for requests. The time of constructing one is the time of a new connection.
    Connection(ssl::context& tls, int port) : stream_(io_, tls) {
        auto& socket = beast::get_lowest_layer(stream_);
        socket.connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)));
        // Small requests go out at once. Otherwise Nagle's algorithm could hold back a small write
        // until earlier data is acknowledged, and that wait would show in the latencies.
        socket.set_option(tcp::no_delay(true));
        timeval bound{5, 0};
        setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &bound, sizeof bound);
        setsockopt(socket.native_handle(), SOL_SOCKET, SO_SNDTIMEO, &bound, sizeof bound);
        // Set before the handshake, because the server name travels in its first message.
        SSL_set_tlsext_host_name(stream_.native_handle(), "localhost");
        stream_.handshake(ssl::stream_base::client);
    }

    // The answer's body to one form POST.
    std::string post(const std::string& path, const std::string& form) {
        // 11 means HTTP/1.1, where a connection stays open after an answer unless a side says
        // otherwise. Repeated calls thus measure requests without new handshakes.
        http::request<http::string_body> request{http::verb::post, path, 11};
        request.set(http::field::host, "localhost");
        request.set(http::field::content_type, "application/x-www-form-urlencoded");
        request.body() = form;
        // Works out Content-Length from the body, so it has to come after the body is set.
        request.prepare_payload();
        http::write(stream_, request);
        http::response<http::string_body> response;
        // The read may take in more bytes than this answer needs. The buffer is a member so that
        // such bytes are still there for the next answer.
        http::read(stream_, buffer_, response);
        // Another status becomes an exception, which the measuring loops count as an error instead
        // of a latency. What the body says is left to the caller; answerOf looks into it.
        if (response.result_int() != 200) throw std::runtime_error("HTTP " + std::to_string(response.result_int()));
        return response.body();
    }

    // Writes bytes as they are and reads no answer. heldOpen uses it for requests it leaves
    // unfinished.
    void send(const std::string& raw) { net::write(stream_, net::buffer(raw)); }

private:
    // Declared before the stream that is built on it, so that it is also destroyed after it.
    // Nothing runs this context: the calls here block in the calling thread.
    net::io_context io_;
    beast::ssl_stream<tcp::socket> stream_;
    beast::flat_buffer buffer_;
};

// Verifies the service's certificate against the CA file in its data folder, so the service must
// have started and written that file first. Connections keep using the returned context, which has
// to outlive them.
ssl::context clientTls(const fs::path& ca) {
    ssl::context tls(ssl::context::tls_client);
    tls.load_verify_file(ca.string());
    tls.set_verify_mode(ssl::verify_peer);
    return tls;
}

struct Figures {
    std::vector<double> latencies;  // ms
    long long errors = 0;
    double seconds = 0;
    std::chrono::microseconds cpu{0};

    // Joins samples and errors only. The time and CPU belong to a whole run and are set once by
    // runClients; adding them up over its threads would be wrong.
    void add(const Figures& other) {
        latencies.insert(latencies.end(), other.latencies.begin(), other.latencies.end());
        errors += other.errors;
    }
    // Sorts the samples in place and takes the one at index p times their number, cut off at the
    // last. With 50 samples, 0.5 gives index 25 and 0.99 gives 49, the largest; p = 1 would give
    // 50 and is cut to 49, so it reads the maximum. No samples give 0.
    double percentile(double p) {
        if (latencies.empty()) return 0;
        std::sort(latencies.begin(), latencies.end());
        return latencies[std::min(latencies.size() - 1, static_cast<std::size_t>(p * static_cast<double>(latencies.size())))];
    }
};

// Joins the fields as k=v with '&' between them, {"a","1"},{"b","2"} becoming a=1&b=2. Values are
// not escaped here: one that may hold reserved characters must go through formEscaped first, as
// players does with the token.
std::string formOf(std::initializer_list<std::pair<const char*, std::string>> fields) {
    std::string out;
    for (const auto& [k, v] : fields) out += (out.empty() ? "" : "&") + std::string(k) + "=" + v;
    return out;
}

// Carries no token, just the device and the key, so it refers to the sign-in main makes for this
// device before the steps.
std::string tokenCheckForm(const Settings& s) { return formOf({{"dudid", device}, {"ls", s.applicationKey}}); }

std::string loginForm(const Settings& s, const std::string& dev) {
    // A Taiwan-region device's "time": seconds from 1970-01-01 08:00 of its clock at +08:00,
    // which is the plain Unix time.
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // One text serves both as the field and inside the hash below. Taking the clock twice could
    // put different seconds in the two.
    std::string time = std::to_string(now.count());
    return formOf({{"acc", account},
                   {"time", time},
                   {"secret", accountservice::md5Hex(accountservice::md5Hex(password) + time)},
                   {"dudid", dev},
                   {"ls", s.applicationKey}});
}

// Takes the figures by value, because percentile sorts the samples. `requests` is the divisor for
// the rate and the CPU cost, and 0 requests print as 0 rather than dividing by zero.
void printRow(const std::string& what, Figures f, long long requests) {
    char line[256];
    double perSecond = f.seconds > 0 ? static_cast<double>(requests) / f.seconds : 0;
    std::snprintf(line, sizeof line, "%-34s median %7.3f ms  p99 %7.3f ms  %8.0f/s  cpu %6.1f us/request%s", what.c_str(),
                  f.percentile(0.5), f.percentile(0.99), perSecond,
                  requests ? static_cast<double>(f.cpu.count()) / static_cast<double>(requests) : 0.0,
                  f.errors ? ("  errors " + std::to_string(f.errors)).c_str() : "");
    std::cout << line << std::endl;
}

// `clients` threads each run `work` (one timed step, possibly opening its own connection
// first through `open`) until the time is up.
template <class Open, class Work>
Figures runClients(pid_t pid, int clients, double seconds, Open open, Work work) {
    // One set of figures a thread, so recording a sample needs no lock. They are read after the
    // threads have been joined.
    std::vector<Figures> each(static_cast<std::size_t>(clients));
    std::atomic<bool> go{false}, stop{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i)
        threads.emplace_back([&, i] {
            Figures& f = each[static_cast<std::size_t>(i)];
            // Opened before the start signal, so that connections made here count neither in the
            // latencies nor in the CPU time.
            auto state = open(i);
            while (!go) std::this_thread::yield();
            // The flag is looked at between steps. A step under way when time runs out is finished
            // and counted, and so the run lasts a little longer than `seconds`.
            while (!stop) {
                auto start = Clock::now();
                try {
                    work(state, i);
                    f.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                } catch (const std::exception&) {
                    // A failed step adds an error and no latency.
                    ++f.errors;
                    // The failure may have left the connection in the middle of an answer, so it
                    // is replaced. This call and the one before the loop stand outside the try:
                    // `open` must not throw, since an exception leaving a thread ends the program.
                    state = open(i);
                }
            }
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // every client connected
    // Read after the pause and before the start signal, which leaves out the CPU spent on opening
    // the connections.
    auto cpu = cpuOf(pid);
    auto start = Clock::now();
    go = true;
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& t : threads) t.join();
    Figures all;
    // Taken after the joins, so the time covers the last steps too. Dividing by the requested
    // seconds instead would make the rate too high.
    all.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    all.cpu = cpuOf(pid) - cpu;
    for (auto& f : each) all.add(f);
    return all;
}

using MaybeConnection = std::shared_ptr<Connection>;

// Runs one row for each client count, with a connection a client that lasts through its requests.
// `errors` gathers failures over the whole program, and main turns it into the exit code.
void keptOpen(const Settings& s, const Service& service, ssl::context& tls, const std::string& what, bool logins,
              long long& errors) {
    for (int clients : s.clients) {
        // Returns null instead of throwing, as runClients requires of it.
        auto open = [&](int) -> MaybeConnection {
            try {
                return std::make_shared<Connection>(tls, service.port);
            } catch (const std::exception&) {
                return nullptr;
            }
        };
        auto work = [&](MaybeConnection& c, int i) {
            // A connection that could not be opened fails the step here, inside the try of
            // runClients, which counts it and then tries to open another.
            if (!c) throw std::runtime_error("no connection");
            // Each client logs in with a device name of its own, such as bench-login-0, so that
            // the clients do not log in over one another's device.
            c->post(logins ? "/api/login" : "/api/chkToken",
                    logins ? loginForm(s, "bench-login-" + std::to_string(i)) : tokenCheckForm(s));
        };
        Figures f = runClients(service.pid, clients, s.seconds, open, work);
        errors += f.errors;
        printRow(what + ", " + std::to_string(clients) + " client" + (clients > 1 ? "s" : ""), f,
                 static_cast<long long>(f.latencies.size()));
    }
}

// A TLS server that shakes hands and closes, with the service's certificate and protocol
// settings: the cost a new connection cannot go below.
int bareTlsServer(const fs::path& dataDir, const fs::path& ready) {
    ssl::context tls(ssl::context::tls_server);
    tls.use_certificate_chain_file((dataDir / "localhost.pem").string());
    tls.use_private_key_file((dataDir / "localhost.key").string(), ssl::context::pem);
    // The same policy function as named in the shared header, applied so that the floor is
    // measured under the service's TLS settings and not the library's defaults.
    accountservice::applyServerTlsPolicy(tls.native_handle());
    net::io_context io;
    // Port 0 lets the system pick a free one, which the next line passes on.
    tcp::acceptor acceptor(io, tcp::endpoint(net::ip::make_address("127.0.0.1"), 0));
    // Written once the acceptor is listening, in the form newConnections reads: a word for the
    // region, then the port.
    std::ofstream(ready) << "tw " << acceptor.local_endpoint().port() << "\n";
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&] {
            // Serves until the process is killed; newConnections does that when its step is over.
            for (;;) {
                tcp::socket socket(io);
                beast::error_code ec;
                acceptor.accept(socket, ec);
                if (ec) return;
                ssl::stream<tcp::socket> stream(std::move(socket), tls);
                // A failed handshake just sets `ec`, and the loop goes on to the next client
                // instead of ending the thread with an exception.
                stream.handshake(ssl::stream_base::server, ec);
                stream.shutdown(ec);
            }
        });
    for (auto& t : threads) t.join();
    return 0;
}

void newConnections(const Settings& s, const Service& service, ssl::context& tls, const fs::path& dir, long long& errors) {
    constexpr int clients = 16;
    // Nothing is opened beforehand: the connection is made inside the timed step, because its
    // handshake is part of what is measured.
    auto none = [](int) { return 0; };
    Figures withRequest = runClients(service.pid, clients, s.seconds, none, [&](int&, int) {
        Connection c(tls, service.port);
        c.post("/api/chkToken", tokenCheckForm(s));
    });
    errors += withRequest.errors;
    auto requests = static_cast<long long>(withRequest.latencies.size());
    printRow("new connection + token check, 16", withRequest, requests);

    fs::path ready = dir / "bare-ready";
    // This same program is started again in its server mode. In a process of its own, its CPU time
    // can be read apart from that of the clients.
    pid_t bare = spawn({fs::read_symlink("/proc/self/exe").string(), "--bare-tls-server", (dir / "data").string(),
                        ready.string()},
                       dir / "bare.log");
    for (int i = 0; i < 3000 && !fs::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(ready);
    std::string region;
    int port = 0;
    in >> region >> port;
    if (port == 0) fail("the bare TLS server did not start");
    // The CPU is read from the bare server's process here. A step is a connection made and
    // dropped, with no request on it.
    Figures handshakes = runClients(bare, clients, s.seconds, none, [&](int&, int) { Connection c(tls, port); });
    // The server has no end of its own, so it is killed, and waitFor then collects it.
    kill(bare, SIGKILL);
    waitFor(bare);
    auto shakes = static_cast<long long>(handshakes.latencies.size());
    printRow("bare TLS handshake (floor), 16", handshakes, shakes);
    // Both counts are divisors below. As an example, 300 us a request against 200 us a handshake
    // prints 1.50.
    if (requests && shakes) {
        double ratio = (static_cast<double>(withRequest.cpu.count()) / static_cast<double>(requests)) /
                       (static_cast<double>(handshakes.cpu.count()) / static_cast<double>(shakes));
        std::printf("  CPU a new-connection request / a bare handshake: %.2f\n", ratio);
    }
}

void heldOpen(const Settings& s, const Service& service, ssl::context& tls, long long& errors) {
    std::vector<std::unique_ptr<Connection>> held;
    for (int i = 0; i < s.idle + s.slow; ++i) {
        held.push_back(std::make_unique<Connection>(tls, service.port));
        // The first `idle` connections stay silent. The rest get the start of a request without
        // the blank line that ends its headers, so the service keeps waiting for more.
        if (i >= s.idle) held.back()->send("POST /api/chkToken HTTP/1.1\r\nHost: localhost\r\n");
    }
    std::atomic<bool> done{false};
    // Feeds the slow connections while the main thread takes its samples. `held` must not change
    // until this thread is joined.
    std::thread trickle([&] {
        for (int line = 0; !done; ++line) {
            // a slow client past the service's request deadline is closed: its lines go nowhere
            for (int i = s.idle; i < s.idle + s.slow; ++i) try {
                    held[static_cast<std::size_t>(i)]->send("X-Line-" + std::to_string(line) + ": .\r\n");
                } catch (const std::exception&) {
                }
            // A header line about once a second, waited for in pieces of 100 ms so that the thread
            // notices `done` soon.
            for (int t = 0; t < 10 && !done; ++t) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    });
    Figures fresh, kept;
    // Opened once before the rounds, so its samples leave out the handshake that the fresh
    // connections pay for.
    Connection keptOpen(tls, service.port);
    for (int i = 0; i < s.probes; ++i) {
        auto start = Clock::now();
        try {
            Connection c(tls, service.port);
            c.post("/api/chkToken", tokenCheckForm(s));
            fresh.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            // The clock starts again, so the second sample does not include the first.
            start = Clock::now();
            keptOpen.post("/api/chkToken", tokenCheckForm(s));
            kept.latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        } catch (const std::exception&) {
            // Counts a failure of either request. When the fresh connection fails, the kept-open
            // one is not asked in that round.
            ++fresh.errors;
        }
    }
    done = true;
    // Joined before `held` goes out of scope, since the thread writes to those connections.
    trickle.join();
    errors += fresh.errors;
    std::printf("with %d idle and %d slow clients open: another's answer, new connection median %.3f ms, "
                "max %.3f ms; kept open median %.3f ms, max %.3f ms%s\n",
                s.idle, s.slow, fresh.percentile(0.5), fresh.percentile(1), kept.percentile(0.5), kept.percentile(1),
                fresh.errors ? (" errors " + std::to_string(fresh.errors)).c_str() : "");
}

// One player of the online matches: its own account signed in on its own device.
struct Player {
    std::string device, form;  // form: its session fields
};

// The JSON of a batch starting at frame `from`; the event goes into the first frame, the others
// are empty. matchData(7, 2, true) gives
// {"from":7,"frames":[[["k","P",true]],[]],"hashes":[],"left":false}. It needs formEscaped before
// it goes into a form.
std::string matchData(std::uint32_t from, int frames, bool withEvent) {
    std::string out = "{\"from\":" + std::to_string(from) + ",\"frames\":[";
    for (int i = 0; i < frames; ++i)
        out += std::string(i ? "," : "") + (withEvent && i == 0 ? "[[\"k\",\"P\",true]]" : "[]");
    return out + "],\"hashes\":[],\"left\":false}";
}

nlohmann::json answerOf(Connection& c, const std::string& path, const std::string& form) {
    // Parsing without exceptions turns bad JSON into a value that is no object, so that case ends
    // in the same "refused" error as an answer whose code is not 100.
    auto body = nlohmann::json::parse(c.post(path, form), nullptr, false);
    if (!body.is_object() || body.value("code", 0) != 100) throw std::runtime_error(path + " refused");
    return body;
}

// `count` players, each an account of its own made in the service's data, signed in.
std::vector<Player> players(const Settings& s, const Service& service, ssl::context& tls, const fs::path& dir, int count) {
    std::vector<Player> out;
    std::vector<std::string> base{s.service, "--data-dir", (dir / "data").string(), "--application-key", s.applicationKey};
    if (!s.database.empty()) base.insert(base.end(), {"--database", s.database});
    // One connection carries the logins one after another.
    Connection c(tls, service.port);
    for (int i = 0; i < count; ++i) {
        const std::string name = "player" + std::to_string(i), dev = "match-device-" + std::to_string(i);
        auto add = base;
        add.insert(add.end(), {"--add-account", name, "--password-stdin"});
        // The account command runs beside the service already serving, on the same data. An
        // account that still cannot be used shows at the login below, which throws.
        if (waitFor(spawn(add, dir / "add.log", std::string(password) + "\n")) != 0) {
            auto set = base;
            set.insert(set.end(), {"--set-password", name, "--password-stdin"});
            waitFor(spawn(set, dir / "set.log", std::string(password) + "\n"));
        }
        // Taken anew for each player, because the account commands before it take time and the
        // login's hash contains the moment.
        auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
        const std::string time = std::to_string(now.count());
        auto login = answerOf(c, "/api/login",
                              formOf({{"acc", name},
                                      {"time", time},
                                      {"secret", accountservice::md5Hex(accountservice::md5Hex(password) + time)},
                                      {"dudid", dev},
                                      {"ls", s.applicationKey}}));
        // The token is escaped as formOf does not do it. The finished text is the start of this
        // player's later requests, which append their own fields.
        out.push_back({dev, formOf({{"dudid", dev}, {"token", formEscaped(login.value("token", ""))}, {"ls", s.applicationKey}})});
    }
    return out;
}

// A match between two players: its code.
std::string startMatch(Connection& c, const Player& host, const Player& guest) {
    // The host comes first, as its answer holds the code the guest joins with. The setup of both
    // is an empty JSON object, percent-escaped.
    auto made = answerOf(c, "/api/match/create", host.form + "&setup=%7B%7D");
    const std::string code = made.value("match", "");
    answerOf(c, "/api/match/join", guest.form + "&match=" + code + "&setup=%7B%7D");
    return code;
}

void onlineMatches(const Settings& s, const Service& service, ssl::context& tls, const fs::path& dir, long long& errors) {
    // With fewer than two, a player in the ring would be its own guest. With three, the matches
    // are 0-1, 1-2 and 2-0.
    const int count = std::max(2, s.matches);
    // a ring: each player hosts one match and is the guest of the next one's host
    std::vector<Player> all = players(s, service, tls, dir, count);
    std::vector<std::string> codes;
    {
        Connection c(tls, service.port);
        // codes[i] is the match hosted by all[i]; the parts below rely on that pairing.
        for (int i = 0; i < count; ++i) codes.push_back(startMatch(c, all[i], all[(i + 1) % count]));
    }

    // The round trip: the guest waits on a receive, the host sends one frame with an input.
    {
        // Two connections, because the guest's is taken up by its waiting receive while the host
        // sends.
        Connection host(tls, service.port), guest(tls, service.port);
        Figures f;
        // The frame both sides mean in a round: the guest asks from it on and the host sends just
        // that one. It moves on by one a round.
        std::uint32_t next = 0;
        for (int i = 0; i < s.roundTrips; ++i) {
            std::atomic<bool> waiting{false};
            // Written by the receiver and read after its join, which is why it needs no lock.
            Clock::time_point arrived;
            std::thread receiver([&] {
                waiting = true;
                try {
                    auto got = answerOf(guest, "/api/match/receive",
                                        all[1].form + "&match=" + codes[0] + "&of=0&from=" + std::to_string(next) + "&wait=1000");
                    arrived = Clock::now();
                    // A receive answered without frames did not bring the input, so it counts as
                    // an error.
                    if (got["frames"].empty()) ++errors;
                } catch (const std::exception&) {
                    ++errors;
                }
            });
            while (!waiting) std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the receive is waiting on the service
            const auto sent = Clock::now();
            try {
                answerOf(host, "/api/match/send", all[0].form + "&match=" + codes[0] + "&data=" + formEscaped(matchData(next, 1, true)));
            } catch (const std::exception&) {
                ++errors;
            }
            // `arrived` may be read from here on. The join also frees the guest's connection for
            // the next round.
            receiver.join();
            f.latencies.push_back(std::chrono::duration<double, std::milli>(arrived - sent).count());
            ++next;
        }
        std::printf("online match input round trip host -> service -> guest: median %.3f ms, p99 %.3f ms (%d inputs)\n",
                    f.percentile(0.5), f.percentile(0.99), s.roundTrips);
    }

    // Every match at play rate, each side on two kept-open connections of an event-driven client.
    std::vector<PlayRateMatch> playing;
    // The host's form comes first and the guest's second, by the same ring as above; both name the
    // match's code.
    for (int m = 0; m < count; ++m)
        playing.push_back({{all[m].form + "&match=" + codes[m], all[(m + 1) % count].form + "&match=" + codes[m]}});
    // The callback lets the player of the matches read the service's CPU itself, so that
    // connecting and warming up stay out of the figure.
    PlayRateFigures f = playAtRate(tls, service.port, playing, s.warmUp, s.seconds, [&] { return cpuOf(service.pid); });
    // Two sides at 60 frames a second: 32 matches over 3 s make 11,520 frames, against which the
    // delivered ones are printed as a percentage.
    const double expectedFrames = 2.0 * count * f.seconds * 60;
    const double cpuSeconds = std::chrono::duration<double>(f.serviceCpu).count();
    // Borrowed for their percentile. The samples are moved over, so from here on they are to be
    // read from these two and not from `f`.
    Figures sends, deliveries;
    sends.latencies = std::move(f.sendMs);
    deliveries.latencies = std::move(f.deliveryMs);
    // a batch that takes longer than the six frames' delay holds the other device's table still
    // sends and receives alike: the service's cost a request, which the machine's load hardly moves
    const long long requests = f.sends + f.receives;
    const auto inTime = std::count_if(deliveries.latencies.begin(), deliveries.latencies.end(), [](double ms) { return ms <= 100; });
    // A match-minute is one match held for 60 s: 32 matches over 3 s make 1.6 of them, by which
    // the service's CPU seconds are divided.
    std::printf("online matches held at once: %d (connected in %.1f s), %.0f sends/s, %.0f receives/s, inputs at %.0f%% of "
                "play rate, %.1f%% of batches within 100 ms; send answered median %.2f ms, p99 %.2f ms; a batch queued to "
                "its arrival median %.2f ms, p99 %.2f ms; service CPU %.2f cores, %.1f us a request, %.3f s a match-minute; "
                "client CPU %.2f cores%s\n",
                count, f.connectSeconds, static_cast<double>(f.sends) / f.seconds, static_cast<double>(f.receives) / f.seconds,
                100.0 * static_cast<double>(f.framesDelivered) / expectedFrames,
                deliveries.latencies.empty() ? 0.0 : 100.0 * static_cast<double>(inTime) / static_cast<double>(deliveries.latencies.size()),
                sends.percentile(0.5), sends.percentile(0.99), deliveries.percentile(0.5), deliveries.percentile(0.99), cpuSeconds / f.seconds,
                requests > 0 ? cpuSeconds * 1e6 / static_cast<double>(requests) : 0.0, cpuSeconds / (count * f.seconds / 60.0), std::chrono::duration<double>(f.clientCpu).count() / f.seconds,
                f.failedSides ? ("  failed sides " + std::to_string(f.failedSides)).c_str() : "");
    errors += f.failedSides;
}

void curlFirstByte(const Settings& s, const Service& service, long long& errors) {
    std::vector<double> gaps;
    // Uses the name and not the address, since libcurl by default checks that the certificate is
    // for the host in the URL.
    std::string url = "https://localhost:" + std::to_string(service.port) + "/api/chkToken";
    std::string body = tokenCheckForm(s);
    for (int i = 0; i < s.probes; ++i) {
        // A new handle a round, because a handle keeps its connection for reuse and a second
        // transfer on it would have no handshake.
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_CAINFO, service.ca.c_str());
        // Makes the request a POST. libcurl keeps the pointer without copying the text, so `body`
        // must live until the transfer is done.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
        // Drops the answer, which would otherwise go to standard output. Returning less than it
        // was given would make libcurl abort the transfer. The plus sign turns the lambda into the
        // plain function pointer that a variadic call needs.
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t n, void*) { return size * n; });
        curl_off_t connected = 0, firstByte = 0;
        // Both times are microseconds from the start of the transfer: TLS up at 2,400 and the
        // first byte at 3,100 give a gap of 0.7 ms.
        if (curl_easy_perform(curl) == CURLE_OK && curl_easy_getinfo(curl, CURLINFO_APPCONNECT_TIME_T, &connected) == CURLE_OK &&
            curl_easy_getinfo(curl, CURLINFO_STARTTRANSFER_TIME_T, &firstByte) == CURLE_OK)
            gaps.push_back(static_cast<double>(firstByte - connected) / 1000.0);
        else
            ++errors;
        curl_easy_cleanup(curl);
    }
    Figures f;
    f.latencies = gaps;
    std::printf("libcurl, new connection each: first answer byte after TLS is up, median %.3f ms, p99 %.3f ms\n",
                f.percentile(0.5), f.percentile(0.99));
}

// "1,16,64" becomes three counts. A part that is no number, or is below 1, becomes 1, so that no
// row runs without clients; an empty text gives an empty list and no rows.
std::vector<int> numbers(const std::string& text) {
    std::vector<int> out;
    std::stringstream in(text);
    for (std::string n; std::getline(in, n, ',');) out.push_back(std::max(1, std::atoi(n.c_str())));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Looked at before the options, which do not know this mode. It is how newConnections starts
    // the bare server.
    if (argc == 4 && std::string(argv[1]) == "--bare-tls-server") return bareTlsServer(argv[2], argv[3]);
    Settings s;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves `i` on to the value, so the loop does not take it for an option afterwards.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail(a + " needs a value");
            return argv[++i];
        };
        if (a == "--database") s.database = value();
        else if (a == "--seconds") s.seconds = std::atof(value().c_str());
        else if (a == "--clients") s.clients = numbers(value());
        else if (a == "--application-key") s.applicationKey = value();
        else if (a == "--smoke") {
            // Options take effect in the order given: a --seconds after --smoke wins, while one
            // before it is overwritten here.
            s.seconds = 0.2;
            s.clients = {1, 4};
            s.idle = 20;
            s.slow = 5;
            s.probes = 5;
            s.matches = 2;
            s.roundTrips = 10;
            s.warmUp = 0.2;
        } else if (a == "--matches") s.matches = std::max(2, std::atoi(value().c_str()));
        else if (a == "--matches-only") s.matchesOnly = true;
        else if (s.service.empty() && a[0] != '-') s.service = a;
        else fail("usage: service-load ACCOUNT-SERVICE [--database URL] [--seconds S] [--clients 1,16,64] [--matches N] [--matches-only] [--smoke]");
    }
    if (s.service.empty()) fail("usage: service-load ACCOUNT-SERVICE [--database URL] [--seconds S] [--clients 1,16,64] [--matches N] [--matches-only] [--smoke]");
    // Keeps a step's length above zero, as text that is no number reads as 0, and bounds it at a
    // minute.
    s.seconds = std::clamp(s.seconds, 0.05, 60.0);

    // A writable array, because mkdtemp puts the folder's real name in place of the X's.
    char pattern[] = "/tmp/service-load-XXXXXX";
    if (!mkdtemp(pattern)) fail("no temporary folder");
    fs::path dir = pattern;
    Service service = startService(s, dir);
    // Comes before curlFirstByte makes its first handle, and at a point where this program has
    // started no other threads.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    long long errors = 0;
    try {
        ssl::context tls = clientTls(service.ca);
        Connection first(tls, service.port);
        // Signs in the device the token checks name, so it must come before them. It also ends the
        // run early when the service does not answer a login.
        first.post("/api/login", loginForm(s, device));
        std::cout << "account service under load on " << (s.database.empty() ? "SQLite" : "PostgreSQL") << ", "
                  << s.seconds << " s a step" << std::endl;
        if (!s.matchesOnly) {
            keptOpen(s, service, tls, "kept-open token checks", false, errors);
            keptOpen(s, service, tls, "kept-open logins", true, errors);
            newConnections(s, service, tls, dir, errors);
            heldOpen(s, service, tls, errors);
            curlFirstByte(s, service, errors);
        }
        onlineMatches(s, service, tls, dir, errors);
    } catch (const std::exception& e) {
        std::cerr << "service-load: " << e.what() << "\n";
        // A step that stopped with an exception may have counted no error yet. At least one is
        // needed for the exit code and for keeping the folder.
        errors = std::max(errors, 1LL);
    }
    // Reached after an exception too, so the service does not go on running. Waiting for it to end
    // comes before its folder is removed.
    kill(service.pid, SIGTERM);
    waitFor(service.pid);
    curl_global_cleanup();
    std::error_code ec;
    // The folder with the logs goes only after a run without errors. Failing to remove it is
    // ignored and does not change the result.
    if (errors == 0) fs::remove_all(dir, ec);
    else std::cerr << "service-load: " << errors << " requests failed; the service's log is in " << dir.string() << "\n";
    return errors == 0 ? 0 : 1;
}
