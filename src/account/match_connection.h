#pragma once
// The game's side of the match service: the requests that make, join and wait for a match,
// and the transport that carries one device's lockstep messages through the service
// (platform/match_transport.h). Every request carries the device's session.
//
// The transport keeps one send and one receive in flight. Sends go in order, the queued
// messages merged into one; a receive asks for the other side's frames after those it has
// and waits on the service (a bounded while) until there are some, so an input crosses in
// about one round trip. A request that fails on the way is tried again; one the service
// refuses (the session went, the match is gone) stops the match. A send refused because the
// other side left stops the sending alone: the other side's frames up to its leaving, and
// its leaving, still arrive.
#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "account/match_texts.h"
#include "account/service_request.h"
#include "platform/net/http_client.h"
#include "platform/match_transport.h"

namespace platform {
class Engine;
}

// Who the device is to the match service.
struct MatchIdentity {
    std::string baseUrl;  // "https://host:port"
    std::string deviceId;
    std::string token;
    std::string applicationKey;
};

// The engine's device, the session token the account pages keep, and the region's service.
MatchIdentity matchIdentity(platform::Engine& engine);

// Starts a request to /api/match/<path> with the identity's fields and `extra`.
platform::HttpRequest postMatch(platform::HttpClient& http, const MatchIdentity& id, std::string_view path,
                                const platform::FormFields& extra);

// The match service's refusals, as a player reads them.
MatchProblem matchRefusal(int code);

class MatchConnection final : public platform::MatchTransport {
public:
    static constexpr std::chrono::milliseconds kLongestWait{1000};
    static constexpr std::chrono::milliseconds kRetryAfter{100};

    MatchConnection(platform::HttpClient& http, MatchIdentity id, std::string code, int side);

    // Fetches this side's own frames the service kept (a device that came back), blocking,
    // before the table starts; they arrive with the first receive(). False, with failure()
    // set, when they could not be had.
    bool fetchOwn(std::uint32_t known, std::chrono::milliseconds most);

    void send(platform::LockstepMessage message) override;
    std::vector<platform::MatchArrival> receive() override;
    void waitForArrival(std::chrono::milliseconds most) override;
    std::optional<std::string> failure() const override { return failure_; }

    // Tells the service this side saw the match to its end (its inputs can go).
    void finish();

private:
    struct InFlight {
        platform::HttpRequest request;
        std::chrono::steady_clock::time_point notBefore;  // a retry waits until then
        bool active = false;
    };
    void service();
    void startSend();
    void startReceive();
    // Why an answer is not to be used: it did not come through (try again), or the service
    // refused, which stops the match (failure_ is set).
    // endedIsNews: the match having ended is no failure of this request (Ended, failure_ unset).
    enum class AnswerFault { NotThrough, Refused, Ended };
    platform::Result<ServiceAnswer, AnswerFault> answerOf(const platform::HttpRequest& r, const char* what,
                                                          bool endedIsNews = false);

    platform::HttpClient& http_;
    MatchIdentity id_;
    std::string code_;
    int side_;
    std::deque<platform::LockstepMessage> queue_;
    std::optional<platform::LockstepMessage> sending_;
    InFlight send_, receive_;
    std::chrono::steady_clock::time_point sendAfter_{}, receiveAfter_{};
    std::uint32_t otherFrom_ = 0, hashFrom_ = 0;
    std::vector<platform::MatchArrival> arrived_;
    std::optional<std::string> failure_;
    bool sendsEnded_ = false;  // the service takes no more of this side's input
};
