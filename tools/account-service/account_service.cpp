#include "account_service.h"

#include "answer_codes.h"
#include "crypto.h"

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
            if (++seen > 1 || value.size() > maxFieldBytes) return std::nullopt;
            out[key] = value;
        }
        if (seen == 0) return std::nullopt;
    }
    return out;
}

bool hasApplicationKey(const Form& form, const std::string& key) {
    auto f = fields(form, {"ls"});
    return f && sameSecret(f->at("ls"), key);
}

std::optional<Seconds> wholeNumber(const std::string& text) {
    Seconds value = 0;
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
    return StatusOff;
}

bool validDate(int year, int month, int day) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= lengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace

Seconds deviceTime(Seconds now, Seconds utcOffset) { return now + utcOffset - protocolEpochOffset; }

bool isBirthDate(const std::string& text) {
    std::string date = text.substr(0, text.find(' '));
    int parts[3] = {0, 0, 0};
    if (date.size() == 8 && std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        parts[0] = std::stoi(date.substr(0, 4));
        parts[1] = std::stoi(date.substr(4, 2));
        parts[2] = std::stoi(date.substr(6, 2));
        return validDate(parts[0], parts[1], parts[2]);
    }
    char separator = 0;
    std::size_t pos = 0;
    for (int i = 0; i < 3; ++i) {
        std::size_t start = pos;
        while (pos < date.size() && date[pos] >= '0' && date[pos] <= '9' && pos - start < 4) ++pos;
        std::size_t digits = pos - start;
        if (digits == 0 || (i == 0 ? digits != 4 : digits > 2)) return false;
        parts[i] = std::stoi(date.substr(start, digits));
        if (i == 2) break;
        if (pos >= date.size() || (date[pos] != '-' && date[pos] != '/' && date[pos] != '.')) return false;
        if (separator != 0 && date[pos] != separator) return false;
        separator = date[pos++];
    }
    return pos == date.size() && validDate(parts[0], parts[1], parts[2]);
}

AccountService::AccountService(Storage& storage, ServiceSettings settings, std::function<Seconds()> clock)
    : storage_(storage), settings_(std::move(settings)), clock_(std::move(clock)) {}

std::string AccountService::tokenOf(const Session& session) const {
    return hmacHex(settings_.tokenKey, session.deviceId + '\n' + session.sessionId);
}

Answer AccountService::codeOnly(int code) const { return Answer{code, {{"code", code}}}; }

Answer AccountService::signedIn(const Session& session, int code) {
    return Answer{code, {{"code", code}, {"token", tokenOf(session)}, {"acc", session.account}}};
}

Seconds AccountService::waitAfter(int wrongPasswords) const {
    int doublings = std::min(wrongPasswords - settings_.freeWrongPasswords, 20);
    return std::min(settings_.firstWait << doublings, settings_.longestWait);
}

Answer AccountService::login(const Form& form, const std::string& /*source*/) {
    if (!hasApplicationKey(form, settings_.applicationKey)) return codeOnly(WrongApplicationKey);
    auto f = fields(form, {"acc", "time", "secret", "dudid"});
    if (!f || f->at("acc").empty() || f->at("dudid").empty()) return codeOnly(BadRequest);
    auto time = wholeNumber(f->at("time"));
    if (!time) return codeOnly(BadRequest);
    Seconds now = clock_();
    Seconds expected = deviceTime(now, settings_.utcOffset);
    if (*time < expected - settings_.timeTolerance || *time > expected + settings_.timeTolerance)
        return codeOnly(StaleTime);

    auto account = storage_.account(f->at("acc"));
    if (!account) return codeOnly(UnknownAccount);
    if (account->lockedUntil > now) return codeOnly(TooManyWrongPasswords);
    std::string expectedSecret = md5Hex(account->passwordMd5 + f->at("time"));
    if (!sameSecret(lowerCase(f->at("secret")), expectedSecret)) {
        int count = storage_.addWrongPassword(account->name);
        if (count >= settings_.freeWrongPasswords) storage_.lockUntil(account->name, now + waitAfter(count));
        return codeOnly(WrongPassword);
    }
    if (account->wrongPasswords > 0) storage_.clearWrongPasswords(account->name);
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
        storage_.endSession(session->deviceId);
        return codeOnly(NoSession);
    }
    if (int code = statusCode(account->status); code != Ok) return codeOnly(code);
    Seconds now = clock_();
    if (now - session->issued < settings_.renewAfter) return signedIn(*session, Ok);
    session->sessionId = randomHex(16);
    session->issued = now;
    storage_.renewSession(session->deviceId, session->sessionId, now);
    return signedIn(*session, OkRenewed);
}

Answer AccountService::logout(const Form& form) {
    auto f = fields(form, {"acc", "token"});
    if (!f) return codeOnly(BadRequest);
    for (const Session& s : storage_.sessionsOf(f->at("acc"))) {
        if (sameSecret(tokenOf(s), f->at("token"))) {
            storage_.endSession(s.deviceId);
            return codeOnly(Ok);
        }
    }
    return codeOnly(NotSignedIn);
}

Answer AccountService::registerAccount(const Form& form, const std::string& region,
                                       const std::string& /*source*/) {
    auto f = fields(form, {"school", "acc", "uname", "bdate", "phone", "token"});
    if (!f || f->at("acc").empty() || f->at("uname").empty() || !isBirthDate(f->at("bdate")))
        return codeOnly(BadRequest);
    bool signedIn = false;
    if (!f->at("token").empty()) {
        for (const Session& s : storage_.sessionsOf(f->at("acc")))
            signedIn = signedIn || (!s.superseded && sameSecret(tokenOf(s), f->at("token")));
        if (!signedIn) return codeOnly(WrongToken);
    }
    storage_.addRegistration(Registration{clock_(), region, f->at("school"), f->at("acc"), f->at("uname"),
                                          f->at("bdate"), f->at("phone"), signedIn});
    return codeOnly(Ok);
}

}  // namespace accountservice
