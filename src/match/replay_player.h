#pragma once
// Plays a recorded match again on an engine whose store is a scratch one (never the
// player's): the recorded start state, then every recorded frame's input and wall time. At
// the end it tells whether the match came to what was recorded.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/recording.h"
#include "platform/core/result.h"

namespace platform {
class Engine;
}

namespace Drovane {

class SettingsStore;
class LogDigest;

struct ReplayVerdict {
    bool reproduced = false;
    std::string recordedScore, replayedScore;
    std::string difference;  // what differed, when not reproduced
};

class ReplayPlayer {
public:
    // version: this game's; a recording of another is refused by start().
    ReplayPlayer(platform::Engine& engine, SettingsStore& store, platform::Recording recording, std::string version);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Restores the start and loads the table; fails with why when the recording cannot be
    // played (another version, not a table, an incomplete header) or the table not opened.
    platform::Result<void> start();
    // Plays the next recorded frame and gives its wall seconds; nullopt when none is left
    // (or the frames are damaged).
    std::optional<double> step();
    // Why the frames could not be read on (empty while they can).
    const std::string& damage() const { return frames_.error(); }
    // Compares what the replay came to with the recording.
    ReplayVerdict verdict();

private:
    platform::Engine& engine_;
    SettingsStore& store_;
    nlohmann::json header_;
    std::string version_;
    platform::FrameReader frames_;
    std::unique_ptr<LogDigest> log_;
    std::optional<nlohmann::json> ended_;  // the outcome when the table's session ended
    int wakes_ = 0;
    platform::Result<void> restored_;  // fails when a recorded class-wide value fits no field
};

}  // namespace Drovane
