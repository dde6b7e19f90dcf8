// Online matches through the real HTTPS front on each database (SQLite, PostgreSQL): finding
// each other by code, relaying inputs both ways, coming back, and every refusal.
#include "service_fixture.h"

#include "answer_codes.h"
#include "match_service.h"
#include "postgres_connection.h"
#include "sql_match_storage.h"
#include "sqlite_connection.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace servicetest {
namespace {

namespace code = accountservice;
using nlohmann::json;

// Adds a match service and a front of its own to the account fixture, on the same database and
// clock. Tokens from ordinary logins work on the match routes because both use the same account
// service. Three signed-in devices stand ready for each test, enough for a host, a guest and a
// stranger.
class MatchTest : public ServiceTest {
protected:
    MatchTest()
        : matchStorage(accountservice::openMatchStorage(postgres ? postgres->address() : "", folder.database())),
          matches(service, *matchStorage, accountservice::MatchSettings{}, [this] { return now.load(); }),
          matchFront(matchRoutes(), folder.certificates(), [](const std::string&) {}) {
        // Port 0 lets the system pick free ports, so tests running side by side do not collide;
        // portTW() tells which one was given.
        matchFront.start("127.0.0.1", 0, 0);
        for (const char* name : {"amy", "ben", "cat"}) addAccount(name, "pw");
        // Each device's form holds its id, token and key in that order, and the refusal test
        // replaces the key by its index, 2. Accounts must exist before this loop, since it takes
        // the token from a real login.
        for (auto [name, device] : {std::pair{"amy", "amy-phone"}, {"ben", "ben-phone"}, {"cat", "cat-phone"}})
            devices[device] = {{"dudid", device}, {"token", login(name, "pw", device).body["token"]}, {"ls", appKey}};
    }

    // Called while the members are being built, after matches, which the added routes use. Account
    // routes come along so that the one front serves both kinds of request, and the log sink lets
    // a test find a failed match request in logLines().
    accountservice::Router matchRoutes() {
        accountservice::Router router = accountRoutes();
        accountservice::addMatchRoutes(router, matches, logSink());
        return router;
    }

    // Sends the device's identity followed by the fields of this request. The stored form is
    // copied, so requests made at the same time from several threads do not mix their fields. An
    // unknown device name throws at the lookup.
    Reply call(const std::string& path, const std::string& device, Form extra, int port = 0) {
        Form form = devices.at(device);
        form.insert(form.end(), extra.begin(), extra.end());
        return callForm(path, form, port);
    }
    // Port 0 means this fixture's front; another port reaches a second copy of the service. Tests
    // with a hand-made identity come here directly, past the stored forms.
    Reply callForm(const std::string& path, const Form& form, int port = 0) {
        return postTo(port ? port : matchFront.portTW(), "/api/match/" + path, form);
    }
    // A connection of the test's own to the service's database, as an operator would open one.
    std::unique_ptr<accountservice::SqlConnection> database() const {
        if (postgres) return std::make_unique<accountservice::PostgresConnection>(postgres->address());
        return std::make_unique<accountservice::SqliteConnection>(folder.database());
    }
    // Amy's phone is always the host. The check is an EXPECT because a gtest ASSERT cannot be used
    // in a function that returns a value; on failure the code comes back empty.
    std::string created() {
        Reply r = call("create", "amy-phone", {{"setup", R"({"PlayerFlag":3,"GameTime":1})"}});
        EXPECT_EQ(r.code(), code::Ok);
        return r.body.value("match", "");
    }
    // Builds the data field of a send. The number in from is that of the first frame, each entry
    // of frames is the list of inputs for one frame (empty when nothing happened), and hashes
    // holds pairs of frame number and hash.
    static std::string message(std::uint32_t from, json frames, json hashes = json::array(), bool left = false) {
        return json{{"from", from}, {"frames", frames}, {"hashes", hashes}, {"left", left}}.dump();
    }

