#pragma once
// What the four account requests share: posting the form to the service through the game's
// HTTPS client, reading the answer's JSON object and its code, and the session flag.
//
// An answer is understood when the request succeeded (an answer below HTTP 400) and its body
// is a JSON object whose "code" is a whole number, as a JSON number or a text of digits.
// Anything else is a failed request; the reason is logged without the body, which may carry
// a token.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/result.h"
#include "platform/net/http_client.h"

namespace platform {
class Component;
class FlowMachine;
}

struct ServiceAnswer {
    int code = 0;
    nlohmann::json body;  // the answer's object
};

// Starts the POST to url through the engine's HttpClient service.
platform::HttpRequest postToService(platform::Component& owner, const std::string& url, const platform::FormFields& fields);

// The understood answer, or why the request failed.
platform::Result<ServiceAnswer> readAnswer(const platform::HttpResponse& response);

// The code of a "code" member: a JSON whole number, or a text of decimal digits with an
// optional sign, within the 32-bit range.
std::optional<int> answerCode(const nlohmann::json& code);

// A member of the answer read as a text field would be: a text as it is, a number as its
// digits, anything else (absent, null, a list) as the empty text.
std::string memberText(const nlohmann::json& object, std::string_view name);

// A member that is a text and not empty (a session token, an account name); nothing for an
// absent, empty, numeric or null one, which no session can be carried on.
std::optional<std::string> usableText(const nlohmann::json& object, std::string_view name);

// The region of the device's last login ("tw" or "other"), or empty before the first.
std::string lastLoginRegion(platform::Component& owner);

// "account: <request> failed: <reason>".
void logFailedRequest(std::string_view request, std::string_view reason);

// Writes "SaveAccount" and flushes the store at once, as every write of it must.
void writeSaveAccount(platform::Component& owner, int value);
int readSaveAccount(platform::Component& owner);

// The component's machine hears the event or takes the message; a component that the scene
// gave no machine logs once when it wakes (checkMachine) and is otherwise quiet.
void sendTo(platform::FlowMachine* fsm, const char* event);
void setLogString(platform::FlowMachine* fsm, const std::string& text);
void checkMachine(const platform::Component& owner, const platform::FlowMachine* fsm);
