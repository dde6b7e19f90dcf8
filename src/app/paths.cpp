/*
 * Finds the scenes, the data folder and the first scene by trying one source after another, each
 * ending in a fallback, so a caller gets an answer even with nothing set up.
 */
#include "app/paths.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace app {

std::filesystem::path scenesDirectory() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // start.json marks a real scenes folder. For /usr/bin/tablefootball the second candidate
        // is /usr/bin/../share/tablefootball/scenes.
        for (auto candidate : {exe.parent_path() / "scenes", exe.parent_path() / "../share/tablefootball/scenes"})
            if (std::filesystem::exists(candidate / "start.json", ec)) return candidate;
    }
    return std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes";
}

std::filesystem::path dataDirectory(const std::string& option) {
    if (!option.empty()) return option;
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "tablefootball";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local/share/tablefootball";
    return std::filesystem::current_path() / "tablefootball-data";
}

std::string firstSceneId(const std::filesystem::path& scenesDir) {
    std::ifstream in(scenesDir / "start.json");
    if (!in) return "Game";
    // The flags turn exceptions off and allow comments; unparsable text gives a discarded value,
    // which is no object and so ends in "Game".
    auto doc = nlohmann::json::parse(in, nullptr, false, true);
    if (doc.is_object() && doc.contains("firstScene") && doc["firstScene"].is_string())
        return doc["firstScene"].get<std::string>();
    return "Game";
}

}  // namespace app