    // The order of these members matters: the match service uses the storage and the front's
    // routes use the match service, so each is built after what it needs. Destruction runs the
    // other way, and the front goes before the service behind it.
    std::unique_ptr<accountservice::MatchStorage> matchStorage;
    accountservice::MatchService matches;
    accountservice::HttpsFront matchFront;
    std::map<std::string, Form> devices;
};

TEST_P(MatchTest, TwoDevicesFindEachOtherByCodeAndTheirInputsCrossBothWays) {
    const std::string match = created();
    ASSERT_EQ(match.size(), accountservice::matchCodeLength);
    for (char c : match) EXPECT_NE(accountservice::matchCodeLetters.find(c), std::string_view::npos) << match;
    EXPECT_FALSE(call("status", "amy-phone", {{"match", match}}).body["joined"]);

    // Small letters and a space after the third one imitate a code typed by hand; the service must
    // bring it back to its normal form before looking it up.
    std::string typed = match;
    for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Reply joined = call("join", "ben-phone", {{"match", typed.substr(0, 3) + " " + typed.substr(3)}, {"setup", R"({"Player2Flag":7})"}});
    ASSERT_EQ(joined.code(), code::Ok) << "a code typed in small letters with a space still joins";
    // The guest is side 1 and the host side 0, the same numbers that a receive names in its of
    // field.
    EXPECT_EQ(joined.body["side"], 1);
    EXPECT_EQ(joined.body["host"]["PlayerFlag"], 3);
    Reply status = call("status", "amy-phone", {{"match", match}});
    EXPECT_TRUE(status.body["joined"]);
    EXPECT_EQ(status.body["guest"]["Player2Flag"], 7);
    EXPECT_EQ(status.body["seed"], joined.body["seed"]) << "one seed for both";

    // Four frames, numbered 0 to 3, with frames 0 and 2 empty. Empty frames are sent too, since a
    // frame's number follows from its place in the list.
    const json frames = json::parse(R"([[], [["k","P",true]], [], [["p",1.5,2,true]]])");
    ASSERT_EQ(call("send", "amy-phone", {{"match", match}, {"data", message(0, frames, json::parse(R"([[59,"00000000000000ff"]])"))}}).code(),
              code::Ok);
    // Asking from frame 1 leaves out frame 0 and returns the other three. The hash for frame 59
    // comes along although the inputs have not got that far.
    Reply got = call("receive", "ben-phone", {{"match", match}, {"of", "0"}, {"from", "1"}});
    ASSERT_EQ(got.code(), code::Ok);
    EXPECT_EQ(got.body["from"], 1);
    EXPECT_EQ(got.body["frames"], json::parse(R"([[["k","P",true]], [], [["p",1.5,2,true]]])"));
    EXPECT_EQ(got.body["hashes"], json::parse(R"([[59,"00000000000000ff"]])"));
    EXPECT_FALSE(got.body["left"]);

    // an overlapping resend keeps what was kept; the guest's own side comes back after a restart
    ASSERT_EQ(call("send", "amy-phone", {{"match", match}, {"data", message(2, json::parse("[[], [], []]"))}}).body["known"], 5);
    ASSERT_EQ(call("send", "ben-phone", {{"match", match}, {"data", message(0, json::parse(R"([[["k","R",false]]])"))}}).code(), code::Ok);
    Reply again = call("join", "ben-phone", {{"match", match}, {"setup", "{}"}});
    ASSERT_EQ(again.code(), code::Ok) << "the guest's device comes back to its match";
    // One count of kept frames for each side. The host had 4, and its resend of frames 2 to 4
    // added only frame 4, which makes 5; the guest has sent one.
    EXPECT_EQ(again.body["known"], json::parse("[5, 1]"));
    EXPECT_EQ(again.body["guest"]["Player2Flag"], 7) << "its first set-up stays";
    // A side may read its own inputs as well as the other's, which is how a restarted device gets
    // back what it had sent.
    EXPECT_EQ(call("receive", "ben-phone", {{"match", match}, {"of", "1"}, {"from", "0"}}).body["frames"],
              json::parse(R"([[["k","R",false]]])"));
    EXPECT_EQ(call("receive", "ben-phone", {{"match", match}, {"of", "0"}, {"from", "0"}}).body["frames"].size(), 5u);

    // Leaving is a message too. It starts at frame 1, the next one due from the guest, so it
    // leaves no gap although it carries no frames.
    ASSERT_EQ(call("send", "ben-phone", {{"match", match}, {"data", message(1, json::array(), json::array(), true)}}).code(), code::Ok);
    Reply bye = call("receive", "amy-phone", {{"match", match}, {"of", "1"}, {"from", "1"}, {"wait", "1000"}});
    EXPECT_TRUE(bye.body["left"]) << "the host learns the guest left";
    // After one side has left, a send from the other is refused even when it has no frames, but
    // receiving still works.
    EXPECT_EQ(call("send", "amy-phone", {{"match", match}, {"data", message(5, json::array())}}).code(), code::MatchEnded);
    EXPECT_EQ(call("receive", "amy-phone", {{"match", match}, {"of", "1"}, {"from", "0"}}).body["frames"],
              json::parse(R"([[["k","R",false]]])"))
        << "what the guest sent before it left is still the host's to read";
    // Asks the service anew at each use, so the checks below see the store after each end.
    auto guestInput = [&] { return call("receive", "amy-phone", {{"match", match}, {"of", "1"}, {"from", "0"}}).body["frames"]; };
    ASSERT_EQ(call("end", "ben-phone", {{"match", match}}).code(), code::Ok);
    EXPECT_EQ(guestInput(), json::parse(R"([[["k","R",false]]])")) << "kept until the host saw the end too";
    ASSERT_EQ(call("end", "amy-phone", {{"match", match}}).code(), code::Ok);
    // The answer is one empty frame, not an empty list: the count of frames stays and only their
    // contents are gone.
    EXPECT_EQ(guestInput(), json::parse("[[]]")) << "once both saw the end, the inputs are gone";
}

TEST_P(MatchTest, AWaitingReceiveAnswersAsSoonAsTheOtherSideSends) {
    const std::string match = created();
    ASSERT_EQ(call("join", "ben-phone", {{"match", match}, {"setup", "{}"}}).code(), code::Ok);
    Reply got;
    // The thread writes got, and the test reads it only after the join.
    std::thread waiting([&] { got = call("receive", "ben-phone", {{"match", match}, {"of", "0"}, {"from", "0"}, {"wait", "1000"}}); });
    // Gives the receive time to arrive and start waiting. If it comes later than the send, it
    // finds the frame already kept and the answer is the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(call("send", "amy-phone", {{"match", match}, {"data", message(0, json::parse(R"([[["k","A",true]]])"))}}).code(), code::Ok);
    waiting.join();
    ASSERT_EQ(got.code(), code::Ok);
    EXPECT_EQ(got.body["frames"], json::parse(R"([[["k","A",true]]])")) << "the wait ended with the input, not empty";
}

TEST_P(MatchTest, RequestsOutsideTheRulesAreRefusedWithTheirCodes) {
    const std::string match = created();
    ASSERT_EQ(call("join", "ben-phone", {{"match", match}, {"setup", "{}"}}).code(), code::Ok);
    Form noToken = {{"dudid", "amy-phone"}, {"ls", appKey}, {"setup", "{}"}};
    Form wrongToken = {{"dudid", "amy-phone"}, {"token", std::string(64, 'a')}, {"ls", appKey}, {"setup", "{}"}};
    Form wrongKey = devices.at("amy-phone");
    // Index 2 is the key in a device's form; the id and token stay right, so only the key can
    // cause the refusal.
    wrongKey[2].second = "not the key";
    wrongKey.emplace_back("setup", "{}");
    struct Row {
        const char* what;
        Reply reply;
        int code;
    };
    // The requests run while the array is being filled, from top to bottom, and the codes are
    // compared afterwards. None of the rows gets a frame kept, so Amy's count is still 0 when she
    // sends frame 9, and frames 0 to 8 would be missing. A code that could never be issued answers
    // like one that is merely unknown.
    const Row rows[] = {
        {"no session", callForm("create", noToken), code::NoSession},
        {"a wrong token", callForm("create", wrongToken), code::NoSession},
        {"a wrong application key", callForm("create", wrongKey), code::WrongApplicationKey},
        {"a code no match has", call("join", "cat-phone", {{"match", "ACDEFH"}, {"setup", "{}"}}), code::NoSuchMatch},
        {"a code with look-alike letters", call("join", "cat-phone", {{"match", "0O1IL5"}, {"setup", "{}"}}), code::NoSuchMatch},
        {"a third device", call("join", "cat-phone", {{"match", match}, {"setup", "{}"}}), code::MatchFull},
        {"a stranger's receive", call("receive", "cat-phone", {{"match", match}, {"of", "0"}, {"from", "0"}}), code::NotInMatch},
        {"a set-up that is not an object", call("create", "amy-phone", {{"setup", "[1]"}}), code::BadRequest},
        {"input that is not a message", call("send", "amy-phone", {{"match", match}, {"data", "[]"}}), code::BadRequest},
        {"input past a gap", call("send", "amy-phone", {{"match", match}, {"data", message(9, json::parse("[[]]"))}}), code::InputGap},
        {"a side that does not exist", call("receive", "amy-phone", {{"match", match}, {"of", "2"}, {"from", "0"}}), code::BadRequest},
    };
    for (const Row& row : rows) EXPECT_EQ(row.reply.code(), row.code) << row.what;

    // a login on another device ends this one's matches too, as an account no longer active does
    const Reply tablet = login("amy", "pw", "amy-tablet");
    ASSERT_EQ(tablet.code(), code::Ok);
    // The phone's session was replaced, not ended, so it hears SignedInElsewhere and not
    // NoSession.
    EXPECT_EQ(call("status", "amy-phone", {{"match", match}}).code(), code::SignedInElsewhere);
    // Ben's status changes in the store after he signed in; the refusal shows that match requests
    // look at the account again and do not rely on the login alone.
    ASSERT_TRUE(storage.setStatus("ben", accountservice::AccountStatus::Expired));
    EXPECT_EQ(call("receive", "ben-phone", {{"match", match}, {"of", "0"}, {"from", "0"}}).code(), code::Expired);
    // a device that signed out is refused at once, whatever match it names
    const std::string token = tablet.body["token"];
    ASSERT_EQ(post("/api/logout", {{"acc", "amy"}, {"token", token}}).code(), code::Ok);
    // A real code, an unknown one and a malformed one all give NoSession, so the session is
    // checked before the code can make a difference.
    for (const std::string& named : {match, std::string("ACDEFH"), std::string("0O1IL5")})
        EXPECT_EQ(callForm("join", {{"dudid", "amy-tablet"}, {"token", token}, {"ls", appKey}, {"match", named}, {"setup", "{}"}}).code(),
                  code::NoSession)
            << named;
}

// Many sends at once, on several matches and twice over for one side (a device resending while
// its first send is still on its way), are kept once each, in order, with no gap.
TEST_P(MatchTest, SendsArrivingTogetherAreEachKeptOnceInOrder) {
    // a ring: each device hosts one match and is the guest of another
    const std::array<const char*, 3> hosts{"amy-phone", "ben-phone", "cat-phone"};
    std::array<std::string, 3> codes;
    for (std::size_t m = 0; m < 3; ++m) {
        codes[m] = call("create", hosts[m], {{"setup", "{}"}}).body.value("match", "");
        // Match 0 is Amy's with Ben as guest, match 1 Ben's with Cat, and match 2 Cat's with Amy,
        // so each device sends in two matches at once.
        ASSERT_EQ(call("join", hosts[(m + 1) % 3], {{"match", codes[m]}, {"setup", "{}"}}).code(), code::Ok);
    }
    constexpr std::uint32_t messages = 20, framesEach = 3;
    // A frame's content follows from match, side and number alone, so a twin sends exactly the
    // same and the expected list can be rebuilt later. Every third frame has an input: match 2,
    // side 1 uses key "21", with true at frame 0, false at 3 and true at 6. Inputs that strayed to
    // another match or side would show.
    auto frameOf = [](std::size_t m, int side, std::uint32_t f) {
        return f % framesEach ? json::array() : json::array({json::array({"k", std::to_string(m * 10 + side), f % 2 == 0})});
    };
    std::atomic<int> refused{0};
    // Seven threads in all: one for each of the two sides of three matches, and a twin for the
    // host of match 0.
    std::vector<std::thread> senders;
    for (std::size_t m = 0; m < 3; ++m)
        for (int side = 0; side < 2; ++side)
            for (int twin = 0; twin < (side == 0 && m == 0 ? 2 : 1); ++twin)
                senders.emplace_back([&, m, side] {
                    const char* device = side == 0 ? hosts[m] : hosts[(m + 1) % 3];
                    for (std::uint32_t i = 0; i < messages; ++i) {
                        json frames = json::array();
                        for (std::uint32_t f = i * framesEach; f < (i + 1) * framesEach; ++f) frames.push_back(frameOf(m, side, f));
                        // One hash per message, for its first frame. Adding 10 keeps the number at
                        // two digits, 10 to 29, so each hash has 16 characters.
                        const json hashes = json::array({json::array({i * framesEach, "00000000000000" + std::to_string(10 + i)})});
                        Reply r = call("send", device, {{"match", codes[m]}, {"data", message(i * framesEach, frames, hashes)}});
                        // The count may be higher than this thread's own progress, because the
                        // twin can be ahead; only a lower one means that frames were lost.
                        if (r.code() != code::Ok || r.body.value("known", 0u) < (i + 1) * framesEach) ++refused;
                    }
                });
    for (auto& t : senders) t.join();
    EXPECT_EQ(refused, 0);
    for (std::size_t m = 0; m < 3; ++m)
        for (int side = 0; side < 2; ++side) {
            Reply got = call("receive", hosts[m], {{"match", codes[m]}, {"of", std::to_string(side)}, {"from", "0"}});
            ASSERT_EQ(got.code(), code::Ok);
            json expected = json::array();
            for (std::uint32_t f = 0; f < messages * framesEach; ++f) expected.push_back(frameOf(m, side, f));
            EXPECT_EQ(got.body["frames"], expected) << "match " << m << " side " << side;
            // Twenty hashes are expected for the twinned side as well, so those sent twice must be
            // kept once.
            ASSERT_EQ(got.body["hashes"].size(), messages) << "match " << m << " side " << side;
            for (std::uint32_t i = 0; i < messages; ++i) EXPECT_EQ(got.body["hashes"][i][0], i * framesEach);
        }
}

// A second copy of the service on the same database: a receive waiting there hears of what
// was sent through this one, for every match it waits on, from its looks at the store.
TEST_P(MatchTest, AReceiveWaitingOnAnotherCopyGetsWhatThisCopyKept) {
    auto otherStorage = accountservice::openMatchStorage(postgres ? postgres->address() : "", folder.database());
    // This service has its own storage object and shares no match state in memory with the
    // fixture's, but uses the same account service, so Ben's token holds on both.
    accountservice::MatchService otherMatches(service, *otherStorage, accountservice::MatchSettings{}, [this] { return now.load(); });
    accountservice::Router router;
    accountservice::addMatchRoutes(router, otherMatches, [](const std::string&) {});
    accountservice::HttpsFront otherFront(std::move(router), folder.certificates(), [](const std::string&) {});
    otherFront.start("127.0.0.1", 0, 0);

    std::array<std::string, 3> codes;
    for (std::string& match : codes) {
        match = created();
        ASSERT_EQ(call("join", "ben-phone", {{"match", match}, {"setup", "{}"}}).code(), code::Ok);
    }
    std::array<Reply, 3> got;
    std::vector<std::thread> waiting;
    for (std::size_t m = 0; m < codes.size(); ++m)
        waiting.emplace_back([&, m] {
            // Each thread fills its own slot of got, and the slots are read after the joins. All
            // three receives come from the same device.
            got[m] = call("receive", "ben-phone", {{"match", codes[m]}, {"of", "0"}, {"from", "0"}, {"wait", "1000"}},
                          otherFront.portTW());
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // These go through the fixture's front, not the one being waited on. The key is the match's
    // index, so an answer given to the wrong waiter would show.
    for (std::size_t m = 0; m < codes.size(); ++m)
        ASSERT_EQ(call("send", "amy-phone", {{"match", codes[m]}, {"data", message(0, json::array({json::array({json::array({"k", std::to_string(m), true})})}))}}).code(),
                  code::Ok);
    for (auto& t : waiting) t.join();
    for (std::size_t m = 0; m < codes.size(); ++m) {
        ASSERT_EQ(got[m].code(), code::Ok) << "match " << m;
        EXPECT_EQ(got[m].body["frames"], json::array({json::array({json::array({"k", std::to_string(m), true})})}))
            << "match " << m << ": the wait ended with the input, not empty";
    }
}

// A send the database cannot keep fails as a whole, logged, and keeps nothing of itself.
TEST_P(MatchTest, ASendTheDatabaseCannotKeepFailsAndKeepsNothing) {
    const std::string match = created();
    ASSERT_EQ(call("join", "ben-phone", {{"match", match}, {"setup", "{}"}}).code(), code::Ok);
    // Without this table the hash in the message cannot be stored. The message also carries a
    // frame, which must not stay behind when the hash fails.
    database()->script("DROP TABLE match_hashes");
    Reply failed = call("send", "amy-phone",
                        {{"match", match}, {"data", message(0, json::parse(R"([[["k","A",true]]])"), json::parse(R"([[0,"00000000000000ff"]])"))}});
    // This is the HTTP status; refusals under the rules answer with a code in the body instead.
    EXPECT_EQ(failed.status, 500);
    const auto lines = logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("/api/match/send") != std::string::npos && l.find("500") != std::string::npos;
    })) << "the failure is logged";
    Reply none = call("receive", "ben-phone", {{"match", match}, {"of", "0"}, {"from", "0"}});
    ASSERT_EQ(none.code(), code::Ok);
    EXPECT_EQ(none.body["frames"], json::array()) << "the frames went with the failed transaction";
}

