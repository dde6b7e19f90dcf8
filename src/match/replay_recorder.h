#pragma once
// Records every session on a match table as it is played, into the replays folder: the
// start state, every frame's wall time and input, and what the session came to. A session
// ends when the next scene wakes or the recorder goes (the game quits); its file is then
// written through a temporary file and renamed, and the oldest replays beyond the number
// kept are removed. Nothing here touches the settings store's file.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/recording.h"

namespace platform {
class Engine;
}

namespace Drovane {

class SettingsStore;
class LogDigest;

class ReplayRecorder {
public:
    ReplayRecorder(platform::Engine& engine, SettingsStore& store, std::filesystem::path folder, std::string version);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // Where the last finished session was written (empty before the first).
    const std::filesystem::path& lastWritten() const { return lastWritten_; }

private:
    struct Session;
    void sceneStarting(const std::string& sceneId);
    void frameStarting();
    void finish();

    platform::Engine& engine_;
    SettingsStore& store_;
    std::filesystem::path folder_;
    std::string version_;
    std::unique_ptr<Session> session_;
    std::filesystem::path lastWritten_;
};

// Replays in the folder, oldest first ("match-000001.replay", …).
std::vector<std::filesystem::path> listReplays(const std::filesystem::path& folder);

// Removes the oldest replays so that at most keep remain, and leftovers of interrupted writes.
void pruneReplays(const std::filesystem::path& folder, int keep);

}  // namespace Drovane
