/*
 * Carries one side's lockstep messages through the match service over HTTP and brings back the
 * other side's. There is no thread here: requests move on only when service() runs, which send(),
 * receive(), waitForArrival() and finish() all do. It first harvests finished requests, then
 * starts new ones, so at most one send and one receive are in flight. Outgoing messages go from
 * queue_ to sending_ and are dropped once accepted; incoming ones gather in arrived_ until
 * receive() takes them. Setting failure_ stops both directions for good, and fetchOwn() belongs
 * before the first receive().
 */
#include "account/match_connection.h"

#include <thread>

#include "account/account_settings.h"
#include "platform/device/device.h"
#include "platform/core/engine.h"
#include "platform/flow/flow_machine.h"
#include "platform/lockstep_wire.h"
#include "platform/core/log.h"

namespace {

using Clock = std::chrono::steady_clock;

// The service's answer to a send once a side left: it takes no more input of the match.
constexpr int kMatchEnded = 444;

// Merges b into a when it follows on; false when it does not.
bool mergeInto(platform::LockstepMessage& a, platform::LockstepMessage& b) {
    // All checks come before anything is moved, so on false both messages are still whole and the
    // caller can queue b by itself. Frames must join without a gap: a starting at 10 with 3 frames
    // takes only a b starting at 13. Nothing is joined behind a leaving.
    if (a.left || b.from != a.from + a.frames.size() ||
        a.frames.size() + b.frames.size() > platform::kMostFramesPerMessage / 4 ||
        a.hashes.size() + b.hashes.size() > platform::kMostHashesPerMessage)
        return false;
    a.frames.insert(a.frames.end(), std::make_move_iterator(b.frames.begin()), std::make_move_iterator(b.frames.end()));
    a.hashes.insert(a.hashes.end(), b.hashes.begin(), b.hashes.end());
    a.left = b.left;
    return true;
}

bool waitDone(const platform::HttpRequest& r, std::chrono::milliseconds most) {
    const auto until = Clock::now() + most;
    while (!r.done() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return r.done();
}

}  // namespace

// The strings are copies taken at the time of the call, so a connection keeps the token and region
// it was made with even if the globals change later.
MatchIdentity matchIdentity(platform::Engine& engine) {
    const auto& s = engine.services().get<AccountSettings>();
    auto& globals = platform::FlowMachine::globals();
    return {globals.flag("Language_TW") ? s.baseUrlTW : s.baseUrlOther, engine.services().get<platform::Device>().deviceId(),
            globals.text("token"), s.applicationKey};
}

platform::HttpRequest postMatch(platform::HttpClient& http, const MatchIdentity& id, std::string_view path,
                                const platform::FormFields& extra) {
    platform::FormFields fields = {{"dudid", id.deviceId}, {"token", id.token}, {"ls", id.applicationKey}};
    fields.insert(fields.end(), extra.begin(), extra.end());
    return http.postForm(id.baseUrl + "/api/match/" + std::string(path), fields);
}

// An unlisted code keeps its number in the detail: 500 reads "the service refused (code 500)" in
// English.
MatchProblem matchRefusal(int code) {
    namespace t = match_texts;
    switch (code) {
        case 421: return {t::SignedInElsewhere, {}};
        case 422: return {t::SignInFirst, {}};
        case 440: return {t::NoSuchCode, {}};
        case 441: return {t::MatchFull, {}};
        case 442: return {t::CodeExpired, {}};
        case 443: return {t::NotAPlayer, {}};
        case 444: return {t::MatchEnded, {}};
        case 445: return {t::InputLost, {}};
        default: return {t::Refused, " (code " + std::to_string(code) + ")"};
    }
}

MatchConnection::MatchConnection(platform::HttpClient& http, MatchIdentity id, std::string code, int side)
    : http_(http), id_(std::move(id)), code_(std::move(code)), side_(side) {}

// Sorts an answer for the callers. NotThrough leaves failure_ unset so that the request can be
// repeated; a refusal writes failure_, prefixed with what was being done, as in "receiving: that
// code has expired". Only service()'s send passes endedIsNews, so code 444 on any other request is
// a refusal.
platform::Result<ServiceAnswer, MatchConnection::AnswerFault> MatchConnection::answerOf(const platform::HttpRequest& r,
                                                                                        const char* what,
                                                                                        bool endedIsNews) {
    platform::Result<ServiceAnswer> a = readAnswer(r.response());
    if (!a) return platform::Failure(AnswerFault::NotThrough);
    if (a->code != 100) {
        if (endedIsNews && a->code == kMatchEnded) return platform::Failure(AnswerFault::Ended);
        failure_ = std::string(what) + ": " + matchRefusal(a->code).english();
        return platform::Failure(AnswerFault::Refused);
    }
    return std::move(*a);
}

// Asks in steps until `known` frames are covered, each answer moving `from` past its last frame:
// with 500 known and 200 per answer it asks from 0, 200 and 400. With known at 0 it makes no
// request.
bool MatchConnection::fetchOwn(std::uint32_t known, std::chrono::milliseconds most) {
    const auto until = Clock::now() + most;
    std::uint32_t from = 0;
    while (from < known && Clock::now() < until && !failure_) {
        platform::HttpRequest r = postMatch(
            http_, id_, "receive",
            {{"match", code_}, {"of", std::to_string(side_)}, {"from", std::to_string(from)}, {"wait", "0"}});
        if (!waitDone(r, std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()))) break;
        auto a = answerOf(r, "catching up");
        // After NotThrough the same `from` is asked for again; after a refusal failure_ is set and
        // the loop condition ends it.
        if (!a) continue;
        auto decoded = platform::decodeLockstepMessage(a->body.dump());
        // An answer without frames would leave `from` where it is and repeat the same request
        // until time ran out, so it counts as a failure.
        if (!decoded || decoded->frames.empty()) {
            failure_ =
                "catching up: " + (decoded ? std::string("the service kept less than it said") : decoded.error());
            break;
        }
        decoded->hashes.clear();  // this side's own hashes are for the other to compare
        from = decoded->from + static_cast<std::uint32_t>(decoded->frames.size());
        arrived_.push_back({side_, std::move(decoded).value()});
    }
    // Reached with frames still lacking when time ran out; a more exact reason set above is kept.
    if (!failure_ && from < known) failure_ = "catching up: the service did not answer in time";
    return !failure_;
}

