/*
 * Turns decoded form fields into answer codes and session changes, returning at the first check
 * that fails. Forms go through fields() first, so the later at() calls cannot miss a name. A
 * Session carries no token: tokenOf() derives it from the device and session ids, so a new session
 * id is what makes a new token. Login starts sessions, a token check renews them when they are
 * old, logout ends them, and signedInSession() finds the one a form proves. Storage keeps what
 * must last between calls, and time comes from the clock passed in.
 */
#include "account_service.h"

#include "answer_codes.h"
#include "crypto.h"
#include "platform/core/calendar_date.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

namespace accountservice {

namespace {

constexpr Seconds protocolEpochOffset = 8 * 3600;  // the "time" counts from 1970-01-01 08:00

// The named fields of a form, each given exactly once and no longer than maxFieldBytes;
// nullopt when the form breaks that. Other fields are ignored.
std::optional<std::map<std::string, std::string>> fields(const Form& form, std::initializer_list<const char*> names) {
    std::map<std::string, std::string> out;
    for (const char* name : names) {
        int seen = 0;
        for (const auto& [key, value] : form) {
            if (key != name) continue;
            // A second occurrence refuses the form even when both values are equal. A value of 256
            // bytes passes and one of 257 does not. An empty value counts as given, so callers
            // that need text test for that themselves.
            if (++seen > 1 || value.size() > maxFieldBytes) return std::nullopt;
            out[key] = value;
        }
        if (seen == 0) return std::nullopt;
    }
    return out;
}

// A missing, repeated or overlong "ls" gives the same false as a wrong one, so callers need a
// single code for all of these.
bool hasApplicationKey(const Form& form, const std::string& key) {
    auto f = fields(form, {"ls"});
    return f && sameSecret(f->at("ls"), key);
}

std::optional<Seconds> wholeNumber(const std::string& text) {
    Seconds value = 0;
    // from_chars takes a leading minus but no plus sign or leading space, and reports overflow
    // through ec. The test of end refuses trailing text: "12x" yields 12 but stops one character
    // early.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

int statusCode(AccountStatus status) {
    switch (status) {
    case AccountStatus::Active: return Ok;
    case AccountStatus::NotActivated: return NotActivated;
    case AccountStatus::Expired: return Expired;
    case AccountStatus::StatusOff: return StatusOff;
    case AccountStatus::CourseOff: return CourseOff;
    }
    // Reached by a status value outside the cases above, which is refused and not taken as active.
    return StatusOff;
}

}  // namespace

// With now = 1000000, a device at +8 hours sends 1000000 and one at UTC sends 971200, which is
// 28800 less.
Seconds deviceTime(Seconds now, Seconds utcOffset) { return now + utcOffset - protocolEpochOffset; }

bool timeFits(Seconds time, Seconds now, std::optional<Seconds> utcOffset, Seconds tolerance) {
    auto near = [&](Seconds offset) {
        Seconds expected = deviceTime(now, offset);
        return time >= expected - tolerance && time <= expected + tolerance;
    };
    if (utcOffset) return near(*utcOffset);
    // Both ends are included, so 105 offsets are tried. With a tolerance of 300 seconds the
    // windows do not touch: a time 450 seconds away from the nearest quarter hour's clock is still
    // refused.
    constexpr Seconds quarter = 15 * 60, westmost = -12 * 3600, eastmost = 14 * 3600;
    for (Seconds offset = westmost; offset <= eastmost; offset += quarter)
        if (near(offset)) return true;
    return false;
}

bool isBirthDate(const std::string& text) { return platform::readCalendarDate(text).has_value(); }

AccountService::AccountService(Storage& storage, ServiceSettings settings, std::function<Seconds()> clock)
    : storage_(storage), settings_(std::move(settings)), clock_(std::move(clock)) {}

std::string AccountService::tokenOf(const Session& session) const {
    // Session ids made here are hex and hold no newline, so the last newline marks where the
    // device id ends and two different pairs cannot give the same message.
    return hmacHex(settings_.tokenKey, session.deviceId + '\n' + session.sessionId);
}

Answer AccountService::codeOnly(int code) const { return Answer{code, {{"code", code}}}; }

Answer AccountService::signedIn(const Session& session, int code) {
    return Answer{code, {{"code", code}, {"token", tokenOf(session)}, {"acc", session.account}}};
}

Answer AccountService::login(const Form& form, const std::string& source, const std::string& region) {
    if (!hasApplicationKey(form, settings_.applicationKey)) return codeOnly(WrongApplicationKey);
    auto f = fields(form, {"acc", "time", "secret", "dudid"});
    if (!f || f->at("acc").empty() || f->at("dudid").empty()) return codeOnly(BadRequest);
    auto time = wholeNumber(f->at("time"));
    if (!time) return codeOnly(BadRequest);
    Seconds now = clock_();
    // Any region but "tw" takes the second setting. When that is unset, timeFits() tries the whole
    // range of offsets.
    const std::optional<Seconds> zone = region == "tw" ? settings_.utcOffsetTW : settings_.utcOffsetOther;
    if (!timeFits(*time, now, zone, settings_.timeTolerance)) return codeOnly(StaleTime);

    auto account = storage_.account(f->at("acc"));
    if (!account) return codeOnly(UnknownAccount);
    if (account->lockedUntil > now) return codeOnly(TooManyWrongPasswords);
    // Each try is counted as wrong before the password is checked and cleared when it is right:
    // tries racing each other, on one copy or several, cannot get past the wait.
    bool perAddress = !source.empty();
    if (perAddress && !storage_.takeAllowance(source, AddressCounter::WrongPasswords,
                                              settings_.wrongPasswordsPerAddress, now))
        return codeOnly(TooManyWrongPasswords);
    if (!storage_.countPasswordTry(account->name, now, settings_.wait)) {
        // The account refused this try before its password was looked at, so the address gets back
        // the allowance taken just above.
        if (perAddress) storage_.giveBackAllowance(source, AddressCounter::WrongPasswords);
        return codeOnly(TooManyWrongPasswords);
    }
    // The hash covers the "time" text exactly as sent, not the parsed number: "0100" and "100"
    // parse alike but need different secrets. A mismatch returns with both counts still taken.
    std::string expectedSecret = md5Hex(account->passwordMd5 + f->at("time"));
    if (!sameSecret(lowerCase(f->at("secret")), expectedSecret)) return codeOnly(WrongPassword);
    // Both counts are undone before the status is looked at, so a right password on an expired or
    // switched-off account does not add to the wrong tries.
    storage_.clearWrongPasswords(account->name);
    if (perAddress) storage_.giveBackAllowance(source, AddressCounter::WrongPasswords);
    if (int code = statusCode(account->status); code != Ok) return codeOnly(code);

    Session session{f->at("dudid"), account->name, randomHex(16), now, false};
    storage_.startSession(session);
    return Answer{Ok, {{"code", Ok}, {"token", tokenOf(session)}, {"data", {{"phone", account->phone}}}}};
}

Answer AccountService::checkToken(const Form& form) {
    if (!hasApplicationKey(form, settings_.applicationKey)) return codeOnly(WrongApplicationKey);
    auto f = fields(form, {"dudid"});
    if (!f || f->at("dudid").empty()) return codeOnly(BadRequest);
    auto session = storage_.session(f->at("dudid"));
    if (!session) return codeOnly(NoSession);
    if (session->superseded) return codeOnly(SignedInElsewhere);
    auto account = storage_.account(session->account);
    if (!account) {
        // The account is gone from storage, so its session is ended too and later checks find
        // none.
        storage_.endSession(session->deviceId);
        return codeOnly(NoSession);
    }
    if (int code = statusCode(account->status); code != Ok) return codeOnly(code);
    Seconds now = clock_();
    // With the default of 604800 seconds, a session aged 604799 keeps its token and one aged
    // 604800 gets a new one.
    if (now - session->issued < settings_.renewAfter) return signedIn(*session, Ok);
    // The local copy is changed along with the stored one, because signedIn() derives the token it
    // returns from this copy.
    session->sessionId = randomHex(16);
    session->issued = now;
    storage_.renewSession(session->deviceId, session->sessionId, now);
    return signedIn(*session, OkRenewed);
}

std::optional<Session> AccountService::signedInSession(const Form& form, int& refusal) {
    return signedInSession(form, refusal, [this](const std::string& deviceId) { return storage_.sessionAndStatus(deviceId); });
}

// The first failing check decides refusal: application key, then fields, session and token,
// superseded, and last the account's status. On return refusal is Ok exactly when a session is
// returned.
std::optional<Session> AccountService::signedInSession(const Form& form, int& refusal, const SessionRead& read) {
    refusal = Ok;
    if (!hasApplicationKey(form, settings_.applicationKey)) refusal = WrongApplicationKey;
    auto f = fields(form, {"dudid", "token"});
    if (refusal == Ok && (!f || f->at("dudid").empty() || f->at("token").empty())) refusal = NoSession;
    if (refusal != Ok) return std::nullopt;
    auto found = read(f->at("dudid"));
    // The token is compared before superseded is read, so SignedInElsewhere is told only to a
    // caller holding that session's token.
    if (!found || !sameSecret(tokenOf(found->first), f->at("token"))) refusal = NoSession;
    else if (found->first.superseded) refusal = SignedInElsewhere;
    else if (!found->second) refusal = NoSession;
    else refusal = statusCode(*found->second);
    if (refusal != Ok) return std::nullopt;
    return found->first;
}

Answer AccountService::logout(const Form& form) {
    auto f = fields(form, {"acc", "token"});
    if (!f) return codeOnly(BadRequest);
    for (const Session& s : storage_.sessionsOf(f->at("acc"))) {
        // The form names no device. The token picks it out, since it is derived from the device id
        // of one session. Superseded sessions can be ended here as well.
        if (sameSecret(tokenOf(s), f->at("token"))) {
            storage_.endSession(s.deviceId);
            return codeOnly(Ok);
        }
    }
    return codeOnly(NotSignedIn);
}

Answer AccountService::registerAccount(const Form& form, const std::string& region,
                                       const std::string& source) {
    auto f = fields(form, {"school", "acc", "uname", "bdate", "phone", "token"});
    if (!f || f->at("acc").empty() || f->at("uname").empty() || !isBirthDate(f->at("bdate")))
        return codeOnly(BadRequest);
    bool signedIn = false;
    // The token field must be present but may be empty, which registers with signedIn false. A
    // token that is given must match a session of the account that is not superseded, or nothing
    // is stored.
    if (!f->at("token").empty()) {
        for (const Session& s : storage_.sessionsOf(f->at("acc")))
            signedIn = signedIn || (!s.superseded && sameSecret(tokenOf(s), f->at("token")));
        if (!signedIn) return codeOnly(WrongToken);
    }
    // The allowance is taken after the form and token checks, so a form refused by those uses none
    // of it.
    if (!source.empty() &&
        !storage_.takeAllowance(source, AddressCounter::Registrations, settings_.registrationsPerAddress, clock_()))
        return codeOnly(BadRequest);
    storage_.addRegistration(Registration{clock_(), region, f->at("school"), f->at("acc"), f->at("uname"),
                                          f->at("bdate"), f->at("phone"), signedIn});
    return codeOnly(Ok);
}

}  // namespace accountservice
