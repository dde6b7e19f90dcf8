/*
 * Plays the login, token check, sign-out and registration requests of the account page against
 * scripted HTTPS servers for the two regions. A test sets the stored values, the globals and the
 * addresses, calls open, scripts an answer and starts a request with run, which waits for the one
 * event the request sends to the page's flow machine. It then compares that event, the LogString
 * message, the stored sign-in state and the globals. The order matters: addresses and the session
 * for the sign-out are taken when the page opens, so changes after open do not reach them. The
 * servers' received lists show what was really sent.
 */
#include <gtest/gtest.h>

#include <set>

#include "account/login.h"
#include "account/logout.h"
#include "account/registration.h"
#include "account/token_check.h"
#include "account_world.h"
#include "support/closed_port.h"
#include "store/keys.h"
#include "store/language_switch.h"

namespace {

using accounttest::AccountWorld;
using platform::FlowMachine;
using testsupport::ScriptedAnswer;
using Fields = std::vector<std::pair<std::string, std::string>>;
namespace keys = Drovane::keys;

// The stored SaveAccount tells these tests how the device stands: 1 after a successful login or
// token check, 2 after a sign-out or a refused token check, and 0 when nothing is stored, as
// readInt gives 0 for a missing key.
struct ProtocolTest : ::testing::Test, AccountWorld {
    std::size_t events() { return machine().eventCount(); }
    std::string logString() { return machine().variableText("LogString"); }
    // Globals are shared by the flow machines and outlast a page, unlike the variables of
    // machine(), which start afresh with each open.
    std::string global(const char* name) { return FlowMachine::globals().text(name); }
    // Loads the page and lets it come to rest before the first request.
    void open() {
        ASSERT_TRUE(load("AccountPage")) << lastError;
        frames(1);
    }
    // Starts one request by its operation and waits for its one event.
    std::string run(const char* object, const char* op) {
        // Counting from here lets a test run several requests on one page, each judged by its own
        // event.
        const std::size_t before = events();
        scene().findPath(object)->components().front()->invoke(op);
        EXPECT_TRUE(awaitEvents(before + 1)) << object << "." << op << " sent no event";
        // A request that wrongly sent a second event would do so in these frames, before the exact
        // count is checked.
        frames(3);
        EXPECT_EQ(events(), before + 1) << object << "." << op << " sent more than one event";
        return machine().lastEvent();
    }
    // Fills in the form only; the request starts with Enter. The default secret is the MD5 of the
    // letter a, a fixed text that the log check can search for.
    void login(const std::string& account = "amy", const std::string& time = "1700000000",
               const std::string& secret = "0c9669ec677a29edba9daea8a68227df") {
        auto& l = component<json>("Login");
        l.ownaccount = account;
        l.owntime = time;
        l.md5 = secret;
    }
};

TEST_F(ProtocolTest, LoginAnswers) {
    struct Row {
        std::string body;
        std::string event;
        std::string message;  // "LogString" afterwards
        int saveAccount;
    };
    const std::string keep = "(kept)";
    // Only code 100 signs in, as a number or as text. A code without a message of its own, such as
    // -1, gets the same message as 417, and the token that comes with it is ignored.
    const Row rows[] = {
        {R"({"code": 100, "token": "t-1", "data": {"phone": "0912"}})", "Correct", keep, 1},
        {R"({"code": "100", "token": "t-1", "data": {"phone": "0912"}})", "Correct", keep, 1},
        {R"({"code": 411})", "Error", "帳號錯誤，請重新輸入", 0},
        {R"({"code": "412"})", "Error", "密碼錯誤，請重新輸入", 0},
        {R"({"code": 413})", "Error", "此帳號尚未啟用", 0},
        {R"({"code": 414})", "Error", "此帳號已到期", 0},
        {R"({"code": 415})", "Error", "此帳號狀態未啟用", 0},
        {R"({"code": 416})", "Error", "此課程未啟用", 0},
        {R"({"code": 417})", "Error", "帳密錯誤，請重新輸入", 0},
        {R"({"code": -1, "token": "x"})", "Error", "帳密錯誤，請重新輸入", 0},
    };
    for (const Row& row : rows) {
        // Each row starts without a stored state and with a known token, so a refused login can be
        // seen to have written neither.
        store.remove(keys::SaveAccount);
        FlowMachine::globals().set("token", std::string("before"));
        open();
        // Set after open, since the variable belongs to the machine of the page just loaded.
        machine().setVariable("LogString", keep);
        // Both regions get the answer, so this test does not depend on which one the page picks.
        tw.answer("/api/login", {200, row.body});
        other.answer("/api/login", {200, row.body});
        login();
        EXPECT_EQ(run("Login", "Enter"), row.event) << row.body;
        EXPECT_EQ(logString(), row.message) << row.body;
        EXPECT_EQ(store.readInt(keys::SaveAccount), row.saveAccount) << row.body;
        const bool signedIn = row.event == "Correct";
        EXPECT_EQ(global("token"), signedIn ? "t-1" : "before") << row.body;
        EXPECT_EQ(component<json>("Login").owntoken, signedIn ? "t-1" : "") << row.body;
        EXPECT_EQ(component<json>("Login").phone(), signedIn ? "0912" : "") << row.body;
        EXPECT_EQ(global("account"), "") << "a login never writes the account";
    }
}

TEST_F(ProtocolTest, TheServiceMessagesSpeakTheDisplayLanguage) {
    struct Row {
        const char* path;
        const char* object;
        const char* op;
        const char* body;
        const char* english;
    };
    const Row rows[] = {
        {"/api/login", "Login", "Enter", R"({"code": 412})", "Wrong password, please try again"},
        {"/api/login", "Login", "Enter", R"({"code": 417})", "Wrong account or password, please try again"},
        {"/api/chkToken", "Token", "Entertoken", R"({"code": 421})", "Someone else has signed in to this account"},
    };
    Drovane::languageState().isChinese = false;
    for (const Row& row : rows) {
        open();
        other.answer(row.path, {200, row.body});
        login();
        run(row.object, row.op);
        EXPECT_EQ(logString(), row.english) << row.body;
    }
    // The language is not part of the fixture, so it is set back for the tests that compare the
    // Chinese messages.
    Drovane::languageState().isChinese = true;
}

TEST_F(ProtocolTest, ALoginWithoutDataLeavesThePhoneEmpty) {
    open();
    // The phone may be missing from a good answer; the token may not, as a later test shows.
    other.answer("/api/login", {200, R"({"code": 100, "token": "t-2"})"});
    login();
    EXPECT_EQ(run("Login", "Enter"), "Correct");
    EXPECT_EQ(component<json>("Login").phone(), "");
    EXPECT_EQ(global("token"), "t-2");
}

TEST_F(ProtocolTest, FailedRequestsAndAnswersThatAreNotUnderstood) {
    // This server makes its certificates in a folder of its own, so its CA is not the one the
    // client trusts. The fixture's two servers share a folder and with it their CA.
    testsupport::TempDir otherCa;
    testsupport::HttpsTestServer untrusted(otherCa.path());
    struct Row {
        std::string name;
        std::string base;  // the other region's address for this row
        ScriptedAnswer answer;
        std::string logged;
    };
    const std::string service = other.url();
    // The code must be a whole number within 32 bits. 4294967396 is 2 to the power of 32 plus 100:
    // cut down to 32 bits it would read as 100 and sign the user in. The text 1OO holds two
    // letters O, and the HTTP 500 row shows that the status is judged before the body.
    const Row rows[] = {
        {"HTTP 500 with a good body", service, {500, R"({"code": 100, "token": "t"})"}, "HTTP 500"},
        {"connection refused", "https://127.0.0.1:" + std::to_string(testsupport::closedPort()), {}, "Couldn't connect"},
        {"no answer", service, {.hang = true}, "timed out"},
        {"untrusted certificate", untrusted.url(), {200, R"({"code": 100, "token": "t"})"}, "SSL certificate problem"},
        {"not JSON", service, {200, "<html>token=secret-t</html>"}, "the answer is not JSON"},
        {"not an object", service, {200, R"([{"code": 100}])"}, "the answer is not a JSON object"},
        {"no code", service, {200, R"({"token": "secret-t"})"}, "the answer has no code"},
        {"code not a number", service, {200, R"({"code": "1OO", "token": "secret-t"})"}, "the answer's code is not a whole number"},
        {"code a fraction", service, {200, R"({"code": 100.5})"}, "the answer's code is not a whole number"},
        {"code beyond 32 bits", service, {200, R"({"code": 4294967396})"}, "the answer's code is not a whole number"},
        {"code null", service, {200, R"({"code": null})"}, "the answer's code is not a whole number"},
    };
    for (const Row& row : rows) {
        // Changed before open, because the login takes its address when the page opens.
        accountSettings.baseUrlOther = row.base;
        // A state that a login would overwrite with 1, so that any write by the failed request
        // shows.
        store.writeInt(keys::SaveAccount, 2);
        open();
        machine().setVariable("LogString", std::string("kept"));
        other.answer("/api/login", row.answer);
        untrusted.answer("/api/login", row.answer);
        login("amy");
        EXPECT_EQ(run("Login", "Enter"), "Network") << row.name;
        EXPECT_EQ(logString(), "kept") << row.name;
        EXPECT_EQ(store.readInt(keys::SaveAccount), 2) << row.name;
        EXPECT_EQ(component<json>("Login").ownaccount, "amy") << "the input stays for another try";
        bool found = false;
        for (auto& line : log.lines()) {
            found = found || (line.starts_with("account: login failed: ") && line.find(row.logged) != std::string::npos);
            EXPECT_EQ(line.find("secret-t"), std::string::npos) << "the body is never logged: " << line;
        }
        EXPECT_TRUE(found) << row.name;
        // Emptied for the next row, which could otherwise find its text in a line from this one.
        log.clear();
    }
    // The client gives up while the connection is being set up, so no form with an account or
    // digest reaches a server it does not trust.
    EXPECT_TRUE(untrusted.received().empty());
}

TEST_F(ProtocolTest, TheFormsCarryTheirFieldsInOrderIntact) {
    // Holds the characters that have a meaning in a form body (& = + %), a space, and text outside
    // ASCII; one left unescaped would split or change a field.
    const std::string tricky = "a&b=c+d%e f 王小明";
    // With the flag set before open, all four requests go to the tw server, whose list then holds
    // them in the order they were sent.
    FlowMachine::globals().set("Language_TW", true);
    FlowMachine::globals().set("account", tricky + "-acc");
    FlowMachine::globals().set("token", tricky + "-tok");
    open();
    login(tricky, "1700000000", "0c9669ec677a29edba9daea8a68227df");
    run("Login", "Enter");
    run("Token", "Entertoken");
    run("Logout", "Entertoken");
    auto& r = component<json_acc>("Register");
    r.ownschool = "國立 & 學校";
    r.ownaccount = tricky;
    r.ownuname = "Lee=Li";
    r.ownbdate = "2001/02/03";
    r.ownphone = "+886 912";
    // Must arrive as these three characters. Sent without escaping the percent sign, it would be
    // decoded to a zero byte.
    r.owntoken = "%00";
    run("Register", "Information");

    auto got = tw.received();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].path, "/api/login");
    // The fields are compared as a list of pairs, so their order counts as well as their values.
    EXPECT_EQ(got[0].fields, (Fields{{"acc", tricky},
                                     {"time", "1700000000"},
                                     {"secret", "0c9669ec677a29edba9daea8a68227df"},
                                     {"dudid", "dev-1234"},
                                     {"ls", accounttest::kAppKey}}));
    EXPECT_EQ(got[1].path, "/api/chkToken");
    EXPECT_EQ(got[1].fields, (Fields{{"dudid", "dev-1234"}, {"ls", accounttest::kAppKey}}));
    EXPECT_EQ(got[2].path, "/api/logout");
    EXPECT_EQ(got[2].fields, (Fields{{"acc", tricky + "-acc"}, {"token", tricky + "-tok"}}));
    EXPECT_EQ(got[3].path, "/index.php/api/regAcc");
    EXPECT_EQ(got[3].fields, (Fields{{"school", "國立 & 學校"},
                                     {"acc", tricky},
                                     {"uname", "Lee=Li"},
                                     {"bdate", "2001/02/03"},
                                     {"phone", "+886 912"},
                                     {"token", "%00"}}));
    for (auto& g : got) {
        EXPECT_EQ(g.contentType, "application/x-www-form-urlencoded");
        EXPECT_EQ(g.contentLength, std::to_string(g.body.size()));
        EXPECT_FALSE(g.chunked);
    }
    // The login's secret and the sign-out's token were both sent above, so a log line that quoted
    // a form would be caught here.
    for (auto& line : log.lines()) {
        EXPECT_EQ(line.find("0cc175b9"), std::string::npos) << "a digest is never logged: " << line;
        EXPECT_EQ(line.find("-tok"), std::string::npos) << "a token is never logged: " << line;
    }
}

