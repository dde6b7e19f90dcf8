/*
 * Runs two-player matches on a store that other copies may share. Each handler first has caller()
 * check the session and find the match and side. Status and receive then go through look(), which
 * answers waiters with news or a passed deadline and parks the others under the match code.
 * changed() takes parked waiters out and looks again after a change on this copy; the looker
 * thread does so at intervals for changes made elsewhere. mutex_ guards the parked waiters, the
 * counters and the stop flag, and is released before the storage is called or an answer given.
 */
#include "match_service.h"

#include "answer_codes.h"
#include "crypto.h"

#include <algorithm>
#include <charconv>

namespace accountservice {

namespace {

using nlohmann::json;

constexpr std::size_t maxSetupBytes = 256;
// Bounds both directions: the frames accepted in one send and those asked of the storage for one
// receive.
constexpr std::uint32_t mostFramesAnswered = 1200;

// The value of a field given exactly once and at most `most` bytes long.
std::optional<std::string> field(const Form& form, const char* name, std::size_t most = maxFieldBytes) {
    std::optional<std::string> out;
    for (const auto& [key, value] : form) {
        if (key != name) continue;
        // A repeated field reads like a missing one, rather than letting its first or last value
        // win.
        if (out || value.size() > most) return std::nullopt;
        out = value;
    }
    return out;
}

// The whole text must be a decimal number that fits 32 bits: "12x", "+5", "-1" and "4294967296"
// all give nullopt.
std::optional<std::uint32_t> number(const Form& form, const char* name) {
    auto text = field(form, name);
    if (!text || text->empty()) return std::nullopt;
    std::uint32_t v = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return v;
}

Answer codeOnly(int code) { return {code, json{{"code", code}}}; }

// A set-up as the service keeps it: a small JSON object, written out again in its own form.
std::optional<std::string> setupText(const Form& form) {
    auto text = field(form, "setup", maxSetupBytes);
    if (!text) return std::nullopt;
    // With exceptions turned off, bad JSON comes back as a discarded value instead of a throw.
    json v = json::parse(*text, nullptr, false);
    if (v.is_discarded() || !v.is_object()) return std::nullopt;
    // Dumping anew drops the sender's spacing, so { "a" : 1 } is kept as {"a":1}.
    return v.dump();
}

// Text that does not parse becomes an empty object, so one bad set-up does not spoil the whole
// answer.
json setupJson(const std::string& text) {
    json v = json::parse(text, nullptr, false);
    return v.is_discarded() ? json::object() : v;
}

// Exactly 16 lowercase hex digits; uppercase is refused. The string check comes first because
// get_ref throws on another type.
bool isHash(const json& v) {
    if (!v.is_string()) return false;
    const auto& s = v.get_ref<const std::string&>();
    return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Four random bytes are eight hex digits, at most ffffffff, which just fits the 32 bits.
std::uint32_t newSeed() { return static_cast<std::uint32_t>(std::stoul(randomHex(4), nullptr, 16)); }

}  // namespace

// Spends one random byte, two hex digits, on each letter. Nothing here makes the code unique;
// create() draws again when the storage does not take it.
std::string newMatchCode() {
    const std::string bytes = randomHex(matchCodeLength);
    std::string code;
    for (std::size_t i = 0; i < matchCodeLength; ++i) {
        // The byte picks a letter by its remainder: "2d" is 45, and 45 % 22 letters is 1, the
        // letter C.
        const unsigned byte = static_cast<unsigned>(std::stoul(bytes.substr(2 * i, 2), nullptr, 16));
        code += matchCodeLetters[byte % matchCodeLetters.size()];
    }
    return code;
}

// Dashes are skipped as well as spaces: "ac3-k7m" becomes "AC3K7M". A character outside the code
// letters, such as O or 0, or a length other than six gives an empty string.
std::string normalMatchCode(const std::string& typed) {
    std::string code;
    for (char c : typed) {
        if (c == ' ' || c == '-') continue;
        const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        if (matchCodeLetters.find(upper) == std::string_view::npos) return {};
        code += upper;
    }
    return code.size() == matchCodeLength ? code : std::string();
}

// Takes the message whole or not at all: one malformed frame or hash refuses it. Each contains()
// test comes before the [] on that key, which would otherwise insert a null.
std::optional<MatchMessage> readMatchMessage(const std::string& text) {
    json v = json::parse(text, nullptr, false);
    if (v.is_discarded() || !v.is_object()) return std::nullopt;
    // Compared in 64 bits before the cast, so a large number is not cut down to a valid one.
    // Stopping at half the range leaves room to add the frame count to the start without wrapping.
    if (!v.contains("from") || !v["from"].is_number_unsigned() || v["from"].get<std::uint64_t>() > UINT32_MAX / 2)
        return std::nullopt;
    if (!v.contains("frames") || !v["frames"].is_array() || v["frames"].size() > mostFramesAnswered) return std::nullopt;
    if (!v.contains("hashes") || !v["hashes"].is_array() || v["hashes"].size() > 64) return std::nullopt;
    if (!v.contains("left") || !v["left"].is_boolean()) return std::nullopt;
    MatchFrames run;
    run.from = static_cast<std::uint32_t>(v["from"].get<std::uint64_t>());
    for (const json& f : v["frames"]) {
        if (!f.is_array() || f.size() > 32) return std::nullopt;
        run.frames.push_back(f.dump());
    }
    for (const json& h : v["hashes"]) {
        // A hash is a pair of frame number and digits, such as [120, "00ff00ff00ff00ff"]. The size
        // is tested before the elements are touched.
        if (!h.is_array() || h.size() != 2 || !h[0].is_number_unsigned() || h[0].get<std::uint64_t>() > UINT32_MAX ||
            !isHash(h[1]))
            return std::nullopt;
        run.hashes.emplace_back(static_cast<std::uint32_t>(h[0].get<std::uint64_t>()), h[1].get<std::string>());
    }
    return MatchMessage{std::move(run), v["left"].get<bool>()};
}

struct MatchService::Caller {
    Session session;
    // Empty when the request named no match; caller() lets that through for Needs::Session alone.
    std::optional<StoredMatch> match;
    int side = -1;           // the caller's side in the match, or -1
    std::uint64_t seen = 0;  // the match's changes on this copy before it was read
};

// The looker starts inside the initialiser list and uses the mutex and the parking table at once,
// so looker_ must stay the last member declared.
MatchService::MatchService(AccountService& accounts, MatchStorage& storage, MatchSettings settings,
                           std::function<Seconds()> clock)
    : accounts_(accounts), storage_(storage), settings_(settings), clock_(std::move(clock)),
      looker_([this] { lookEvery(); }) {}

MatchService::~MatchService() {
    {
        std::unique_lock lock(mutex_);
        // the storage answers every send it was handed, and those answers come back here
        sent_.wait(lock, [this] { return sending_ == 0; });
        // Set under the mutex: otherwise the looker could test the flag, miss the notification and
        // sleep through another interval.
        stopping_ = true;
    }
    stopped_.notify_all();
    looker_.join();
}

// The reference holds only as long as mutex_ is held, since the looker erases places without
// waiters.
MatchService::Parking& MatchService::parkingOf(const std::string& code) {
    auto [at, made] = parked_.try_emplace(code);
    // a place made again after the looker let it go counts as a change: no waiter misses one
    if (made) at->second.change = ++changes_;
    return at->second;
}

// Notes the match's change number, reads session and match together, then works out the side. On
// nullopt, `refusal` holds the answer to give.
std::optional<MatchService::Caller> MatchService::caller(const Form& form, Needs needs, Answer& refusal) {
    Caller c;
    std::string matchCode;
    // A repeated or overlong "match" reads as none: enough for create, a bad request for the
    // handlers that need a match.
    if (auto typed = field(form, "match")) {
        matchCode = normalMatchCode(*typed);
        if (matchCode.empty()) {
            // no match has such a code; the session still answers first
            int code = Ok;
            refusal = codeOnly(accounts_.signedInSession(form, code) ? NoSuchMatch : code);
            return std::nullopt;
        }
        std::lock_guard lock(mutex_);
        // Must be taken before the match is read. A change between the two then shows in look() as
        // a different number and causes another read; taken afterwards, it would go unnoticed
        // until the looker's next round.
        c.seen = parkingOf(matchCode).change;
    }
    int code = Ok;
    // the session and the match it names in one read
    auto session = matchCode.empty() ? accounts_.signedInSession(form, code)
                                     : accounts_.signedInSession(form, code, [&](const std::string& deviceId) {
                                           // The account service gets the session half to judge,
                                           // while the match half is set aside in `c`. If the
                                           // session is then refused, the match is dropped with
                                           // it.
                                           auto found = storage_.sessionAndMatch(deviceId, matchCode);
                                           if (!found) return std::optional<SessionAndStatus>();
                                           c.match = std::move(found->second);
                                           return std::optional(std::move(found->first));
                                       });
    if (!session) {
        refusal = codeOnly(code);
        return std::nullopt;
    }
    c.session = *session;
    if (!matchCode.empty()) {
        if (!c.match) {
            refusal = codeOnly(NoSuchMatch);
            return std::nullopt;
        }
        // Device and account must both agree: the same device signed in to another account is not
        // a side of the match.
        for (int side = 0; side < 2; ++side)
            if (c.match->device[side] == c.session.deviceId && c.match->account[side] == c.session.account) c.side = side;
    }
    if (needs != Needs::Session && !c.match) {
        refusal = codeOnly(BadRequest);
        return std::nullopt;
    }
    if (needs == Needs::Side && c.side < 0) {
        refusal = codeOnly(NotInMatch);
        return std::nullopt;
    }
    return c;
}

Answer MatchService::create(const Form& form) {
    Answer refusal;
    auto c = caller(form, Needs::Session, refusal);
    if (!c) return refusal;
    auto setup = setupText(form);
    if (!setup) return codeOnly(BadRequest);
    const Seconds now = clock_();
    // Old matches are cleared out whenever a new one is made. With the default settings and now =
    // 100000, the cutoffs are 99400 for unjoined matches and 78400 for any match.
    storage_.removeOldMatches(now - settings_.unjoinedLifetime, now - settings_.longestMatch);
    StoredMatch m;
    m.device[0] = c->session.deviceId;
    m.account[0] = c->session.account;
    m.setup[0] = *setup;
    m.seed = newSeed();
    m.created = now;
    // Draws codes until the storage takes one; six letters out of 22 give about 113 million.
    do m.code = newMatchCode();
    while (!storage_.addMatch(m));
    return {Ok, json{{"code", Ok}, {"match", m.code}, {"side", 0}, {"seed", m.seed}}};
}

Answer MatchService::join(const Form& form) {
    Answer refusal;
    auto c = caller(form, Needs::Match, refusal);
    if (!c) return refusal;
    StoredMatch& m = *c->match;
    // One side leaving ends the match for joining, but finishing counts only once both sides have
    // done so.
    if (m.leftSide >= 0 || (m.finished[0] && m.finished[1])) return codeOnly(MatchEnded);
    if (c->side < 0) {
        if (!m.device[1].empty()) return codeOnly(MatchFull);
        // Checked here too, because the clearing out happens in create() and an expired match may
        // still be stored.
        if (clock_() - m.created >= settings_.unjoinedLifetime) return codeOnly(MatchExpired);
        auto setup = setupText(form);
        if (!setup) return codeOnly(BadRequest);
        // Two guests can both have found the place free above; the storage decides, and the one it
        // turns down hears that the match is full.
        if (!storage_.joinMatch(m.code, c->session.deviceId, c->session.account, *setup)) return codeOnly(MatchFull);
        // Wakes the host's parked status, which waits for the second device to be filled in.
        changed(m.code);
        m = *storage_.match(m.code);
        c->side = 1;
    }
    // a device of the match that comes back gets it again, with what is kept of both sides
    return {Ok, json{{"code", Ok},
                     {"match", m.code},
                     {"side", c->side},
                     {"seed", m.seed},
                     {"host", setupJson(m.setup[0])},
                     {"guest", setupJson(m.setup[1])},
                     {"known", {m.known[0], m.known[1]}}}};
}

void MatchService::send(const Form& form, Done done, Failed failed) {
    Answer refusal;
    auto c = caller(form, Needs::Side, refusal);
    if (!c) return done(refusal);
    if (c->match->leftSide >= 0) return done(codeOnly(MatchEnded));
    // Frames are not taken before a guest has joined.
    if (c->match->device[1].empty()) return done(codeOnly(NotInMatch));
    auto data = field(form, "data", maxMatchDataBytes);
    auto message = data ? readMatchMessage(*data) : std::nullopt;
    if (!message) return done(codeOnly(BadRequest));
    {
        // Counted before the storage gets the send, because its answer may come on another thread
        // before addFrames returns.
        std::lock_guard lock(mutex_);
        ++sending_;
    }
    const int side = c->side;
    const bool left = message->left;
    // Copied out first: the call below moves the match into its callback, and arguments are
    // evaluated in no fixed order.
    std::string code = c->match->code;
    storage_.addFrames(std::move(code), side, std::move(message->run),
                       [this, match = std::move(*c->match), side, left, done = std::move(done),
                        failed = std::move(failed)](KeptFrames kept) mutable {
                           answerSend(std::move(match), side, left, std::move(kept), done, failed);
                       });
}

// Reports one of three outcomes: a storage failure, a gap in the inputs when no known count came
// back, or success with the new count. Only success wakes waiters.
void MatchService::answerSend(StoredMatch match, int side, bool left, KeptFrames kept, const Done& done,
                              const Failed& failed) {
    bool answered = false;
    try {
        if (!kept.failure.empty()) failed(kept.failure);
        else if (!kept.known) done(codeOnly(InputGap));
        else {
            // Stored before the sender is answered, so a leave it has been told of is already
            // kept; if this throws, the send is reported as failed.
            if (left) storage_.setLeft(match.code, side);
            // the sender hears first: the receives it wakes may read the store
            done({Ok, json{{"code", Ok}, {"known", *kept.known}}});
            // From here on an exception belongs to the waking of others, and the sender must not
            // get a second answer.
            answered = true;
            // what the waiting receives of this side's frames need to know is what was just kept
            match.known[side] = *kept.known;
            if (left) match.leftSide = side;
            // A copy, because changed() holds the code by reference while the match it came from
            // is moved away in the same call.
            const std::string code = match.code;
            changed(code, std::pair{side, std::move(match)});
        }
    } catch (const std::exception& e) {
        // a receive that could not be answered fails on its own (its answer is dropped)
        if (!answered) failed(e.what());
    }
    {
        std::lock_guard lock(mutex_);
        // Counted down after the answer and the waking, so the destructor waits for both.
        --sending_;
    }
    sent_.notify_all();
}

// Waiters are woken but find no news in a finish alone, so they park again unless their deadline
// has passed. Once both sides have finished, join() refuses the match.
Answer MatchService::end(const Form& form) {
    Answer refusal;
    auto c = caller(form, Needs::Side, refusal);
    if (!c) return refusal;
    storage_.setFinished(c->match->code, c->side);
    changed(c->match->code);
    return codeOnly(Ok);
}

void MatchService::status(const Form& form, Done done) {
    Answer refusal;
    auto c = caller(form, Needs::Side, refusal);
    if (!c) return done(refusal);
    // A missing or unreadable "wait" is 0, which means an answer at once; a larger one is cut to
    // longestWait.
    const auto wait = std::min(std::chrono::milliseconds(number(form, "wait").value_or(0)), settings_.longestWait);
    Waiter w;
    w.forGuest = true;
    w.deadline = std::chrono::steady_clock::now() + wait;
    // Keeps a copy so that a status can still be answered from it if the match disappears while it
    // waits.
    w.last = *c->match;
    w.done = std::move(done);
    std::vector<Waiter> one;
    one.push_back(std::move(w));
    const std::string code = c->match->code;
    look(code, std::move(one), c->seen, std::move(c->match));
}

void MatchService::receive(const Form& form, Done done) {
    Answer refusal;
    auto c = caller(form, Needs::Side, refusal);
    if (!c) return done(refusal);
    auto of = number(form, "of"), from = number(form, "from");
    // "of" may name either side, the caller's own included, so a device can fetch back frames it
    // sent itself.
    if (!of || *of > 1 || !from) return done(codeOnly(BadRequest));
    const auto wait = std::min(std::chrono::milliseconds(number(form, "wait").value_or(0)), settings_.longestWait);
    Waiter w;
    w.side = static_cast<int>(*of);
    w.from = *from;
    w.hashFrom = number(form, "hashfrom").value_or(0);
    w.deadline = std::chrono::steady_clock::now() + wait;
    w.last = *c->match;
    w.done = std::move(done);
    std::vector<Waiter> one;
    one.push_back(std::move(w));
    // Copied before the match is moved into the call, as look() holds the code by reference
    // throughout.
    const std::string code = c->match->code;
    look(code, std::move(one), c->seen, std::move(c->match));
}

// Each round answers the waiters it can and tries to park the rest. If the match's change number
// moved since `seen`, it reads the match and goes round again with those left.
void MatchService::look(const std::string& code, std::vector<Waiter> waiters, std::uint64_t seen,
                        std::optional<StoredMatch> now) {
    while (!waiters.empty()) {
        const bool gone = !now;
        const auto clock = std::chrono::steady_clock::now();
        std::vector<Waiter> still;
        for (Waiter& w : waiters) {
            if (now) w.last = *now;
            const StoredMatch& m = w.last;
            // A receive ends at once when the match is gone. A status waits on with its last copy
            // and is answered from that at its deadline.
            if (gone && !w.forGuest) {
                w.done(codeOnly(NoSuchMatch));
                continue;
            }
            // For a receive, `from` is the first frame wanted: with from = 100, a known count of
            // 100 is no news and 101 is. Either side leaving is news to both kinds.
            const bool news = w.forGuest ? !m.device[1].empty() || m.leftSide >= 0
                                         : m.known[w.side] > w.from || m.leftSide >= 0;
            // A passed deadline is answered even without news; with a wait of 0 it has passed by
            // the first look.
            if (!news && clock < w.deadline) {
                still.push_back(std::move(w));
                continue;
            }
            if (w.forGuest) {
                // Uses the service's clock, not the steady one of the deadlines, because the
                // creation time was stored from it.
                const bool expired = m.device[1].empty() && clock_() - m.created >= settings_.unjoinedLifetime;
                w.done({Ok, json{{"code", Ok},
                                 {"match", m.code},
                                 {"joined", !m.device[1].empty()},
                                 {"expired", expired},
                                 {"left", m.leftSide},
                                 {"seed", m.seed},
                                 {"host", setupJson(m.setup[0])},
                                 {"guest", setupJson(m.setup[1])}}});
                continue;
            }
            MatchFrames run = storage_.frames(m.code, w.side, w.from, m.known[w.side], mostFramesAnswered, w.hashFrom);
            json frames = json::array();
            // Frames are stored as JSON text and must be parsed again, or they would go out as
            // quoted strings.
            for (const std::string& f : run.frames) frames.push_back(json::parse(f, nullptr, false));
            json hashes = json::array();
            for (const auto& [frame, hash] : run.hashes) hashes.push_back(json::array({frame, hash}));
            w.done({Ok, json{{"code", Ok},
                             {"from", run.from},
                             {"frames", frames},
                             {"hashes", hashes},
                             {"left", m.leftSide == w.side}}});
        }
        {
            std::lock_guard lock(mutex_);
            auto& parking = parkingOf(code);
            // Compared and parked under one lock, the same that changed() counts under, so no
            // change slips in between. While stopping, the rest is parked regardless, which ends
            // the loop.
            if (parking.change == seen || stopping_) {
                for (Waiter& w : still) parking.waiters.push_back(std::move(w));
                return;
            }
            // the match changed on this copy since it was read: read it again, not to miss that
            seen = parking.change;
        }
        waiters = std::move(still);
        now = storage_.match(code);
    }
}

// Taking the waiters out under the lock leaves each one in a single list at a time, so two threads
// do not answer the same request.
void MatchService::changed(const std::string& code, std::optional<std::pair<int, StoredMatch>> sent) {
    std::vector<Waiter> woken;
    std::uint64_t seen;
    {
        std::lock_guard lock(mutex_);
        auto& parking = parkingOf(code);
        // Counted even when no one is parked: a look() under way on another thread sees the new
        // number and reads again.
        parking.change = ++changes_;
        seen = parking.change;
        woken = std::move(parking.waiters);
        parking.waiters.clear();
    }
    if (woken.empty()) return;
    // a send knows its side's frames as they are now; any other waiter reads the match again
    const bool onlyTheSendersFrames = sent && std::all_of(woken.begin(), woken.end(), [&](const Waiter& w) {
        return !w.forGuest && w.side == sent->first;
    });
    // The sender's copy saves a read, but its count for the other side may be out of date, so it
    // serves only when every waiter wants the sender's frames.
    look(code, std::move(woken), seen, onlyTheSendersFrames ? std::optional(std::move(sent->second)) : storage_.match(code));
}

void MatchService::lookEvery() {
    std::unique_lock lock(mutex_);
    // The mutex is free during the wait; the loop ends when the wait reports that the service is
    // stopping.
    while (!stopped_.wait_for(lock, storeLookEvery, [this] { return stopping_; })) {
        std::vector<std::pair<std::string, std::vector<Waiter>>> all;
        std::vector<std::uint64_t> seen;
        for (auto at = parked_.begin(); at != parked_.end();) {
            if (!at->second.waiters.empty()) {
                all.emplace_back(at->first, std::move(at->second.waiters));
                // Noted before the store is read, by the same rule as in caller(): a change during
                // the read makes look() read again.
                seen.push_back(at->second.change);
                at->second.waiters.clear();
                ++at;
            } else {
                at = parked_.erase(at);  // a match no one waits on: its place goes
            }
        }
        // Must be released here: look() locks the same mutex, which is not recursive, and a slow
        // read would hold up every handler.
        lock.unlock();
        std::vector<std::string> codes;
        for (const auto& [code, waiters] : all) codes.push_back(code);
        // Sorted by code because a match that is gone is simply absent from the result, so
        // positions need not line up with the codes asked for.
        std::map<std::string, StoredMatch> found;
        for (StoredMatch& m : storage_.matches(codes)) found.emplace(m.code, std::move(m));
        for (std::size_t i = 0; i < all.size(); ++i) {
            auto at = found.find(all[i].first);
            // A code that was not found is passed as nullopt, which look() takes to mean that the
            // match is gone.
            look(all[i].first, std::move(all[i].second), seen[i],
                 at == found.end() ? std::nullopt : std::optional(std::move(at->second)));
        }
        lock.lock();
    }
    // what is still parked is dropped unanswered: the front answers it as it stops
    parked_.clear();
}

}  // namespace accountservice
