// Sessions per device: the token check's answers, a second device taking the account over,
// renewal of old tokens, and logout.
#include "service_fixture.h"

#include "answer_codes.h"

namespace servicetest {
namespace {

using accountservice::AccountStatus;
namespace code = accountservice;

// Follows a device's session through login, token check, renewal and logout by sending requests
// over HTTPS and comparing answer codes and tokens. Tests change state behind the service's back
// in two ways: storage.setStatus alters an account, and adding to now moves the clock that the
// service reads. The later tests cover what both regions share, what the request log may contain
// and which requests end in plain HTTP errors.
TEST_P(ServiceTest, TokenCheckAnswersTheAccountsStatusAfterTheLogin) {
    struct Row {
        AccountStatus status;
        int code;
    };
    const Row rows[] = {{AccountStatus::NotActivated, code::NotActivated},
                        {AccountStatus::Expired, code::Expired},
                        {AccountStatus::StatusOff, code::StatusOff},
                        {AccountStatus::CourseOff, code::CourseOff},
                        {AccountStatus::Active, code::Ok}};
    addAccount("amy", "pw");
    ASSERT_EQ(login("amy", "pw", "tablet").code(), code::Ok);
    // There is a single login before the loop, so each answer must come from the status as it is
    // now. Active comes last to show that the refusals before it did not end the session.
    for (const Row& row : rows) {
        ASSERT_TRUE(storage.setStatus("amy", row.status));
        EXPECT_EQ(checkToken("tablet").code(), row.code) << accountservice::statusName(row.status);
    }
}

TEST_P(ServiceTest, LoginOnASecondDeviceMakesTheFirstOnesTokenCheckAnswer421) {
    addAccount("amy", "pw");
    ASSERT_EQ(login("amy", "pw", "first").code(), code::Ok);
    Reply second = login("amy", "pw", "second");
    ASSERT_EQ(second.code(), code::Ok);
    EXPECT_EQ(checkToken("first").code(), code::SignedInElsewhere);
    // Asked twice on purpose: giving the answer must not use up the record that the device was
    // displaced.
    EXPECT_EQ(checkToken("first").code(), code::SignedInElsewhere);
    EXPECT_EQ(checkToken("second").body["token"], second.body["token"]);
    // Signing in again on the first device takes the account back.
    ASSERT_EQ(login("amy", "pw", "first").code(), code::Ok);
    EXPECT_EQ(checkToken("first").code(), code::Ok);
    EXPECT_EQ(checkToken("second").code(), code::SignedInElsewhere);
}

TEST_P(ServiceTest, TokenCheckOfADeviceWithoutSessionIsRefused) {
    EXPECT_EQ(checkToken("never-seen").code(), code::NoSession);
    // Without a dudid field the request is malformed, which is a different answer from an unknown
    // device.
    EXPECT_EQ(post("/api/chkToken", {{"ls", appKey}}).code(), code::BadRequest);
}

TEST_P(ServiceTest, TokenOlderThanAWeekIsRenewedWith101) {
    addAccount("amy", "pw");
    std::string first = login("amy", "pw", "d").body["token"];
    // A week is 604800 seconds. At age 604799 the token is still plain Ok, and one second later it
    // is renewed, so the check in between must not restart its age.
    now += 7 * 24 * 3600 - 1;
    EXPECT_EQ(checkToken("d").code(), code::Ok);
    now += 1;
    // The reply is kept because OkRenewed comes once; the next check answers Ok with the same new
    // token.
    Reply renewed = checkToken("d");
    EXPECT_EQ(renewed.code(), code::OkRenewed);
    EXPECT_EQ(renewed.body["acc"], "amy");
    EXPECT_NE(renewed.body["token"], first);
    EXPECT_EQ(checkToken("d").code(), code::Ok);
    EXPECT_EQ(checkToken("d").body["token"], renewed.body["token"]);
    // Renewal replaces the token, so the old one can no longer end the session.
    EXPECT_EQ(post("/api/logout", {{"acc", "amy"}, {"token", first}}).code(), code::NotSignedIn);
}

TEST_P(ServiceTest, LogoutEndsTheSessionOfTheTokenOnly) {
    addAccount("amy", "pw");
    std::string token = login("amy", "pw", "d").body["token"];
    EXPECT_EQ(post("/api/logout", {{"acc", "amy"}, {"token", token + "0"}}).code(), code::NotSignedIn);
    EXPECT_EQ(post("/api/logout", {{"acc", "bob"}, {"token", token}}).code(), code::NotSignedIn);
    EXPECT_EQ(post("/api/logout", {{"acc", "amy"}}).code(), code::BadRequest);
    // The three refused logouts above must have left the session alone.
    EXPECT_EQ(checkToken("d").code(), code::Ok);
    EXPECT_EQ(post("/api/logout", {{"acc", "amy"}, {"token", token}}).code(), code::Ok);
    // After a logout the device has no session at all, rather than one displaced by another
    // device.
    EXPECT_EQ(checkToken("d").code(), code::NoSession);
    EXPECT_EQ(post("/api/logout", {{"acc", "amy"}, {"token", token}}).code(), code::NotSignedIn);
}

TEST_P(ServiceTest, BothRegionsShareTheAccountsAndSessions) {
    addAccount("amy", "pw");
    // The login goes to the other region's port and the token check below to the Taiwan one. The
    // form's default time, startTime, fits because this test never moves the clock.
    ASSERT_EQ(post("/api/login", loginForm("amy", "pw", "d"), false).code(), code::Ok);
    EXPECT_EQ(post("/api/chkToken", {{"dudid", "d"}, {"ls", appKey}}, true).code(), code::Ok);
}

TEST_P(ServiceTest, RequestLogNamesPathAccountAndCodeButNoSecret) {
    addAccount("amy", "pw");
    // The form is kept so that its third field, the secret, can be searched for in the log.
    Form form = loginForm("amy", "pw", "device-123456789");
    std::string token = post("/api/login", form).body["token"];
    login("amy", "wrong", "device-123456789");
    post("/api/logout", {{"acc", "amy"}, {"token", token}});
    auto lines = logLines();
    // Three requests were sent, and each must give exactly one line, in order.
    ASSERT_EQ(lines.size(), 3u);
    // The device id is cut to its first 8 characters, so "device-123456789" is logged as
    // "device-1...".
    EXPECT_NE(lines[0].find("tw /api/login from 127.0.0.1 acc=\"amy\" device=\"device-1...\" -> code 100"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("-> code 412"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("/api/logout"), std::string::npos) << lines[2];
    for (const std::string& line : lines) {
        // The last entry is the password of the failed login. It is spelled as a std::string
        // because the list needs a single element type.
        for (const std::string& secret : {form[2].second, token, accountservice::md5Hex("pw"), std::string("wrong")})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
}

TEST_P(ServiceTest, UnknownPathsAndOtherMethodsGetHttpErrors) {
    EXPECT_EQ(post("/api/other", {{"a", "b"}}).status, 404);
    // The fixture's helpers can only POST, so a GET needs its own client, set up with the same CA.
    httplib::SSLClient client("localhost", front.portTW());
    client.set_ca_cert_path((folder.dir / "ca.pem").c_str());
    client.enable_server_certificate_verification(true);
    auto res = client.Get("/api/login");
    ASSERT_TRUE(res);
    EXPECT_GE(res->status, 400);
}

}  // namespace
}  // namespace servicetest
