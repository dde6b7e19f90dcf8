/*
 * Runs a recorded match through an engine and compares the end with the recorded end. start()
 * checks the header, restores the store, language and screen, hooks scene waking and loads the
 * table; the hook restores the rest at the first wake and takes the outcome at the second. Each
 * step() then feeds one frame to the engine, and verdict() compares the outcomes part by part.
 * Engine and store are held by reference and must outlive the player.
 */
#include "match/replay_player.h"

#include "match/replay_session.h"
#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "store/settings_store.h"

namespace Drovane {

namespace {

// ": name was A, is B" for the first member of two objects that differs, else "".
std::string firstDifference(const nlohmann::json& recorded, const nlohmann::json& replayed) {
    // The score is an array and "finished" a truth value, so differences in those parts add no
    // member name.
    if (!recorded.is_object() || !replayed.is_object()) return "";
    // The replayed members are the ones walked: one that the recording lacks shows as "was null".
    for (const auto& [name, value] : replayed.items()) {
        const nlohmann::json was = recorded.value(name, nlohmann::json());
        if (was != value) return ": " + name + " was " + was.dump() + ", is " + value.dump();
    }
    return "";
}

void keepCommonMembers(nlohmann::json& a, nlohmann::json& b) {
    if (!a.is_object() || !b.is_object()) return;
    // erase() returns the next iterator, so the loop moves on whether a member is kept or dropped.
    for (auto it = a.begin(); it != a.end();) it = b.contains(it.key()) ? std::next(it) : a.erase(it);
    for (auto it = b.begin(); it != b.end();) it = a.contains(it.key()) ? std::next(it) : b.erase(it);
}

}  // namespace

ReplayPlayer::ReplayPlayer(platform::Engine& engine, SettingsStore& store, platform::Recording recording,
                           std::string version)
    : engine_(engine),
      store_(store),
      header_(std::move(recording.header)),
      version_(std::move(version)),
      frames_(std::move(recording.frames), recording.frameCount) {}

// The hook captures this, so it must not outlive the player.
ReplayPlayer::~ReplayPlayer() { engine_.sceneStarting = nullptr; }

platform::Result<void> ReplayPlayer::start() {
    if (auto playable = checkPlayable(header_, version_); !playable) return playable;
    // Comes after checkPlayable(), because the restore functions read header members without
    // testing them.
    restoreBeforeLoad(engine_, store_, header_);
    log_ = std::make_unique<LogDigest>();
    // The table wakes first; the next scene to wake ends the recorded session, as it did when
    // it was recorded.
    engine_.sceneStarting = [this](platform::Scene&) {
        // Wake 1 restores the state and wake 2 stores the outcome; ended_ is then set, so later
        // wakes change nothing.
        if (++wakes_ == 1) {
            restored_ = restoreOnWake(engine_, header_);
        } else if (!ended_) {
            ended_ = outcome(engine_, store_, *log_);
        }
    };
    if (auto loaded = engine_.loadSceneNow(header_["scene"].get<std::string>()); !loaded)
        return platform::Failure("cannot open the table: " + loaded.error());
    return restored_;
}

std::optional<double> ReplayPlayer::step() {
    auto frame = frames_.next();
    if (!frame) return std::nullopt;
    if (frame->screenSize) {
        if (auto* display = engine_.services().find<platform::Display>()) display->screenSize = *frame->screenSize;
    }
    // Input is queued before the frame runs, and the recorded time is passed in place of a
    // measured one, so the game sees both as they were.
    for (auto& e : frame->events) engine_.input().queue(std::move(e));
    engine_.frame(frame->dt);
    return frame->dt;
}

ReplayVerdict ReplayPlayer::verdict() {
    if (!log_) return {false, "?", "?", "the replay was not started"};
    nlohmann::json recorded = header_["outcome"];
    // Without a second wake the outcome is taken now, just as the recorder closes its last session
    // when it is destroyed.
    nlohmann::json replayed = ended_ ? *ended_ : outcome(engine_, store_, *log_);
    // Fields only one of the runs inspects (a script runner adds the engine's own) do not count.
    if (recorded.contains("state")) keepCommonMembers(recorded["state"], replayed["state"]);
    ReplayVerdict v;
    v.recordedScore = scoreText(recorded);
    v.replayedScore = scoreText(replayed);
    // The order decides what is reported: if both the score and the state differ, the verdict
    // names the score.
    static constexpr std::pair<const char*, const char*> kParts[] = {{"score", "the score"},
                                                                     {"finished", "whether the match finished"},
                                                                     {"state", "the match state"},
                                                                     {"store", "the stored settings"},
                                                                     {"log", "the game's log lines"}};
    for (auto [part, what] : kParts) {
        if (!recorded.contains(part) || recorded[part] != replayed[part]) {
            v.difference = std::string(what) + " not as recorded" + firstDifference(recorded.value(part, nlohmann::json()), replayed[part]);
            return v;
        }
    }
    v.reproduced = true;
    return v;
}

}  // namespace Drovane
