#pragma once
// Online matches between two signed-in devices: create, join, wait for the other side, send
// inputs, receive inputs, end. Knows nothing of HTTP; the front hands it the decoded form.
// Every request carries the device's session ("dudid", "token") and the application key,
// and is refused without a valid session.
//
// The service relays each side's input frames and state hashes as the wire's text, keeping
// them until the match ends, so that a device that dropped out can catch up. It reads no
// event: each device checks what it receives. A receive that finds nothing new waits (a
// bounded while) for the other side to send, so an input crosses in one round trip. A wait
// holds no thread: the request is parked with its deadline and answered by the send that
// brings its news on this copy, or by the look at the store every storeLookEvery that finds
// what another copy kept (one read for all the matches with parked requests). A send holds no
// thread either: it is answered once the storage committed its inputs.
#include "account_service.h"
#include "match_storage.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace accountservice {

struct MatchSettings {
    Seconds unjoinedLifetime = 10 * 60;  // a code no one joined expires
    Seconds longestMatch = 6 * 3600;     // any match is forgotten after this
    std::chrono::milliseconds longestWait{1000};  // a receive waits at most this long
};

// The codes' letters: no two that a player could take for one another (0/O, 1/I/L, 2/Z, 5/S, 8/B, 6/G, Q).
inline constexpr std::string_view matchCodeLetters = "ACDEFHJKMNPRTUVWXY3479";
inline constexpr std::size_t matchCodeLength = 6;
// The longest input message a device sends at once.
inline constexpr std::size_t maxMatchDataBytes = 12 * 1024;
// How often the parked requests of a match look at the store for what another copy kept.
inline constexpr auto storeLookEvery = std::chrono::milliseconds(50);

class MatchService {
public:
    MatchService(AccountService& accounts, MatchStorage& storage, MatchSettings settings, std::function<Seconds()> clock);
    ~MatchService();
    MatchService(const MatchService&) = delete;
    MatchService& operator=(const MatchService&) = delete;

    using Done = std::function<void(Answer)>;
    // The storage could not keep a send's inputs: why, for the log (the request fails).
    using Failed = std::function<void(const std::string& why)>;

    Answer create(const Form& form);
    Answer join(const Form& form);
    Answer end(const Form& form);
    // These may wait for news or for the storage: `done` gets the answer once, now or from
    // another thread later.
    void status(const Form& form, Done done);
    void receive(const Form& form, Done done);
    void send(const Form& form, Done done, Failed failed);

private:
    struct Caller;
    // What a request names besides a valid session: nothing, a match, or a match it plays in.
    enum class Needs { Session, Match, Side };
    // A parked status (waiting for the guest) or receive (for the other side's frames).
    struct Waiter {
        bool forGuest = false;
        int side = 0;  // a receive's: whose frames
        std::uint32_t from = 0, hashFrom = 0;
        std::chrono::steady_clock::time_point deadline;
        StoredMatch last;  // the match as last seen
        Done done;
    };
    struct Parking {
        std::vector<Waiter> waiters;
        std::uint64_t change = 0;  // the latest of changes_ that touched the match on this copy
    };
    // Every handler's prologue: the session checked, then the match and the side `needs`
    // asks for; otherwise the refusal to answer.
    std::optional<Caller> caller(const Form& form, Needs needs, Answer& refusal);
    Parking& parkingOf(const std::string& code);  // under mutex_
    // Answers the waiters of a match that have news in `now` (the match as read after its
    // change `seen`, or nullopt when it is gone) or whose deadline passed and parks the
    // others, reading the match again when it changed meanwhile.
    void look(const std::string& code, std::vector<Waiter> waiters, std::uint64_t seen, std::optional<StoredMatch> now);
    // Wakes the match's waiters after a change on this copy; a send hands its side and the
    // match as it left it.
    void changed(const std::string& code, std::optional<std::pair<int, StoredMatch>> sent = std::nullopt);
    void lookEvery();
    // A send's answer once the storage has its outcome; `match` as the send read it.
    void answerSend(StoredMatch match, int side, bool left, KeptFrames kept, const Done& done, const Failed& failed);

    AccountService& accounts_;
    MatchStorage& storage_;
    MatchSettings settings_;
    std::function<Seconds()> clock_;
    std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Parking> parked_;  // by match code
    std::uint64_t changes_ = 0;              // counts the sends, joins and ends on this copy
    std::size_t sending_ = 0;                // sends the storage has not answered yet
    std::condition_variable sent_;
    std::thread looker_;
};

// A side's message as the service keeps it: its frames (each the wire's JSON text) and hashes,
// and whether the side left.
struct MatchMessage {
    MatchFrames run;
    bool left = false;
};
// The message in a send's "data", its sizes bounded; nullopt when it is not one. The events
// are not read: the other device checks them.
std::optional<MatchMessage> readMatchMessage(const std::string& text);

// A new code of matchCodeLength letters from matchCodeLetters.
std::string newMatchCode();
// The code as a player typed it (spaces and case forgiven), or empty when it cannot be one.
std::string normalMatchCode(const std::string& typed);

}  // namespace accountservice
