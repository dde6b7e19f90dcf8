/*
 * Loads a recording and plays it through a ReplayPlayer, either in a tight loop that ends in an
 * exit code or a few frames at a time from the desktop loop. prepareReplay comes first: it points
 * the game's data folder at a scratch directory that is deleted with the ReplayToPlay it returns,
 * so that object has to outlive the game. In the window, drive turns keys and elapsed time into
 * calls of playOne, and updateNote shows the state they leave.
 */
#include "app/replay_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game.h"
#include "frontend/app_info.h"
#include "frontend/aspect_ratio_camera_fitter.h"
#include "match/replay_player.h"
#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "platform/core/given_file.h"
#include "platform/core/log.h"
#include "platform/run_screen.h"
#include "store/language_switch.h"

namespace app {

platform::Result<platform::Recording> readReplay(const std::string& path) {
    auto read = platform::readGivenFile(path, platform::kMostReplayBytes, "a replay");
    if (!read) return platform::Failure("cannot read " + path + ": " + read.error());
    auto decoded = platform::decodeRecording(*read);
    if (!decoded) return platform::Failure(path + ": " + decoded.error());
    return decoded;
}

ScratchData::ScratchData() {
    // mkdtemp overwrites the XXXXXX in place, so the pattern has to be a writable string. If it
    // fails, path_ stays empty and the destructor has nothing to remove.
    std::string pattern = (std::filesystem::temp_directory_path() / "tablefootball-replay-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
}

ScratchData::~ScratchData() {
    // The error code keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

std::unique_ptr<ReplayToPlay> prepareReplay(const Options& options) {
    auto recording = readReplay(options.replay);
    if (!recording) {
        std::cerr << "tablefootball: replay: " << recording.error() << "\n";
        return nullptr;
    }
    auto replay = std::make_unique<ReplayToPlay>();
    replay->recording = std::move(*recording);
    replay->gameOptions = options;
    // Has to follow the copy of the options, which would otherwise put the player's own dataDir
    // back.
    replay->gameOptions.dataDir = replay->scratch.path();
    return replay;
}

int replayHeadless(Game& game, const std::string& path, platform::Recording recording) {
    Drovane::ReplayPlayer player(game.engine(), game.store(), std::move(recording), Drovane::versionText());
    if (auto started = player.start(); !started) {
        std::cerr << "tablefootball: replay: " << path << ": " << started.error() << "\n";
        return kReplayUnreadable;
    }
    // The test is whether a frame was played, not how long it lasted, so a frame of 0 seconds does
    // not end the loop.
    while (player.step()) {
    }
    // Checked before the verdict, so a damaged file exits with 2 and not with 1, which means a
    // replay that ran but differed.
    if (!player.damage().empty()) {
        std::cerr << "tablefootball: replay: the file is damaged: " << player.damage() << "\n";
        return kReplayUnreadable;
    }
    const Drovane::ReplayVerdict v = player.verdict();
    if (v.reproduced) {
        std::cout << "final score " << v.replayedScore << " (as recorded)\n";
        return kReplayReproduced;
    }
    std::cout << "final score " << v.replayedScore << ", recorded " << v.recordedScore << ": the replay did not "
              << "reproduce the match (" << v.difference << ")\n";
    return kReplayDiffered;
}

namespace {
void logVerdict(Drovane::ReplayPlayer& player) {
    if (!player.damage().empty()) {
        platform::warn("replay: the file is damaged: " + player.damage());
        return;
    }
    const Drovane::ReplayVerdict v = player.verdict();
    platform::log("replay: final score " + v.replayedScore +
                  (v.reproduced ? " (as recorded)" : ", recorded " + v.recordedScore + " (" + v.difference + ")"));
}
}  // namespace

WindowReplay::WindowReplay(Game& game, platform::Recording recording, ShowNote showNote)
    : game_(game),
      player_(std::make_unique<Drovane::ReplayPlayer>(game.engine(), game.store(), std::move(recording),
                                                      Drovane::versionText())),
      showNote_(std::move(showNote)),
      fit_([&game](platform::Vec2 size) {
          Drovane::AspectRatioCameraFitter::fitMainCamera(game.engine().scene(), size);
      }) {}

// Defined here because the header only declares ReplayPlayer, and unique_ptr needs the full type
// to delete it.
WindowReplay::~WindowReplay() = default;

platform::Result<void> WindowReplay::start() {
    if (auto started = player_->start(); !started) return started;
    recorded_ = platform::screenSize(game_.engine());
    platform::log("replay: Space pauses, 2 doubles the speed, N steps a frame while paused, Escape ends");
    updateNote();
    return {};
}

std::vector<std::string> WindowReplay::note() const {
    const bool ch = Drovane::languageState().isChinese;
    // Two lines at most, so that the note stays in the margin above the table.
    std::vector<std::string> lines{std::string(ch ? "重播" : "REPLAY") + (speed_ != 1 && !ended_ ? "  ×2" : "")};
    // Ended wins over paused. Paused after 120 frames, the second line reads "paused · frame 120";
    // while playing there is no second line.
    if (ended_) lines.emplace_back(ch ? "已結束" : "ended");
    else if (paused_) lines.push_back((ch ? "暫停 · 第 " : "paused · frame ") + std::to_string(played_) + (ch ? " 格" : ""));
    return lines;
}

void WindowReplay::updateNote() {
    std::vector<std::string> lines = note();
    // drive calls this on every tick, so an unchanged note must cost neither a callback nor a
    // redraw. A step while paused changes the frame number and so gets its picture drawn.
    if (lines == shownNote_) return;
    shownNote_ = lines;
    if (showNote_) showNote_(std::move(lines));
    // A paused or ended replay runs no frames: its picture is drawn here, with the new note.
    platform::Engine& engine = game_.engine();
    if ((paused_ || ended_) && engine.draw && engine.scene()) engine.draw(*engine.scene());
}

// Plays one recorded frame and returns its length in seconds. At the end it returns 0, which pays
// off nothing in drive's loop, so that loop also has to test ended_.
double WindowReplay::playOne() {
    platform::RunScreen onRecorded(game_.engine(), recorded_, fit_);
    if (auto dt = player_->step()) {
        recorded_ = platform::screenSize(game_.engine());  // a recorded resize moves it
        ++played_;
        return *dt;
    }
    ended_ = true;
    logVerdict(*player_);
    return 0;
}

void WindowReplay::drive(const platform::Input& controls, double dt) {
    if (controls.getKeyDown("Escape")) game_.engine().requestQuit();
    if (controls.getKeyDown("Space")) paused_ = !paused_;
    if (controls.getKeyDown("2")) speed_ = speed_ == 1 ? 2 : 1;
    // Comes after the key checks so that Escape still quits once the recording is over.
    if (ended_) {
        updateNote();
        return;
    }
    if (paused_) {
        if (controls.getKeyDown("N") || controls.getKeyDown("Right")) playOne();
        updateNote();
        // Drops time owed from before the pause, so resuming starts from zero.
        owed_ = 0;
        return;
    }
    // Runs before the frames below, so when they reach the end, the "ended" note appears on the
    // next call. Example for the loop: at double speed a tick of 0.016 s owes 0.032; two recorded
    // frames of 0.02 s bring that to 0.012 and then -0.008, and the overshoot is carried into the
    // next tick.
    updateNote();
    // Recorded frames are played as the wall clock (times the speed) reaches them.
    owed_ += dt * speed_;
    while (owed_ > 0 && !ended_) owed_ -= playOne();
}

}  // namespace app
