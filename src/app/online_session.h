#pragma once
// One online match of this device, from finding the other device to the end of the table:
// made here (the host, side one) or joined by code (the guest, side two), its two set-ups
// written to the store, the Game table started alike on both devices and run in lockstep
// through the match service. When the match ends (its result, a side leaving, the two tables
// going apart, the other side gone), the frames are this device's own again.
//
// The steps block until the service answers (on loopback, a millisecond or so): the script
// commands use them as they are, the set-up screen's online page one at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "account/match_connection.h"
#include "match/online_table.h"
#include "platform/core/result.h"
#include "platform/lockstep_driver.h"

namespace platform {
class Engine;
class HttpClient;
class Scene;
}
namespace Drovane {
class SettingsStore;
}

namespace app {

class OnlineSession {
public:
    // headless: frames wait for the other side (script runs); else they keep the wall clock.
    OnlineSession(platform::Engine& engine, Drovane::SettingsStore& store, platform::HttpClient& http, bool headless);
    ~OnlineSession();
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    // A step's answer: what it came to, or the problem the page shows and the log reads.
    template <class T>
    using Step = platform::Result<T, MatchProblem>;

    // Asks the service for a match with this device's set-up; its code, or why not. A device
    // plays one match at a time: once a match is over (or while the one it made or joined has
    // not started its table), it may make or join another.
    Step<std::string> create();
    // Joins the match of that code (typed as a player would), or comes back to it.
    Step<void> join(const std::string& typed);
    // Waits at most that long for the guest (the host's side), then starts the table.
    Step<void> start(double mostSeconds);
    // Whether the guest has joined, asked without waiting; why not known, if so.
    Step<bool> guestJoined();
    // Opens the table at the end of this frame (from a button or a frame's update), once
    // the guest is there; why not, if so.
    Step<void> startAtFrameEnd();

    // A table runs in lockstep now.
    bool playing() const { return driver_ && driver_->steering(); }
    // The match has come to an end, whichever way.
    bool over() const { return over_; }
    const std::string& code() const { return code_; }

private:
    // Lets go of the match before, unless its table is on; false then.
    bool free();
    Step<bool> askStatus(int waitMs);
    // Readies everything the table needs; the driver is made as the table starts.
    Step<void> prepareTable();
    void tableStarting();
    void ran();
    void changed(platform::LockstepState state);
    void stop();

    platform::Engine& engine_;
    Drovane::SettingsStore& store_;
    platform::HttpClient& http_;
    bool headless_;
    MatchIdentity id_;
    std::string code_;
    int side_ = -1;
    std::uint32_t seed_ = 0;
    nlohmann::json host_, guest_;
    std::uint32_t ownKept_ = 0;
    std::unique_ptr<MatchConnection> connection_;
    std::unique_ptr<Drovane::OnlineTable> table_;
    std::unique_ptr<platform::LockstepDriver> driver_;
    std::function<void(platform::Scene&)> previousStarting_;
    std::uint64_t tableLoad_ = 0;
    bool startingTable_ = false, tableStarted_ = false, over_ = false;
};

}  // namespace app
