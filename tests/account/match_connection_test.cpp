// The game's transport through the match service, against a scripted HTTPS service: what it
// makes of the service's answers while a match runs.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "account/match_connection.h"
#include "support/https_server.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

int requestsTo(const testsupport::HttpsTestServer& server, const std::string& path) {
    int n = 0;
    for (const auto& r : server.received()) n += r.path == path;
    return n;
}

// The other side left while this side's send was on its way: the service refuses that send
// as the match has ended, but the other side's frames up to its leaving still come.
TEST(MatchConnection, ASendRefusedBecauseTheOtherSideLeftStillLetsItsLastFramesArrive) {
    testsupport::TempDir dir;
    testsupport::HttpsTestServer service(dir.path() / "certs");
    service.answer("/api/match/send", {200, R"({"code": 444})"});
    service.answerInTurn("/api/match/receive",
                         {{200, R"({"code": 100, "from": 0, "frames": [[], [["p", 960, 540, true]]], "hashes": [], "left": true})", 300ms},
                          {200, R"({"code": 100, "from": 2, "frames": [], "hashes": [], "left": true})", 200ms}});
    platform::HttpClient http({service.caFile().string(), 2000ms, 5000ms});
    MatchConnection connection(http, {service.url(), "dev-1", std::string(64, 'a'), "app"}, "ACDEFH", 0);

    platform::LockstepMessage own;
    own.frames = {{}, {}};
    connection.send(own);
    std::vector<platform::MatchArrival> arrived;
    for (int i = 0; i < 400 && arrived.empty(); ++i) {
        for (auto& a : connection.receive()) arrived.push_back(std::move(a));
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(requestsTo(service, "/api/match/send"), 1);
    EXPECT_EQ(connection.failure(), std::nullopt) << "the refused send stops nothing: " << connection.failure().value_or("");
    ASSERT_FALSE(arrived.empty()) << "the other side's last frames came";
    EXPECT_EQ(arrived[0].side, 1);
    EXPECT_TRUE(arrived[0].message.left);
    ASSERT_EQ(arrived[0].message.frames.size(), 2u);
    EXPECT_EQ(arrived[0].message.frames[1].size(), 1u) << "the press it left with";

    // nothing more of this side is sent: the service would refuse it
    platform::LockstepMessage more;
    more.from = 2;
    more.frames = {{}};
    connection.send(more);
    for (int i = 0; i < 20; ++i) {
        connection.receive();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_EQ(requestsTo(service, "/api/match/send"), 1);
    EXPECT_EQ(connection.failure(), std::nullopt);
}

// Any other refusal of a send, or a receive refused because the match ended, stops the match
// with the service's reason.
TEST(MatchConnection, OtherRefusalsStopTheMatchWithTheirReason) {
    struct Case {
        const char* sendAnswer;
        const char* receiveAnswer;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"code": 422})", R"({"code": 100, "from": 0, "frames": [], "hashes": [], "left": false})", "sending: sign in first"},
        {R"({"code": 440})", R"({"code": 100, "from": 0, "frames": [], "hashes": [], "left": false})",
         "sending: no match has that code"},
        {R"({"code": 100, "known": 1})", R"({"code": 444})", "receiving: that match has ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        testsupport::TempDir dir;
        testsupport::HttpsTestServer service(dir.path() / "certs");
        service.answer("/api/match/send", {200, c.sendAnswer});
        service.answer("/api/match/receive", {200, c.receiveAnswer, 50ms});
        platform::HttpClient http({service.caFile().string(), 2000ms, 5000ms});
        MatchConnection connection(http, {service.url(), "dev-1", std::string(64, 'a'), "app"}, "ACDEFH", 0);
        platform::LockstepMessage own;
        own.frames = {{}};
        connection.send(own);
        for (int i = 0; i < 400 && !connection.failure(); ++i) {
            connection.receive();
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_EQ(connection.failure().value_or("none"), c.reason);
    }
}

}  // namespace
