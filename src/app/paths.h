#pragma once
// Where the game finds its scenes and keeps its data.
#include <filesystem>
#include <string>

namespace app {

// The scenes folder: next to the executable when installed, else the source tree's.
std::filesystem::path scenesDirectory();

// --data-dir when given, else $XDG_DATA_HOME/tablefootball, else ~/.local/share/tablefootball.
std::filesystem::path dataDirectory(const std::string& option);

// The id of the scene that opens first, from scenes/start.json.
std::string firstSceneId(const std::filesystem::path& scenesDir);

}  // namespace app
