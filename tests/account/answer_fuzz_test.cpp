/*
 * Feeds the answer reading with thousands of good, damaged and random bodies, first by calling
 * readAnswer directly, then through the four request components of a loaded page. BodyMaker
 * supplies the bodies for both from a fixed seed, so a failing run can be repeated. The direct
 * test checks that a body is either understood as an object or refused with one of four fixed
 * reasons. The page test scripts a batch of answers, sends as many overlapping requests and
 * compares the running total of events with the number sent.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "account/login.h"
#include "account/logout.h"
#include "account/registration.h"
#include "account/service_request.h"
#include "account/token_check.h"
#include "account_world.h"

namespace {

using accounttest::AccountWorld;
using testsupport::ScriptedAnswer;

// Answer bodies: well-formed ones, then random bytes and mutations of the well-formed ones.
class BodyMaker {
public:
    explicit BodyMaker(unsigned seed) : rng_(seed) {}

    // Half of the bodies (picks 3 to 5) are a well-formed one with one to four mutations; the
    // other half is shared evenly by untouched ones, up to 63 random bytes, and deep nesting.
    std::string next() {
        static const std::vector<std::string> seeds = {
            R"({"code": 100, "token": "t", "acc": "a", "data": {"phone": "0912"}})",
            R"({"code": "101", "token": "t", "acc": "a"})",
            R"({"code": 411})",
            R"({"code": "421"})",
            R"({"code": 100, "data": null, "token": 5})",
            R"({"code": -2147483648, "data": [1, 2], "acc": {"x": 1}})",
            R"({"code": 1e3})",
            R"({"code": "\u0031\u0030\u0030"})",
        };
        switch (pick(6)) {
            case 0: return seeds[pick(seeds.size())];
            case 1: return randomBytes(pick(64));
            case 2: return deep();
            default: {
                std::string s = seeds[pick(seeds.size())];
                for (std::size_t n = 1 + pick(4); n > 0; --n) mutate(s);
                return s;
            }
        }
    }

private:
    std::mt19937 rng_;
    // Gives 0 to n - 1. n must be at least 1, since n - 1 would wrap round at 0.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
    std::string randomBytes(std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += static_cast<char>(pick(256));
        return s;
    }
    // Nests up to 3000 levels to try the parser's depth. No result is a JSON object: closed
    // brackets such as [[]] make an array, and the other mixtures are left open or closed with the
    // wrong sign.
    std::string deep() {
        std::size_t depth = 1 + pick(3000);
        std::string open = pick(2) ? "[" : "{\"code\":";
        std::string s;
        for (std::size_t i = 0; i < depth; ++i) s += open;
        return s + (pick(2) ? std::string(depth, ']') : "1");
    }
    void mutate(std::string& s) {
        static const std::vector<std::string> pieces = {"\"", "{", "}", "[", "]", ":", ",", "null", "-", "99999999999999999999",
                                                        "1.5", "\\u0000", "\xff\xfe", "\"code\"", "true", "\\", " "};
        // An empty text takes position 0 without a pick. Otherwise the position lies inside the
        // text, so insert, erase and substr cannot throw for their range.
        std::size_t at = s.empty() ? 0 : pick(s.size());
        switch (pick(5)) {
            case 0: if (!s.empty()) s[at] = static_cast<char>(pick(256)); break;
            case 1: s.insert(at, pieces[pick(pieces.size())]); break;
            case 2: s.erase(at, pick(8)); break;
            case 3: s = s.substr(0, at); break;
            default: s += s.substr(at); break;
        }
    }
};

TEST(AnswerFuzz, EveryBodyIsReadOrRefusedWithoutHarm) {
    const std::set<std::string> reasons = {"the answer is not JSON", "the answer is not a JSON object",
                                           "the answer has no code", "the answer's code is not a whole number"};
    BodyMaker bodies(20261223);
    int understood = 0;
    for (int i = 0; i < 5000; ++i) {
        platform::HttpResponse response{true, 200, bodies.next(), {}};
        platform::Result<ServiceAnswer> a = readAnswer(response);
        if (a) {
            ++understood;
            EXPECT_TRUE(a->body.is_object());
            // Nothing is expected of the texts: members such as a token of 5 or an acc that is an
            // object must only be read without a crash or an exception.
            memberText(a->body, "token");
            memberText(a->body, "acc");
        } else {
            EXPECT_TRUE(reasons.count(a.error())) << "the reason is one of the fixed ones, never the body: " << a.error();
        }
    }
    // Without this floor the test would also pass if readAnswer refused all 5000 bodies.
    EXPECT_GT(understood, 250) << "the mutations still reach the code handling";
}

struct AnswerFuzzWorld : ::testing::Test, AccountWorld {};

TEST_F(AnswerFuzzWorld, EveryRequestSendsExactlyOneEvent) {
    ASSERT_TRUE(load("AccountPage")) << lastError;
    frames(1);
    BodyMaker bodies(7);
    std::mt19937 statuses(11);
    struct Target {
        const char* object;
        const char* op;
        const char* path;
        testsupport::HttpsTestServer* server;
    };
    // The page opens once, before any login, and the components take their addresses then, so a
    // login answered with code 100 in batch 0 does not move the sign-out of batch 2 to another
    // server.
    const Target targets[] = {{"Login", "Enter", "/api/login", &other},
                              {"Token", "Entertoken", "/api/chkToken", &other},
                              {"Logout", "Entertoken", "/api/logout", &tw},
                              {"Register", "Information", "/index.php/api/regAcc", &tw}};
    constexpr int kBatches = 8, kPerBatch = 25;
    std::size_t sent = 0;
    for (int batch = 0; batch < kBatches; ++batch) {
        const Target& t = targets[batch % 4];
        std::vector<ScriptedAnswer> answers;
        for (int i = 0; i < kPerBatch; ++i) {
            int status = statuses() % 10 == 0 ? 500 : 200;
            answers.push_back({status, bodies.next()});
        }
        t.server->answerInTurn(t.path, answers);
        auto* c = scene().findPath(t.object)->components().front().get();
        for (int i = 0; i < kPerBatch; ++i) c->invoke(t.op);
        sent += kPerBatch;
        ASSERT_TRUE(awaitEvents(sent)) << "batch " << batch << ": " << machine().eventCount() << " of " << sent;
        // Two more frames give a surplus event the chance to show before the exact count is
        // compared.
        frames(2);
        ASSERT_EQ(machine().eventCount(), sent) << "batch " << batch << " sent more events than requests";
        EXPECT_EQ(c->runningSequences(), 0u);
    }
    EXPECT_EQ(http.inFlight(), 0u);
}

}  // namespace
