#include "app/replay_run.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game.h"
#include "frontend/app_info.h"
#include "match/replay_player.h"

namespace app {

std::optional<platform::Recording> readReplay(const std::string& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no replay file at " + path;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in && !in.eof()) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    platform::DecodedRecording decoded = platform::decodeRecording(bytes.str());
    if (!decoded.recording) {
        error = path + ": " + decoded.error;
        return std::nullopt;
    }
    return std::move(decoded.recording);
}

ScratchData::ScratchData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tablefootball-replay-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) path_ = made;
}

ScratchData::~ScratchData() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

int replayHeadless(Game& game, const std::string& path, platform::Recording recording) {
    Drovane::ReplayPlayer player(game.engine(), game.store(), std::move(recording), Drovane::versionText());
    if (auto error = player.start()) {
        std::cerr << "tablefootball: replay: " << path << ": " << *error << "\n";
        return kReplayUnreadable;
    }
    while (player.step()) {
    }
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

}  // namespace app