TEST_F(ProtocolTest, TheRegionFlagPicksTheEndpointWhenThePageOpens) {
    for (bool taiwan : {true, false}) {
        store.remove(keys::AccountRegion);  // before any login the flag decides
        FlowMachine::globals().set("Language_TW", taiwan);
        open();
        FlowMachine::globals().set("Language_TW", !taiwan);  // too late to move the page
        const std::string chosen = taiwan ? tw.url() : other.url();
        EXPECT_EQ(component<json>("Login").endpoint(), chosen + "/api/login");
        EXPECT_EQ(component<json_token>("Token").endpoint(), chosen + "/api/chkToken");
        // With no region stored, the sign-out goes to the tw server whatever the flag says, and so
        // does the registration.
        EXPECT_EQ(component<json_logOut>("Logout").endpoint(), tw.url() + "/api/logout");
        EXPECT_EQ(component<json_acc>("Register").endpoint(), tw.url() + "/index.php/api/regAcc");
        // The lists keep growing over both rounds, so only the difference belongs to this one: two
        // requests, the login and the token check.
        const std::size_t twBefore = tw.received().size(), otherBefore = other.received().size();
        login();
        run("Login", "Enter");
        run("Token", "Entertoken");
        EXPECT_EQ(tw.received().size() - twBefore, taiwan ? 2u : 0u);
        EXPECT_EQ(other.received().size() - otherBefore, taiwan ? 0u : 2u);
    }
}

