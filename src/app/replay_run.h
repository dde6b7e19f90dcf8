#pragma once
// `--replay FILE`: plays a recorded match again, headless (the verdict as the exit code) or
// in the window (with pause, double speed and frame stepping). The replay plays on a scratch
// settings store; the player's own store and replays are never touched.
#include <functional>
#include <optional>
#include <string>

#include "platform/recording.h"

namespace platform {
class Engine;
}

namespace app {

struct Options;
class Game;

// Exit codes of a headless replay.
inline constexpr int kReplayReproduced = 0, kReplayDiffered = 1, kReplayUnreadable = 2;

// The recording in the file; else nullopt and why it is not one.
std::optional<platform::Recording> readReplay(const std::string& path, std::string& error);

// A settings store folder for one replay, removed with everything in it afterwards.
class ScratchData {
public:
    ScratchData();
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Plays the whole recording on game (made on a ScratchData folder) and prints the verdict.
int replayHeadless(Game& game, const std::string& path, platform::Recording recording);

}  // namespace app
