// The HTTPS front under the clients a public service meets: kept-open connections, slow and
// idle ones, too many at once, old TLS, bodies at the limit, paths made to forge log lines,
// and handlers that answer later, fail or never answer.
#include "service_fixture.h"
#include "tls_client.h"

#include "answer_codes.h"

#include <condition_variable>
#include <thread>

namespace servicetest {
namespace {

namespace code = accountservice;
using accountservice::FrontSettings;
using accountservice::HttpReply;
using accountservice::HttpRequest;
using accountservice::HttpsFront;
using accountservice::Respond;
using accountservice::Router;

class FrontTest : public ServiceTest {
protected:
    // The client is given the service's CA certificate to check against and is not connected yet,
    // so a test can stop after the TCP connection or choose its TLS versions.
    std::unique_ptr<TlsClient> client(TlsOptions options = {}) {
        return std::make_unique<TlsClient>(folder.certificates().caCertificate, options);
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and can't be used in a
    // function that returns one.
    std::unique_ptr<TlsClient> openClient(int port) {
        auto c = client();
        EXPECT_TRUE(c->open(port));
        return c;
    }
    // Starts a separate front beside the fixture's, on ports the system picks. Its handlers may
    // refer to locals of the test, so those locals must be declared before the returned pointer
    // and outlive it.
    std::unique_ptr<HttpsFront> startFront(FrontSettings settings, Router router) {
        auto f = std::make_unique<HttpsFront>(std::move(router), folder.certificates(), logSink(), settings);
        f->start("127.0.0.1", 0, 0);
        return f;
    }
    std::unique_ptr<HttpsFront> startFront(FrontSettings settings) { return startFront(settings, accountRoutes()); }

    // Encodes the body as one chunk followed by the empty last chunk. The size is in hexadecimal:
    // 26 bytes start with "1a". The buffer holds the 16 digits of a 64-bit size, the line end and
    // the terminator.
    static std::string chunked(const std::string& body) {
        char size[24];
        std::snprintf(size, sizeof size, "%zx\r\n", body.size());
        return size + body + "\r\n0\r\n\r\n";
    }
    static std::string tokenCheck() { return encoded({{"dudid", "tablet"}, {"ls", appKey}}); }
    // True when `c` gets an answer with a code to a token check.
    static bool answered(TlsClient& c) {
        // Any code counts, even one that reports no session, so this works without an account.
        // Parsing without exceptions turns a broken body into a value that contains nothing, and
        // so into false.
        auto r = c.post("/api/chkToken", tokenCheck());
        return r && r->result_int() == 200 && nlohmann::json::parse(r->body(), nullptr, false).contains("code");
    }
};

TEST_P(FrontTest, OneConnectionServesRequestAfterRequestAndEachGetsItsStatus) {
    addAccount("amy", "pw");
    auto c = openClient(front.portTW());
    // Signs in the device that tokenCheck() names; the checks below answer Ok only because of this
    // session.
    auto signedIn = c->post("/api/login", encoded(loginForm("amy", "pw", "tablet", now.load())));
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(nlohmann::json::parse(signedIn->body()).value("code", -1), code::Ok);

    struct Row {
        std::string request;
        int status;
    };
    const std::string check = tokenCheck();
    const std::string length = "Content-Length: " + std::to_string(check.size()) + "\r\n";
    // The query string plays no part in choosing the route, and "%63" is decoded to "c" before it.
    // A known path with the wrong method is 405, an unknown path 404.
    const Row rows[] = {
        {"POST /api/chkToken HTTP/1.1\r\nHost: x\r\n" + length + "\r\n" + check, 200},
        {"POST /api/chkToken?from=query HTTP/1.1\r\nHost: x\r\n" + length + "\r\n" + check, 200},
        {"POST /api/%63hkToken HTTP/1.1\r\nHost: x\r\n" + length + "\r\n" + check, 200},
        {"GET /api/login HTTP/1.1\r\nHost: x\r\n\r\n", 405},
        {"POST /api/other HTTP/1.1\r\nHost: x\r\nContent-Length: 1\r\n\r\nx", 404},
        {"POST /api/chkToken HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked(check), 200},
    };
    // All rows share one connection, so a 404 or 405 must leave it usable and its body fully read,
    // or the next row would be misread.
    for (const Row& row : rows) {
        ASSERT_TRUE(c->send(row.request)) << row.request;
        auto r = c->receive();
        ASSERT_TRUE(r) << row.request;
        EXPECT_EQ(r->result_int(), row.status) << row.request;
        if (row.status == 405) {
            EXPECT_EQ(std::string((*r)[http::field::allow]), "POST");
        }
        if (row.status == 200) {
            EXPECT_EQ(nlohmann::json::parse(r->body()).value("code", -1), code::Ok) << row.request;
        }
    }

    // Two requests sent at once are answered in order, and a client asking to wait for
    // "100 Continue" gets it before it sends its body.
    std::string one = "POST /api/chkToken HTTP/1.1\r\nHost: x\r\n" + length + "\r\n" + check;
    // The second request may arrive in the same read as the first, so the front must keep the
    // bytes left over after one request for the next.
    ASSERT_TRUE(c->send(one + one));
    EXPECT_TRUE(c->receive());
    EXPECT_TRUE(c->receive());
    // Only the head is sent. The 100 arrives as a response of its own, and the real answer follows
    // after the body.
    ASSERT_TRUE(c->send("POST /api/chkToken HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\n" + length + "\r\n"));
    auto goOn = c->receive();
    ASSERT_TRUE(goOn);
    EXPECT_EQ(goOn->result_int(), 100);
    ASSERT_TRUE(c->send(check));
    auto checked = c->receive();
    ASSERT_TRUE(checked);
    EXPECT_EQ(nlohmann::json::parse(checked->body()).value("code", -1), code::Ok);
    EXPECT_EQ(front.openConnections(), 1u);

    // "Connection: close" is honoured after the answer.
    ASSERT_TRUE(c->send("POST /api/chkToken HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + length + "\r\n" + check));
    EXPECT_TRUE(c->receive());
    // The close must come after the answer, which the line above has already read.
    EXPECT_TRUE(c->closedByService());
}

TEST_P(FrontTest, SlowAndIdleClientsDoNotStopAnotherBeingAnswered) {
    // Far more of each than the handler threads, which a slow client must never hold.
    constexpr int each = 30;
    std::vector<std::unique_ptr<TlsClient>> idleTcp, idleTls, slow;
    // Three kinds of stalled client: TCP without a handshake, a handshake without a request, and a
    // request whose head never ends. That makes 90 connections open at once.
    for (int i = 0; i < each; ++i) {
        idleTcp.push_back(client());
        ASSERT_TRUE(idleTcp.back()->connect(front.portTW()));
        idleTls.push_back(openClient(front.portTW()));
        slow.push_back(openClient(front.portTW()));
        ASSERT_TRUE(slow.back()->send("POST /api/chkToken HTTP/1.1\r\n"));
    }
    for (int line = 0; line < 3; ++line) {
        // None of these lines ends the head, so all 30 requests are still unfinished when the
        // other clients ask.
        for (auto& s : slow) ASSERT_TRUE(s->send("X-Slow-" + std::to_string(line) + ": still typing\r\n"));
        auto other = openClient(front.portTW());
        EXPECT_TRUE(answered(*other)) << "after header line " << line;
        EXPECT_TRUE(answered(*idleTls[static_cast<std::size_t>(line)])) << "a kept-open client";
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
}

TEST_P(FrontTest, DeadlinesEndSilentHandshakesSlowRequestsAndIdleConnections) {
    FrontSettings quick;
    // The three deadlines are set alike; each part below runs into a different one.
    quick.handshakeDeadline = quick.requestDeadline = quick.idleTimeout = std::chrono::milliseconds(300);
    auto f = startFront(quick);

    auto silent = client();
    // Connects without starting TLS, so only the handshake deadline can end it.
    ASSERT_TRUE(silent->connect(f->portTW()));
    EXPECT_TRUE(silent->closedByService()) << "a connection that never shakes hands";

    auto idle = openClient(f->portTW());
    EXPECT_TRUE(answered(*idle));
    EXPECT_TRUE(idle->closedByService()) << "a kept-open connection with no next request";

    // The deadline covers the whole request: a line now and then does not renew it.
    auto trickle = openClient(f->portTW());
    ASSERT_TRUE(trickle->send("POST /api/chkToken HTTP/1.1\r\n"));
    // A line every 100 ms stays well inside the 300 ms. The loop ends at the first failed send,
    // and after 50 lines at the latest.
    for (int i = 0; i < 50 && trickle->send("X-Line: " + std::to_string(i) + "\r\n"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(trickle->closedByService()) << "a request that never ends";
}

TEST_P(FrontTest, TheBoundClosesTheLongestIdleFirstAndTurnsAwayWhenAllAreBusy) {
    FrontSettings small;
    small.maxConnections = 3;
    auto f = startFront(small);
    auto a = openClient(f->portTW());
    auto b = openClient(f->portTW());
    auto c = openClient(f->portTW());
    // Idle longest: b, then c. The service marks a connection idle once its answer is written,
    // which may be a moment after the client read it: each mark is awaited, so the order holds.
    for (auto* x : {a.get(), b.get(), c.get(), a.get()}) {
        ASSERT_TRUE(answered(*x));
        // Waits at most about ten seconds for the last mark; the assertion below then fails
        // instead of the test hanging.
        for (int i = 0; i < 1000 && f->idleConnections() < f->openConnections(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_EQ(f->idleConnections(), 3u);
    }

    // All three are idle and the bound is reached, so b is closed: a was answered once more after
    // it, and c later than b.
    auto d = openClient(f->portTW());
    EXPECT_TRUE(answered(*d));
    EXPECT_TRUE(b->closedByService());
    EXPECT_TRUE(answered(*a));
    EXPECT_TRUE(answered(*c));
    EXPECT_EQ(f->openConnections(), 3u);

    // Three connections in the middle of a request are all busy: a fourth is turned away, and
    // the three are still answered once their requests are whole.
    std::string check = tokenCheck();
    std::string head = "POST /api/chkToken HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(check.size()) +
                       "\r\n\r\n";
    // The head promises a body that is held back, which leaves each connection in the middle of a
    // request.
    for (auto* x : {a.get(), c.get(), d.get()}) ASSERT_TRUE(x->send(head));
    // The fourth client must not come before the service has read all three heads, or one still
    // marked idle would be closed for it.
    for (int i = 0; i < 1000 && f->idleConnections() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(f->idleConnections(), 0u);
    auto turnedAway = client();
    // The TCP connection itself still succeeds, since the system completes it before the service
    // decides; being turned away shows only in the handshake.
    ASSERT_TRUE(turnedAway->connect(f->portTW()));
    EXPECT_FALSE(turnedAway->handshake());
    for (auto* x : {a.get(), c.get(), d.get()}) {
        ASSERT_TRUE(x->send(check));
        auto r = x->receive();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->result_int(), 200);
    }
}

TEST_P(FrontTest, PathsAndFieldsAClientChoseAreLoggedEscaped) {
    struct Row {
        std::string target, logged;
    };
    // Targets are logged decoded, then control bytes, quotes, backslashes and bytes that are not
    // valid UTF-8 are escaped. "%c2%9b" is valid UTF-8 but a control character, so it is escaped
    // too, while the Chinese characters in the last row stay readable and a space stays a space.
    const Row rows[] = {
        {"/api/%0A2027-01-01T00:00:00Z%20tw%20/api/login", "/api/\\x0a2027-01-01T00:00:00Z tw /api/login"},
        {"/api/%0d%1b[2J%07", "/api/\\x0d\\x1b[2J\\x07"},
        {"/api/nul%00here", "/api/nul\\x00here"},
        {"/api/%ff%c0%af%ed%a0%80", "/api/\\xff\\xc0\\xaf\\xed\\xa0\\x80"},
        {"/api/%c2%9b31m", "/api/\\xc2\\x9b31m"},
        {"/api/%22quoted%22%5c", "/api/\\\"quoted\\\"\\\\"},
        {"/api/%e5%8f%b0%e7%81%a3", "/api/\xe5\x8f\xb0\xe7\x81\xa3"},
    };
    auto c = openClient(front.portTW());
    for (const Row& row : rows) {
        auto r = c->post(row.target, "x=1");
        ASSERT_TRUE(r) << row.target;
        EXPECT_EQ(r->result_int(), 404);
    }
    // Form fields can carry the same tricks: a line break in the account name and a terminal
    // escape in the device.
    Reply login = post("/api/login", loginForm("amy\n2027-01-01T00:00:00Z forged", "pw", "tab\x1b[0m"));
    EXPECT_EQ(login.code(), code::UnknownAccount);

    auto lines = logLines();
    for (const Row& row : rows)
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(" " + row.logged + " from ") != std::string::npos; }))
            << row.logged;
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("acc=\"amy\\x0a2027-01-01T00:00:00Z forged\" device=\"tab\\x1b[0m...\"") != std::string::npos;
    }));
    // Bytes from 0x80 up are allowed, since readable UTF-8 is logged as it is; control bytes and
    // DEL may not occur in any line.
    for (const std::string& line : lines)
        for (unsigned char ch : line) ASSERT_TRUE(ch >= 0x20 && ch != 0x7f) << line;
}

TEST_P(FrontTest, LoggedValuesAreCutAtAWholeCharacter) {
    struct Row {
        std::string value;
        std::size_t longest;
        std::string logged;
    };
    // The limit counts bytes of the value. Three two-byte characters cut at 5 keep 4 bytes,
    // because the fifth is only half of the third character. Sequences that break off, are
    // overlong or lie beyond Unicode's range are escaped byte by byte.
    const Row rows[] = {
        {"abc", 40, "abc"},
        {"abcdef", 4, "abcd..."},
        {"\xc3\xa9\xc3\xa9\xc3\xa9", 5, "\xc3\xa9\xc3\xa9..."},
        {"a\xe5\x8f", 40, "a\\xe5\\x8f"},
        {"\xe0\x80\xaf", 40, "\\xe0\\x80\\xaf"},
        {"\xf4\x90\x80\x80", 40, "\\xf4\\x90\\x80\\x80"},
        {"tab\there\x7f", 40, "tab\\x09here\\x7f"},
    };
    for (const Row& row : rows) EXPECT_EQ(accountservice::loggable(row.value, row.longest), row.logged) << row.logged;
}

TEST_P(FrontTest, OnlyTls13AndTls12WithAeadSuitesAreAccepted) {
    struct Row {
        const char* what;
        TlsOptions options;
        bool accepted;
    };
    // Each row pins the client to one protocol version by giving it twice. The TLS 1.2 rows offer
    // a single suite, so the service has no other to fall back on.
    const Row rows[] = {
        {"TLS 1.3", {TLS1_3_VERSION, TLS1_3_VERSION, ""}, true},
        {"TLS 1.2, AES-GCM", {TLS1_2_VERSION, TLS1_2_VERSION, "ECDHE-ECDSA-AES128-GCM-SHA256"}, true},
        {"TLS 1.2, ChaCha20", {TLS1_2_VERSION, TLS1_2_VERSION, "ECDHE-ECDSA-CHACHA20-POLY1305"}, true},
        {"TLS 1.2, CBC with SHA-1", {TLS1_2_VERSION, TLS1_2_VERSION, "ECDHE-ECDSA-AES128-SHA"}, false},
        {"TLS 1.2, CBC with SHA-256", {TLS1_2_VERSION, TLS1_2_VERSION, "ECDHE-ECDSA-AES128-SHA256"}, false},
        {"TLS 1.1", {TLS1_1_VERSION, TLS1_1_VERSION, ""}, false},
        {"TLS 1.0", {TLS1_VERSION, TLS1_VERSION, ""}, false},
    };
    for (const Row& row : rows) {
        auto c = client(row.options);
        // A refused version or suite shows only in the handshake; connecting must work in every
        // row.
        ASSERT_TRUE(c->connect(front.portOther())) << row.what;
        EXPECT_EQ(c->handshake(), row.accepted) << row.what;
        if (row.accepted) {
            EXPECT_TRUE(answered(*c)) << row.what;
        }
    }
}

TEST_P(FrontTest, BodiesUpToTheLimitAreReadAndLargerOnesRefusedWith413) {
    auto c = openClient(front.portTW());
    // The refused size has to stay last: all sizes go over one connection, and the service closes
    // it after the 413.
    for (std::size_t size : {std::size_t{8193}, accountservice::maxBodyBytes, accountservice::maxBodyBytes + 1}) {
        std::string body = tokenCheck() + "&pad=";
        // Pads with an extra field to exactly `size` bytes, so the limit is tested to the byte and
        // the token check itself stays valid.
        body += std::string(size - body.size(), 'p');
        auto r = c->post("/api/chkToken", body);
        ASSERT_TRUE(r) << size;
        EXPECT_EQ(r->result_int(), size <= accountservice::maxBodyBytes ? 200 : 413) << size;
    }
    EXPECT_TRUE(c->closedByService()) << "the connection of a refused body";
}

TEST_P(FrontTest, HandlersMayAnswerLaterFailOrNotAnswerAndOthersAreServedMeanwhile) {
    // Guards `held`, which a handler sets on one of the front's threads and the test reads on its
    // own.
    std::mutex m;
    std::condition_variable changed;
    std::optional<Respond> held;
    Router router;
    router.add("POST", "/peer", [](const HttpRequest& r, Respond respond) {
        respond(HttpReply{200, "text/plain", r.peer + " " + r.region + " " + r.header("x-name"), {}});
    });
    // Keeps a copy of the respond function and returns without answering, so the client goes on
    // waiting but the handler thread is free.
    router.add("POST", "/later", [&](const HttpRequest&, Respond respond) {
        std::lock_guard lock(m);
        held = respond;
        changed.notify_all();
    });
    router.add("POST", "/throws", [](const HttpRequest&, Respond) -> void { throw std::runtime_error("storage gone"); });
    // Lets the respond function go unused. The front has to notice that no answer can come any
    // more and send a 500.
    router.add("POST", "/drops", [](const HttpRequest&, Respond) {});
    // Declared after the mutex, the condition and `held`, which the handlers capture by reference,
    // so the front is destroyed before them.
    auto f = startFront({}, std::move(router));

    auto waiting = openClient(f->portOther());
    ASSERT_TRUE(waiting->send("POST /later HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"));
    {
        std::unique_lock lock(m);
        // The predicate also covers a handler that ran before the wait began, and clientBound ends
        // the wait if none ever runs.
        ASSERT_TRUE(changed.wait_for(lock, clientBound, [&] { return held.has_value(); }));
    }
    auto other = openClient(f->portOther());
    ASSERT_TRUE(other->send("POST /peer HTTP/1.1\r\nHost: x\r\nX-Name: kim\r\nContent-Length: 0\r\n\r\n"));
    auto peer = other->receive();
    ASSERT_TRUE(peer);
    // The region is "other" because the client came in through portOther().
    EXPECT_EQ(peer->body(), "127.0.0.1 other kim");

    // Answers from a thread the front knows nothing of, which it must allow at any time after the
    // handler has returned.
    std::thread([respond = *held] { respond(HttpReply{200, "text/plain", "news", {}}); }).join();
    auto news = waiting->receive();
    ASSERT_TRUE(news);
    EXPECT_EQ(news->body(), "news");
    held.reset();

    for (const char* path : {"/throws", "/drops"}) {
        // Both requests use the connection that served /peer, so a failed handler costs the client
        // a 500 but not its connection.
        auto r = other->post(path, "");
        ASSERT_TRUE(r) << path;
        EXPECT_EQ(r->result_int(), 500) << path;
    }
    auto lines = logLines();
    // The exception's text must reach the log together with the path and the peer.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("/throws from 127.0.0.1 -> HTTP 500: storage gone") != std::string::npos;
    }));
}

TEST_P(FrontTest, AnAnswerGivenAfterTheFrontStoppedGoesNowhere) {
    std::mutex m;
    std::condition_variable changed;
    std::optional<Respond> held;
    Router router;
    router.add("POST", "/parked", [&](const HttpRequest&, Respond respond) {
        std::lock_guard lock(m);
        held = respond;
        changed.notify_all();
    });
    auto f = startFront({}, std::move(router));
    auto waiting = openClient(f->portTW());
    ASSERT_TRUE(waiting->send("POST /parked HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"));
    {
        std::unique_lock lock(m);
        ASSERT_TRUE(changed.wait_for(lock, clientBound, [&] { return held.has_value(); }));
    }
    // Destroys the front while a request is still parked. The respond function kept here outlives
    // it, so calling it next must not reach into the destroyed front.
    f.reset();
    (*held)(HttpReply{200, "text/plain", "too late", {}});
    held.reset();
    // The client sees its connection end without a response.
    EXPECT_FALSE(waiting->receive());
}

// These cases run on SQLite alone; CopiesTest sends requests through the front on both databases.
INSTANTIATE_TEST_SUITE_P(Front, FrontTest, ::testing::Values(Database::Sqlite), databaseName);

}  // namespace
}  // namespace servicetest