// After a login the device keeps its region: the next start's token check and a sign-out go
// where it signed in, whatever the page's flag says by then.
TEST_F(ProtocolTest, TheTokenCheckAndTheSignOutGoToTheRegionOfTheLastLogin) {
    // The second round begins with the region of the first login still stored. Its login must
    // reach the tw server all the same, and its success replaces the stored region.
    for (bool taiwan : {false, true}) {
        SCOPED_TRACE(taiwan ? "Taiwan" : "other");
        FlowMachine::globals().set("Language_TW", taiwan);
        open();
        (taiwan ? tw : other).answer("/api/login", {200, R"({"code": 100, "token": "t-1"})"});
        login();
        ASSERT_EQ(run("Login", "Enter"), "Correct");
        EXPECT_EQ(store.readString(keys::AccountRegion), taiwan ? "tw" : "other");
        // The flag is turned against the stored region before the page opens again, so the
        // endpoints below show which of the two decides.
        FlowMachine::globals().set("Language_TW", !taiwan);
        open();
        const std::string chosen = taiwan ? tw.url() : other.url();
        EXPECT_EQ(component<json_token>("Token").endpoint(), chosen + "/api/chkToken");
        EXPECT_EQ(component<json_logOut>("Logout").endpoint(), chosen + "/api/logout");
        // The login alone follows the flag: after a login in Taiwan with the flag now off, it goes
        // to the other region while the token check and the sign-out stay with tw.
        EXPECT_EQ(component<json>("Login").endpoint(), (taiwan ? other.url() : tw.url()) + "/api/login");
    }
}

