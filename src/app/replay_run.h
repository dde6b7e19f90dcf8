#pragma once
// `--replay FILE`: plays a recorded match again, headless (the verdict as the exit code) or
// in the window (with pause, double speed and frame stepping). The replay plays on a scratch
// settings store; the player's own store and replays are never touched.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/core/math.h"
#include "platform/core/recording.h"
#include "platform/core/result.h"

namespace platform {
class Engine;
class Input;
}
namespace Drovane {
class ReplayPlayer;
}

namespace app {

class Game;

// Exit codes of a headless replay.
inline constexpr int kReplayReproduced = 0, kReplayDiffered = 1, kReplayUnreadable = 2;

// The recording in the file, or why it is not one.
platform::Result<platform::Recording> readReplay(const std::string& path);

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

// A replay ready to play: its recording, a scratch folder, and the options of a game whose
// settings store lives there.
struct ReplayToPlay {
    platform::Recording recording;
    ScratchData scratch;
    Options gameOptions;
};
// The replay of options.replay; null, with the reason on stderr, when it cannot be read.
std::unique_ptr<ReplayToPlay> prepareReplay(const Options& options);

// Plays the whole recording on game (made on a ScratchData folder) and prints the verdict.
int replayHeadless(Game& game, const std::string& path, platform::Recording recording);

// A replay in the window, at the recorded pace: Space pauses and resumes, 2 doubles the
// speed and back, N (or the right arrow) plays one frame while paused, Escape ends. The
// verdict is logged when the recording ends; the last picture stays until Escape. A note in
// the picture's corner says it is a replay and how it plays (paused at which frame, ×2, ended);
// `showNote` hands it to the screen, which draws it over the table's pictures. The recorded
// frames play on the recorded screen, which their pointer positions belong to, and the
// picture is drawn at the window's own size.
class WindowReplay {
public:
    using ShowNote = std::function<void(std::vector<std::string>)>;
    WindowReplay(Game& game, platform::Recording recording, ShowNote showNote);
    ~WindowReplay();
    // Fails with why when the replay cannot start.
    platform::Result<void> start();
    // The desktop loop's driver.
    void drive(const platform::Input& controls, double dt);

    // The corner note's lines for the state the replay is in.
    std::vector<std::string> note() const;

private:
    double playOne();
    void updateNote();
    Game& game_;
    std::unique_ptr<Drovane::ReplayPlayer> player_;
    ShowNote showNote_;
    std::vector<std::string> shownNote_;
    bool paused_ = false, ended_ = false;
    double speed_ = 1, owed_ = 0;
    std::uint64_t played_ = 0;  // frames played so far
    platform::Vec2 recorded_;  // the recorded screen the next frame plays on
    std::function<void(platform::Vec2)> fit_;
};

}  // namespace app
