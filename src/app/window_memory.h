#pragma once
// The desktop player's own small settings: the window's last size and whether it was full
// screen, kept in "window.json" beside the settings store. They belong to this computer's
// window, not to the game's progress, so they are not store keys.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/result.h"

namespace app {

struct WindowMemory {
    int width = 0, height = 0;  // the last size in a window (not full screen), window points
    bool fullscreen = false;
};

std::filesystem::path windowMemoryFile(const std::filesystem::path& dataDir);

// What was remembered; nothing when the file is absent or unreadable, which is no fault;
// a file that holds nonsense fails with what is wrong, for the log.
platform::Result<std::optional<WindowMemory>> readWindowMemory(const std::filesystem::path& file);

// Writes through a temporary file, so a crash mid-write leaves the old one; fails with the
// reason when it cannot.
platform::Result<void> writeWindowMemory(const std::filesystem::path& file, const WindowMemory& memory);

}  // namespace app