// An answer that signs in without a session to carry on is a failed request: the login says
// the network failed, the token check falls back on the remembered sign-in, and nothing is
// written.
TEST_F(ProtocolTest, ASuccessWithoutAUsableTokenIsAFailedRequest) {
    const char* logins[] = {R"({"code": 100})", R"({"code": 100, "token": 12345})", R"({"code": 100, "token": null})",
                            R"({"code": "100", "token": ""})"};
    for (const char* body : logins) {
        store.remove(keys::SaveAccount);
        FlowMachine::globals().set("token", std::string("before"));
        open();
        other.answer("/api/login", {200, body});
        login();
        EXPECT_EQ(run("Login", "Enter"), "Network") << body;
        // Asks whether the key exists, because readInt would give 0 both for a missing key and for
        // a stored 0.
        EXPECT_FALSE(store.contains(keys::SaveAccount)) << body;
        EXPECT_EQ(global("token"), "before") << body;
        EXPECT_TRUE(log.contains("account: login failed: the answer signs in without a token")) << body;
    }
    // The token check needs a token and an account, both as text that is not empty; each body
    // breaks that in one place.
    const char* checks[] = {R"({"code": 100, "acc": "amy"})", R"({"code": 101, "token": "t-9", "acc": ""})",
                            R"({"code": 101, "token": null, "acc": "amy"})", R"({"code": 100, "token": "t-9", "acc": 7})"};
    for (const char* body : checks) {
        // With no usable answer the stored state decides: 1 lets the player in, 2 does not.
        for (auto [saved, event] : {std::pair{1, "Correct"}, {2, "Quit"}}) {
            store.writeInt(keys::SaveAccount, saved);
            FlowMachine::globals().set("token", std::string("old"));
            open();
            other.answer("/api/chkToken", {200, body});
            EXPECT_EQ(run("Token", "Entertoken"), event) << body;
            EXPECT_EQ(store.readInt(keys::SaveAccount), saved) << body;
            EXPECT_EQ(global("token"), "old") << body;
        }
    }
}

