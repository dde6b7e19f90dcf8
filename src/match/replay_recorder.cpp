/*
 * Writes match sessions as numbered files, fed by two engine hooks. A waking scene closes the open
 * session and, if it is a match table, opens another with its start state; each starting frame
 * appends time, input and any new screen size. finish() adds the outcome, writes the file and
 * prunes the folder. session_ is null while nothing is recorded, which both frameStarting() and
 * finish() test. ReplayPlayer assigns the same sceneStarting hook, so the two cannot share an
 * engine.
 */
#include "match/replay_recorder.h"

#include <algorithm>
#include <cstdio>

#include "match/replay_session.h"
#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "store/keys.h"
#include "store/settings_store.h"

namespace Drovane {

namespace {

constexpr std::string_view kPrefix = "match-";
constexpr std::string_view kSuffix = ".replay";
constexpr int kMostKept = 200;

// The number in "match-000042.replay", or -1 for any other name.
long long replayNumber(const std::filesystem::path& p) {
    const std::string name = p.filename().string();
    // The length test demands at least one character between prefix and suffix: "match-.replay"
    // has 13, exactly 6 + 7, and gives -1. It also keeps the subtractions below from wrapping.
    if (name.size() <= kPrefix.size() + kSuffix.size() || name.compare(0, kPrefix.size(), kPrefix) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return -1;
    const std::string digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // Twelve digits at most, so stoll() cannot overflow a long long.
    if (digits.empty() || digits.size() > 12 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::stoll(digits);
}

}  // namespace

struct ReplayRecorder::Session {
    platform::Recording recording;
    platform::FrameWriter frames;
    LogDigest log;
    // The screen size last recorded; a frame stores a size only when it differs from this.
    platform::Vec2 screen;
};

ReplayRecorder::ReplayRecorder(platform::Engine& engine, SettingsStore& store, std::filesystem::path folder,
                               std::string version)
    : engine_(engine), store_(store), folder_(std::move(folder)), version_(std::move(version)) {
    engine_.sceneStarting = [this](platform::Scene& scene) { sceneStarting(scene.id()); };
    engine_.frameStarting = [this] { frameStarting(); };
}

ReplayRecorder::~ReplayRecorder() {
    // The hooks go first since they capture this. finish() then saves a session still open, so the
    // engine and store must still be alive here.
    engine_.sceneStarting = nullptr;
    engine_.frameStarting = nullptr;
    finish();
}

void ReplayRecorder::sceneStarting(const std::string& sceneId) {
    // Closes the old session before the table test, so leaving a table for any other scene also
    // ends its recording.
    finish();
    if (!isMatchTable(sceneId)) return;
    session_ = std::make_unique<Session>();
    session_->recording.header = startState(engine_, store_, sceneId, version_);
    session_->screen = platform::screenSize(engine_);
}

void ReplayRecorder::frameStarting() {
    if (!session_) return;
    // Room for the largest header is set aside in advance, because the outcome is added only at
    // the end. Past either limit the whole session is dropped and no file is written.
    if (session_->frames.count() >= platform::kMostRecordedFrames ||
        session_->frames.size() + platform::kMostHeaderBytes >= platform::kMostReplayBytes) {
        platform::log("replay: this session is longer than a replay keeps; it is not recorded");
        session_.reset();
        return;
    }
    const platform::Vec2 screen = platform::screenSize(engine_);
    std::optional<platform::Vec2> resized;
    if (screen.x != session_->screen.x || screen.y != session_->screen.y) {
        resized = screen;
        session_->screen = screen;
    }
    // The unscaled time is kept because the replay passes it to Engine::frame(), while the time
    // scale is restored from the header.
    session_->frames.add(engine_.time().unscaledDeltaTime, engine_.input().applied(), resized);
}

void ReplayRecorder::finish() {
    if (!session_) return;
    // Taking the session out leaves session_ null, so a second call does nothing and every early
    // return discards the recording.
    std::unique_ptr<Session> s = std::move(session_);
    s->recording.header["outcome"] = outcome(engine_, store_, s->log);
    if (s->recording.header.dump().size() > platform::kMostHeaderBytes) {
        platform::log("replay: not kept: the table's start and outcome are larger than a replay holds");
        return;
    }
    s->recording.frameCount = s->frames.count();
    s->recording.frames = s->frames.finish();

    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    long long next = 1;
    // One above the highest number present: 3 and 7 give 8. Gaps are not filled, so number order
    // stays age order, on which pruning relies.
    for (const auto& p : listReplays(folder_)) next = std::max(next, replayNumber(p) + 1);
    char name[40];  // room for any long long, though the folder keeps numbers small
    std::snprintf(name, sizeof name, "match-%06lld.replay", next);
    const std::filesystem::path path = folder_ / name;
    if (auto written = platform::writeFileAtomically(path, platform::encodeRecording(s->recording)); !written) {
        platform::log("replay: not kept: " + written.error());
        return;
    }
    lastWritten_ = path;
    const int kept = store_.readInt(keys::SettingsReplaysKept, keys::DefaultReplaysKept);
    // Pruning follows the write, and at least one replay is kept, so the file just written, having
    // the highest number, stays.
    pruneReplays(folder_, kept);
}

std::vector<std::filesystem::path> listReplays(const std::filesystem::path& folder) {
    std::vector<std::pair<long long, std::filesystem::path>> found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const long long n = replayNumber(entry.path());
        if (n >= 0 && entry.is_regular_file(ec)) found.emplace_back(n, entry.path());
    }
    // Sorts by number, not by name: as text, "match-1000000.replay" would come before
    // "match-999999.replay".
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> out;
    for (auto& [n, p] : found) out.push_back(std::move(p));
    return out;
}

void pruneReplays(const std::filesystem::path& folder, int keep) {
    // A setting of 0 or less keeps 1 replay, and 500 keeps 200.
    keep = std::clamp(keep, 1, kMostKept);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        // ".match-000007.replay.part": a write that never finished
        if (name.size() > 5 && name[0] == '.' && name.compare(name.size() - 5, 5, ".part") == 0)
            std::filesystem::remove(entry.path(), ec);
    }
    auto replays = listReplays(folder);
    // With 12 replays and keep 10, indexes 0 and 1 go. Adding keep to i, instead of subtracting it
    // from the size, avoids unsigned wrap when there are fewer files than keep.
    for (std::size_t i = 0; i + static_cast<std::size_t>(keep) < replays.size(); ++i)
        std::filesystem::remove(replays[i], ec);
}

}  // namespace Drovane