TEST_P(MatchTest, ACodeNoOneJoinsExpiresAfterTenMinutes) {
    const std::string match = created();
    now += 9 * 60;
    EXPECT_FALSE(call("status", "amy-phone", {{"match", match}}).body["expired"]);
    // 540 s and then 61 more make 601, just past the ten minutes.
    now += 61;
    EXPECT_TRUE(call("status", "amy-phone", {{"match", match}}).body["expired"]);
    EXPECT_EQ(call("join", "ben-phone", {{"match", match}, {"setup", "{}"}}).code(), code::MatchExpired);
    created();  // making another sweeps the expired one away
    // The same join answered MatchExpired a moment ago; now that the match is swept away, its code
    // is as unknown as one never issued.
    EXPECT_EQ(call("join", "ben-phone", {{"match", match}, {"setup", "{}"}}).code(), code::NoSuchMatch);
}

TEST(MatchCodes, NewCodesUseOnlyTheLettersThatCannotBeMistaken) {
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string c = accountservice::newMatchCode();
        // A new code must already be in normal form, or the code shown to the host would differ
        // from the one looked up at a join.
        EXPECT_EQ(accountservice::normalMatchCode(c), c);
        seen.insert(c);
    }
    // Chance may repeat a code, so up to four repeats in 200 are allowed.
    EXPECT_GT(seen.size(), 195u) << "codes are drawn at random";
    EXPECT_EQ(accountservice::normalMatchCode("acd efh"), "ACDEFH");
    // An empty result means that the text is no code: empty, five letters, seven letters, or six
    // characters with one outside the allowed set.
    for (const char* bad : {"", "ACDEF", "ACDEFHJ", "ACDEF0", "ACDEFB", "ACDEF!"})
        EXPECT_EQ(accountservice::normalMatchCode(bad), "") << bad;
}

// The matches are kept in the SQLite file.
INSTANTIATE_TEST_SUITE_P(Databases, MatchTest, ::testing::Values(Database::Sqlite, Database::Postgres), databaseName);

}  // namespace
}  // namespace servicetest