// A device that signed itself out after too long offline sends no token check until it signs
// in again: the service's old session must not let it through.
TEST_F(ProtocolTest, ADeviceThatSignedItselfOutIsNotLetThroughByItsOldSession) {
    open();
    other.answer("/api/chkToken", {200, R"({"code": 100, "token": "t-9", "acc": "amy"})"});
    // The stored 2 is not what holds back the next check: in the table of token check answers a
    // device at 2 still asks the service and is let in. Signing out here leaves a further mark,
    // which the login below clears.
    scene().findPath("Session")->components().front()->invoke("SignOut");
    EXPECT_EQ(store.readInt(keys::SaveAccount), 2);
    const std::size_t asked = other.received().size();
    EXPECT_EQ(run("Token", "Entertoken"), "Quit");
    EXPECT_EQ(other.received().size(), asked);
    EXPECT_EQ(store.readInt(keys::SaveAccount), 2);
    other.answer("/api/login", {200, R"({"code": 100, "token": "t-1"})"});
    login();
    ASSERT_EQ(run("Login", "Enter"), "Correct");
    EXPECT_EQ(run("Token", "Entertoken"), "Correct");
    // The login and the token check after it; the check before the login sent nothing.
    EXPECT_EQ(other.received().size(), asked + 2);
}