void MatchConnection::send(platform::LockstepMessage message) {
    if (sendsEnded_) return;
    // Only waiting messages are merged into. The one in flight has left the queue for sending_, so
    // it stays equal to what was posted.
    if (!queue_.empty() && mergeInto(queue_.back(), message)) {
        service();
        return;
    }
    queue_.push_back(std::move(message));
    service();
}

void MatchConnection::startSend() {
    if (send_.active || queue_.empty() || failure_ || sendsEnded_ || Clock::now() < sendAfter_) return;
    // Kept until the answer is in, because a send that does not come through puts this same
    // message back in the queue.
    sending_ = std::move(queue_.front());
    queue_.pop_front();
    while (!queue_.empty() && mergeInto(*sending_, queue_.front())) queue_.pop_front();
    send_.request = postMatch(http_, id_, "send", {{"match", code_}, {"data", platform::encodeLockstepMessage(*sending_)}});
    send_.active = true;
}

void MatchConnection::startReceive() {
    // Unlike startSend(), this does not look at sendsEnded_, so receiving goes on after this
    // side's sending has stopped.
    if (receive_.active || failure_ || Clock::now() < receiveAfter_) return;
    receive_.request = postMatch(http_, id_, "receive",
                                 {{"match", code_},
                                  {"of", std::to_string(1 - side_)},
                                  {"from", std::to_string(otherFrom_)},
                                  {"hashfrom", std::to_string(hashFrom_)},
                                  {"wait", std::to_string(kLongestWait.count())}});
    receive_.active = true;
}

void MatchConnection::service() {
    if (send_.active && send_.request.done()) {
        send_.active = false;
        // A refusal matches none of the branches: answerOf() has set failure_, which keeps
        // startSend() and startReceive() from posting again.
        if (auto a = answerOf(send_.request, "sending", true)) {
            sending_.reset();
        } else if (a.error() == AnswerFault::NotThrough) {
            // not through: the same message goes again, ahead of what came since
            queue_.push_front(std::move(*sending_));
            sending_.reset();
            sendAfter_ = Clock::now() + kRetryAfter;
        } else if (a.error() == AnswerFault::Ended) {
            // the other side left while this send was on its way: nothing more of this side
            // counts, but what the other sent up to its leaving is still to be received, so
            // both tables end at the same frame
            sendsEnded_ = true;
            sending_.reset();
            queue_.clear();
        }
    }
    if (receive_.active && receive_.request.done()) {
        receive_.active = false;
        if (auto a = answerOf(receive_.request, "receiving")) {
            auto decoded = platform::decodeLockstepMessage(a->body.dump());
            if (!decoded) {
                failure_ = "receiving: " + decoded.error();
            } else {
                platform::LockstepMessage& m = *decoded;
                // The next request starts after the frames just received: at 120, a message with 5
                // frames moves it to 125. One that starts elsewhere leaves the counter alone.
                if (m.from == otherFrom_) otherFrom_ += static_cast<std::uint32_t>(m.frames.size());
                // Hashes have a counter of their own, one past the highest key seen: keys 40 and
                // 60 leave it at 61.
                for (const auto& h : m.hashes) hashFrom_ = std::max(hashFrom_, h.first + 1);
                // A wait that ended with nothing new is not passed on, since waitForArrival()
                // returns as soon as arrived_ holds an entry.
                if (!m.frames.empty() || !m.hashes.empty() || m.left) arrived_.push_back({1 - side_, std::move(m)});
            }
        } else if (a.error() == AnswerFault::NotThrough) {
            receiveAfter_ = Clock::now() + kRetryAfter;
        }
    }
    // Started after the harvest above, so a slot freed in this call is used again at once.
    startSend();
    startReceive();
}

std::vector<platform::MatchArrival> MatchConnection::receive() {
    service();
    return std::exchange(arrived_, {});
}

// Leaves the arrivals in place for receive() to take. It also returns early on a failure, which
// the caller learns from failure().
void MatchConnection::waitForArrival(std::chrono::milliseconds most) {
    const auto until = Clock::now() + most;
    while (Clock::now() < until) {
        service();
        if (!arrived_.empty() || failure_) return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

// Blocks for about four seconds at most, two for the queue and two for the closing request. That
// request goes out even after a failure, and its answer is not read.
void MatchConnection::finish() {
    // what is still queued goes first, briefly: the other side may need it to end alike
    const auto until = Clock::now() + std::chrono::seconds(2);
    while ((send_.active || !queue_.empty()) && !failure_ && Clock::now() < until) {
        service();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    platform::HttpRequest r = postMatch(http_, id_, "end", {{"match", code_}});
    waitDone(r, std::chrono::seconds(2));
}
