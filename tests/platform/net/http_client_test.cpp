/*
 * Checks an HTTPS form client against scripted servers on the local machine. The fixture starts a
 * server and hands its authority file to the client, so certificates are really verified. postForm
 * gives back a handle at once; a test polls done(), mostly through settle(), before it reads
 * response(), and looks at received() to see what reached the server. Failures known before
 * anything is sent, such as a device that is offline or a network library that does not load, must
 * already be done when postForm returns, so those tests do not wait.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/core/log.h"
#include "platform/net/curl_library.h"
#include "platform/net/http_client.h"
#include "support/closed_port.h"
#include "support/https_server.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpRequest;
using testsupport::HttpsTestServer;
using testsupport::ScriptedAnswer;

// Waits for the transfer the way a frame loop does, polling; bounded so a fault fails the test.
bool settle(const HttpRequest& r) {
    // At most 2000 naps of 5 ms, about 10 s, which is well beyond the 2000 ms and 1500 ms limits
    // given to the fixture's client: a request that times out as it should still settles here.
    for (int i = 0; i < 2000 && !r.done(); ++i) std::this_thread::sleep_for(5ms);
    return r.done();
}

// Member order matters: the server keeps its files under dir and the client reads the server's
// authority file, so each is built after what it needs and destroyed before it.
struct HttpClientTest : ::testing::Test {
    testsupport::TempDir dir;
    HttpsTestServer server{dir.path() / "trusted"};
    HttpClient client{{server.caFile().string(), 2000ms, 1500ms}};
};

TEST_F(HttpClientTest, PostsTheFormWholeWithItsFieldsInOrder) {
    // The values hold what form encoding could confuse: the separators & and =, a plus sign beside
    // spaces, a percent sign, text outside ASCII, an empty value and a run of reserved
    // punctuation.
    const platform::FormFields fields{{"acc", "a&b=c"},     {"time", "1 + 2 = 3"}, {"secret", "100%"},
                                      {"name", "王小明 Lee"}, {"empty", ""},         {"ls", "~!*'();:@$,/?#[]"}};
    HttpRequest r = client.postForm(server.url() + "/api/login", fields);
    ASSERT_TRUE(settle(r));
    EXPECT_TRUE(r.response().ok) << r.response().error;
    EXPECT_EQ(r.response().status, 200);
    EXPECT_EQ(r.response().body, R"({"code": 100})");
    auto got = server.received();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].path, "/api/login");
    EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(got[0].contentLength, std::to_string(got[0].body.size()));
    EXPECT_FALSE(got[0].chunked);
    // Compares the fields as the server decoded them with those sent, so an escape that is wrong
    // in either direction, or a lost empty value, shows up here.
    EXPECT_EQ(got[0].fields, fields);
    EXPECT_EQ(got[0].body.find(' '), std::string::npos) << "every field is escaped";
}

TEST_F(HttpClientTest, FailuresAreFailedRequests) {
    testsupport::TempDir otherDir;
    HttpsTestServer untrusted(otherDir.path());          // an authority the client was not given
    HttpsTestServer elsewhere(dir.path() / "trusted", "127.0.0.2");  // a certificate for localhost only
    // The body is the one a successful login gets, so the case shows that the status alone makes
    // the request fail and that the body is withheld.
    server.answer("/500", {500, R"({"code": 100})"});
    server.answer("/404", {404, ""});
    server.answer("/hang", {.hang = true});
    // One byte over the limit, the smallest answer that has to be refused.
    server.answer("/huge", {200, std::string(platform::HttpSettings::kMaxAnswerBytes + 1, 'x')});
    struct Case {
        std::string name, url, error;
    };
    const Case cases[] = {
        {"HTTP 500 with a good body", server.url() + "/500", "HTTP 500"},
        {"HTTP 404", server.url() + "/404", "HTTP 404"},
        {"connection refused", "https://127.0.0.1:" + std::to_string(testsupport::closedPort()) + "/x", "Couldn't connect"},
        {"no answer within the total time-out", server.url() + "/hang", "timed out"},
        {"untrusted certificate", untrusted.url() + "/x", "SSL certificate problem"},
        {"host name not in the certificate", elsewhere.url("127.0.0.2") + "/x", "no alternative certificate subject name"},
        {"plain http", "http://localhost:" + std::to_string(server.port()) + "/x", "only https addresses are requested"},
        {"an answer too large", server.url() + "/huge", "the answer is larger than"},
    };
    // The causes differ but the outcome has one shape: not ok, an error text naming the cause, and
    // an empty body. Matching only part of the text leaves room for details around it.
    for (const Case& c : cases) {
        HttpRequest r = client.postForm(c.url, {{"a", "b"}});
        ASSERT_TRUE(settle(r)) << c.name;
        EXPECT_FALSE(r.response().ok) << c.name;
        EXPECT_FALSE(r.response().error.empty()) << c.name;
        EXPECT_NE(r.response().error.find(c.error), std::string::npos) << c.name << ": " << r.response().error;
        EXPECT_TRUE(r.response().body.empty()) << c.name;
    }
    EXPECT_TRUE(untrusted.received().empty()) << "nothing was sent to a server that could not prove itself";
    EXPECT_TRUE(elsewhere.received().empty());
}

TEST_F(HttpClientTest, TransfersRunBesideTheCallerAndDroppingOneCancelsIt) {
    // The delay keeps this transfer open long enough for the checks below, which need it
    // unfinished: done() must still be false and the count must include it.
    server.answer("/slow", {.delay = 300ms});
    HttpRequest slow = client.postForm(server.url() + "/slow", {});
    EXPECT_FALSE(slow.done()) << "postForm returns before the answer";
    {
        server.answer("/hang", {.hang = true});
        // The handle lives only to the end of this block; its destructor is what cancels the
        // transfer.
        HttpRequest dropped = client.postForm(server.url() + "/hang", {});
        EXPECT_EQ(client.inFlight(), 2u);
    }
    ASSERT_TRUE(settle(slow));
    EXPECT_TRUE(slow.response().ok);
    // Polls for up to 400 x 5 ms = 2 s, so the cancel need not be complete at the moment the
    // handle is gone.
    for (int i = 0; i < 400 && client.inFlight() > 0; ++i) std::this_thread::sleep_for(5ms);
    EXPECT_EQ(client.inFlight(), 0u) << "the dropped transfer was cancelled, not left to time out";
}

TEST_F(HttpClientTest, ARequestNoLongerInFlightHasItsAnswer) {
    // A script waits until nothing is in flight and then reads the answers: the count must not
    // drop before the outcome is there to be read.
    for (int i = 0; i < 40; ++i) {
        HttpRequest r = client.postForm(server.url() + "/api/login", {{"acc", std::to_string(i)}});
        // Yields instead of sleeping, to look at the request as soon as possible after the count
        // falls. Calling settle() here would wait for done() and hide the very gap the test looks
        // for; 40 rounds give it more chances to appear.
        for (int spin = 0; spin < 4000000 && client.inFlight() > 0; ++spin) std::this_thread::yield();
        ASSERT_EQ(client.inFlight(), 0u);
        ASSERT_TRUE(r.done()) << "request " << i;
        EXPECT_TRUE(r.response().ok) << r.response().error;
    }
}

TEST(HttpClient, AnUnreadableAuthorityFileIsLoggedAndTheSystemsStayTrusted) {
    platform::LogCapture log;
    // No request is made: building the client is enough to produce the message.
    HttpClient client{{"/nonexistent/ca.pem", 100ms, 100ms}};
    EXPECT_TRUE(log.contains("http: cannot read the authority file /nonexistent/ca.pem; only the system's authorities are trusted"));
}

// A network library that is not there: each client that asks for it loads it again, so every
// run of the test sees its own failure logged.
const platform::CurlLibrary& missingNetworkLibrary() {
    // Static because a reference to it is returned. A later call overwrites the same object, so
    // references from earlier calls see the new result.
    static platform::CurlLibrary missing;
    missing = platform::loadCurlLibrary("libtablefootball-no-network.so.4");
    return missing;
}

// A device without a network fails its requests at once, as a phone does; with one again,
// they go out.
TEST_F(HttpClientTest, WithoutANetworkEveryRequestFailsAtOnce) {
    bool online = false;
    // The callback captures online by reference, so setting the flag later changes the answer for
    // this same client.
    HttpClient device{{server.caFile().string(), 2000ms, 1500ms, [&online] { return online; }}};
    HttpRequest r = device.postForm(server.url() + "/api/login", {{"a", "b"}});
    // Checked without settle(): the failure has to be in place when postForm returns.
    ASSERT_TRUE(r.done());
    EXPECT_FALSE(r.response().ok);
    EXPECT_EQ(r.response().error, "the device has no network");
    EXPECT_TRUE(server.received().empty());
    online = true;
    HttpRequest again = device.postForm(server.url() + "/api/login", {{"a", "b"}});
    ASSERT_TRUE(settle(again));
    EXPECT_TRUE(again.response().ok) << again.response().error;
}

TEST(HttpClient, WithoutTheNetworkLibraryEveryRequestFailsAtOnceWithTheReason) {
    platform::LogCapture log;
    // The function itself is passed, not its result, which lets the client put off loading until a
    // request needs it.
    HttpClient client{{}, missingNetworkLibrary};
    EXPECT_TRUE(log.lines().empty()) << "nothing is loaded before the first request";
    // Two requests, so that the count of one log line below means something: both carry the
    // reason, but only one of them logs it.
    for (const char* url : {"https://localhost:8443/api/token", "https://localhost:8443/api/login"}) {
        HttpRequest r = client.postForm(url, {{"a", "b"}});
        ASSERT_TRUE(r.done()) << url;
        EXPECT_FALSE(r.response().ok) << url;
        EXPECT_EQ(r.response().status, 0) << url;
        EXPECT_TRUE(r.response().error.starts_with("the network library could not be loaded: ")) << r.response().error;
        EXPECT_NE(r.response().error.find("libtablefootball-no-network.so.4"), std::string::npos) << r.response().error;
    }
    EXPECT_EQ(client.inFlight(), 0u);
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) { return l.starts_with("http: the network library could not be loaded: "); }),
              1)
        << "the failure is logged once";
    // The library is still missing here, so getting the address error instead of the library error
    // proves which check comes first.
    HttpRequest plain = client.postForm("http://localhost:8443/x", {});
    EXPECT_EQ(plain.response().error, "only https addresses are requested") << "an address is checked before the library";
}

}  // namespace