TEST_F(ProtocolTest, TokenCheckAnswers) {
    struct Row {
        std::string body;
        int savedBefore;
        std::string event;
        std::string message;
        int saveAccount;
        bool signedIn;
    };
    const std::string keep = "(kept)";
    // Both 100 and 101 sign in, and they turn a stored 2 or 0 into 1. The refusals store 2 but
    // leave the token and account globals alone. Only codes 413 to 416 and 421 bring a message;
    // the others leave LogString as it was.
    const Row rows[] = {
        {R"({"code": 100, "token": "t-9", "acc": "amy"})", 2, "Correct", keep, 1, true},
        {R"({"code": "101", "token": "t-9", "acc": "amy"})", 0, "Correct", keep, 1, true},
        {R"({"code": 413})", 1, "Quit", "此帳號尚未啟用", 2, false},
        {R"({"code": 414})", 1, "Quit", "此帳號已到期", 2, false},
        {R"({"code": 415})", 1, "Quit", "此帳號狀態未啟用", 2, false},
        {R"({"code": 416})", 1, "Quit", "課程未啟用", 2, false},
        {R"({"code": 421})", 1, "Quit", "已有其他使用者登入此帳號", 2, false},
        {R"({"code": 417})", 1, "Quit", keep, 2, false},
        {R"({"code": 418})", 1, "Quit", keep, 2, false},
        {R"({"code": 419})", 1, "Quit", keep, 2, false},
        {R"({"code": 420})", 1, "Quit", keep, 2, false},
        {R"({"code": 422})", 1, "Quit", keep, 2, false},
    };
    for (const Row& row : rows) {
        store.writeInt(keys::SaveAccount, row.savedBefore);
        FlowMachine::globals().set("token", std::string("old"));
        FlowMachine::globals().set("account", std::string("old"));
        open();
        machine().setVariable("LogString", keep);
        other.answer("/api/chkToken", {200, row.body});
        EXPECT_EQ(run("Token", "Entertoken"), row.event) << row.body;
        EXPECT_EQ(logString(), row.message) << row.body;
        EXPECT_EQ(store.readInt(keys::SaveAccount), row.saveAccount) << row.body;
        EXPECT_EQ(global("token"), row.signedIn ? "t-9" : "old") << row.body;
        EXPECT_EQ(global("account"), row.signedIn ? "amy" : "old") << row.body;
    }
}

TEST_F(ProtocolTest, TheTokenCheckFallsBackOnTheRememberedSignInOffline) {
    accountSettings.baseUrlOther = "https://127.0.0.1:" + std::to_string(testsupport::closedPort());
    for (auto [saved, event] : {std::pair{1, "Correct"}, {0, "Quit"}, {2, "Quit"}}) {
        store.remove(keys::SaveAccount);
        // 0 stands for a device that never signed in, so the key is left out rather than written
        // as 0; the contains check below relies on that.
        if (saved) store.writeInt(keys::SaveAccount, saved);
        open();
        EXPECT_EQ(run("Token", "Entertoken"), event) << saved;
        EXPECT_EQ(store.readInt(keys::SaveAccount), saved) << "read, never written";
        EXPECT_EQ(store.contains(keys::SaveAccount), saved != 0);
        EXPECT_EQ(global("token"), "");
    }
    // Code 500 in the body of an HTTP 500 is no answer either.
    accountSettings.baseUrlOther = other.url();
    // Read as an answer, the body's 421 would give Quit and store 2. The HTTP status 500 makes it
    // a failed request, so the stored 1 decides and stays.
    store.writeInt(keys::SaveAccount, 1);
    other.answer("/api/chkToken", {500, R"({"code": 421})"});
    open();
    EXPECT_EQ(run("Token", "Entertoken"), "Correct");
    EXPECT_EQ(store.readInt(keys::SaveAccount), 1);
}

TEST_F(ProtocolTest, LogoutUsesTheSessionOfWhenThePageOpened) {
    FlowMachine::globals().set("account", std::string("amy"));
    FlowMachine::globals().set("token", std::string("t-1"));
    open();
    // Changed after open, so the sign-out must still send amy and t-1.
    FlowMachine::globals().set("account", std::string("bob"));
    FlowMachine::globals().set("token", std::string("t-2"));
    // Any understood answer ends the sign-in on the device, whether the code is a success, a
    // refusal or unknown.
    for (const char* body : {R"({"code": 100})", R"({"code": "423"})", R"({"code": 999})"}) {
        store.writeInt(keys::SaveAccount, 1);
        tw.answer("/api/logout", {200, body});
        EXPECT_EQ(run("Logout", "Entertoken"), "Quit") << body;
        EXPECT_EQ(store.readInt(keys::SaveAccount), 2) << body;
    }
    EXPECT_EQ(tw.received().back().fields, (Fields{{"acc", "amy"}, {"token", "t-1"}}));

    store.writeInt(keys::SaveAccount, 1);
    // Without an understood answer the device stays signed in, even though the body says 100.
    tw.answer("/api/logout", {503, R"({"code": 100})"});
    EXPECT_EQ(run("Logout", "Entertoken"), "Network");
    EXPECT_EQ(store.readInt(keys::SaveAccount), 1);
}

