/*
 * Gives the account components their common steps: post a form, check the answer, read members
 * from it, and report to the flow machine. readAnswer() comes first on the way back, turning a
 * response into a ServiceAnswer or a reason; memberText() and usableText() then read from its
 * body. The settings helpers and machine helpers stand apart and keep no state here.
 */
#include "account/service_request.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/flow/flow_machine.h"
#include "store/keys.h"
#include "store/settings_store.h"

platform::HttpRequest postToService(platform::Component& owner, const std::string& url, const platform::FormFields& fields) {
    return owner.engine().services().get<platform::HttpClient>().postForm(url, fields);
}

std::optional<int> answerCode(const nlohmann::json& code) {
    if (code.is_number_integer()) {
        // Unsigned values are compared as unsigned, so that a huge one cannot turn negative and
        // slip under the limit: 3000000000 gives nothing.
        if (code.is_number_unsigned()) {
            auto v = code.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
            return static_cast<int>(v);
        }
        auto v = code.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    if (code.is_number_float()) {
        double v = code.get<double>();
        // The range is checked before the cast, which is undefined for a value an int cannot hold.
        // 100.0 gives 100, while 100.5 gives nothing.
        if (!std::isfinite(v) || v != std::trunc(v) || v < std::numeric_limits<int>::min() ||
            v > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(v);
    }
    if (!code.is_string()) return std::nullopt;
    const std::string& text = code.get_ref<const std::string&>();
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars does not accept a leading plus, so it is skipped here: "+100" gives 100.
    if (begin != end && *begin == '+') ++begin;
    if (begin == end || (*begin == '-' && begin + 1 == end)) return std::nullopt;
    int value = 0;
    auto [stop, ec] = std::from_chars(begin, end, value);
    // The whole text must be used up, so "100x" and " 100" give nothing, as does a number too
    // large for an int.
    if (ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

platform::Result<ServiceAnswer> readAnswer(const platform::HttpResponse& response) {
    if (!response.ok) return platform::Failure(response.error);
    // With exceptions turned off, a malformed body comes back as a discarded value, which the next
    // line tests.
    nlohmann::json body = nlohmann::json::parse(response.body, nullptr, false);
    if (body.is_discarded()) return platform::Failure("the answer is not JSON");
    if (!body.is_object()) return platform::Failure("the answer is not a JSON object");
    auto it = body.find("code");
    if (it == body.end()) return platform::Failure("the answer has no code");
    auto code = answerCode(*it);
    if (!code) return platform::Failure("the answer's code is not a whole number");
    // The code was copied out before this move; `it` points into body and is not to be used
    // afterwards.
    return ServiceAnswer{*code, std::move(body)};
}

std::string memberText(const nlohmann::json& object, std::string_view name) {
    if (!object.is_object()) return {};
    auto it = object.find(name);
    if (it == object.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

// Stricter than memberText(): a number gives nothing here instead of its digits, and the caller
// can tell a missing value from a text.
std::optional<std::string> usableText(const nlohmann::json& object, std::string_view name) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(name);
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) return std::nullopt;
    return it->get<std::string>();
}

std::string lastLoginRegion(platform::Component& owner) {
    return owner.engine().services().get<Drovane::SettingsStore>().readString(Drovane::keys::AccountRegion);
}

void logFailedRequest(std::string_view request, std::string_view reason) {
    platform::warn("account: " + std::string(request) + " failed: " + std::string(reason));
}

void writeSaveAccount(platform::Component& owner, int value) {
    auto& store = owner.engine().services().get<Drovane::SettingsStore>();
    store.writeInt(Drovane::keys::SaveAccount, value);
    store.flush();
}

int readSaveAccount(platform::Component& owner) {
    return owner.engine().services().get<Drovane::SettingsStore>().readInt(Drovane::keys::SaveAccount);
}

// A null machine is allowed, so components can report without checking; checkMachine() has given
// the warning.
void sendTo(platform::FlowMachine* fsm, const char* event) {
    if (fsm) fsm->sendEvent(event);
}

void setLogString(platform::FlowMachine* fsm, const std::string& text) {
    if (fsm) fsm->setVariable("LogString", text);
}

void checkMachine(const platform::Component& owner, const platform::FlowMachine* fsm) {
    if (!fsm)
        platform::warn("account: " + owner.gameObject().name + "/" + owner.typeName() +
                      ": no flow machine in 'fsm'; its events go nowhere");
}
