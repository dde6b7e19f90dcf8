// A replay file as --replay reads it. The first byte picks what the rest is: a whole file
// (container, header, frames), a header alone (past the checksum, as the table would start
// from it), or packed frames alone (a count, then the frames).
#include <cstdint>
#include <cstring>
#include <string>

#include "frontend/app_info.h"
#include "fuzz_dir.h"
#include "match/replay_session.h"
#include "platform/core/engine.h"
#include "platform/core/recording.h"
#include "store/settings_store.h"

namespace {

platform::Engine& engine() {
    static platform::Engine* e = new platform::Engine(std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes", 1);
    return *e;
}
Drovane::SettingsStore& store() {
    static Drovane::SettingsStore* s = new Drovane::SettingsStore(fuzzing::runFolder() / "replay-store");
    return *s;
}

void startFrom(const nlohmann::json& header) {
    if (!Drovane::checkPlayable(header, Drovane::versionText())) return;
    Drovane::restoreBeforeLoad(engine(), store(), header);
    // A recorded value that fits no field stops the restoring; nothing more is asked of it here.
    static_cast<void>(Drovane::restoreOnWake(engine(), header));
}

// A file may claim any number of frames, and a run of empty frames costs a few bytes: past a
// match's worth the reader's work is the same, so reading stops there.
void readFrames(std::string bytes, std::uint32_t count) {
    platform::FrameReader frames(std::move(bytes), count);
    for (int i = 0; i < 200000 && frames.next(); ++i) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            platform::Result<platform::Recording> decoded = platform::decodeRecording(rest);
            if (!decoded) break;
            startFrom(decoded->header);
            readFrames(decoded->frames, decoded->frameCount);
            break;
        }
        case 1: {
            nlohmann::json header = nlohmann::json::parse(rest, nullptr, false);
            if (!header.is_discarded()) startFrom(header);
            break;
        }
        default: {
            if (rest.size() < 4) break;
            std::uint32_t count = 0;
            std::memcpy(&count, rest.data(), 4);
            readFrames(std::string(rest.substr(4)), count);
        }
    }
    return 0;
}