TEST_F(ProtocolTest, RegistrationAnswers) {
    store.writeInt(keys::SaveAccount, 1);
    FlowMachine::globals().set("token", std::string("t-1"));
    open();
    machine().setVariable("LogString", std::string("kept"));
    // Only 100 is a success here; 101, which the token check accepts, is an error for a
    // registration. An HTTP 500 or a body without a code counts as a network failure.
    for (auto [answer, event] : {std::pair{ScriptedAnswer{200, R"({"code": 100})"}, "Correct"},
                                 {ScriptedAnswer{200, R"({"code": "101"})"}, "Error"},
                                 {ScriptedAnswer{200, R"({"code": 424})"}, "Error"},
                                 {ScriptedAnswer{500, R"({"code": 100})"}, "Network"},
                                 {ScriptedAnswer{200, R"({"ok": true})"}, "Network"}}) {
        tw.answer("/index.php/api/regAcc", answer);
        EXPECT_EQ(run("Register", "Information"), event) << answer.body;
    }
    // Checked once after all five answers: a registration changes neither the sign-in nor the
    // message, whatever comes back.
    EXPECT_EQ(store.readInt(keys::SaveAccount), 1);
    EXPECT_EQ(global("token"), "t-1");
    EXPECT_EQ(logString(), "kept");
}

TEST_F(ProtocolTest, OverlappingRequestsEachSendTheirOwnEvent) {
    open();
    // The first request waits 400 ms for its refusal while the second is answered at once, so the
    // answers come back in the opposite order.
    other.answerInTurn("/api/login", {{200, R"({"code": 411})", std::chrono::milliseconds(400)},
                                      {200, R"({"code": 100, "token": "t-3"})"}});
    login("first");
    component<json>("Login").Enter();
    frames(1);
    login("second");  // the first request keeps the values it started with
    component<json>("Login").Enter();
    ASSERT_TRUE(awaitEvents(2));
    frames(3);
    EXPECT_EQ(machine().eventCount(), 2u);
    EXPECT_EQ(machine().lastEvent(), "Error") << "the slow first answer came last";
    // The late refusal does not take away the token that the second login brought.
    EXPECT_EQ(global("token"), "t-3");
    // A set, since the order of arrival is not the point. Had the first request picked up the
    // changed field, only second would be in it.
    std::set<std::string> accounts;
    for (auto& r : other.received()) accounts.insert(r.fields.at(0).second);
    EXPECT_EQ(accounts, (std::set<std::string>{"first", "second"}));
}

TEST_F(ProtocolTest, ARequestInFlightWhenThePageCloses) {
    open();
    // The delay is well below the client's total time-out of 1000 ms, so the request would be
    // answered if it were not cancelled.
    other.answer("/api/login", {.delay = std::chrono::milliseconds(300)});
    login();
    component<json>("Login").Enter();
    frames(1);
    EXPECT_EQ(http.inFlight(), 1u);
    open();  // the next page: the old one's request goes with it
    // Runs for at least a second, far longer than the delayed answer needs, so a late event or
    // write would have shown by the checks below.
    for (int i = 0; i < 100; ++i) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(http.inFlight(), 0u);
    EXPECT_EQ(machine().eventCount(), 0u) << "the new page heard nothing";
    EXPECT_FALSE(store.contains(keys::SaveAccount)) << "the cancelled answer wrote nothing";
    EXPECT_EQ(global("token"), "");
}

}  // namespace
