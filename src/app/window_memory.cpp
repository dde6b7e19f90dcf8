/*
 * Stores the window's size and full-screen flag as a small JSON object and reads it back with its
 * values checked. A file that cannot be opened gives an empty result, while bad content gives a
 * failure with its reason.
 */
#include "app/window_memory.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace app {

namespace {
// Sizes outside these are not a window anyone left behind.
constexpr int kLeast = 64, kMost = 16384;
}  // namespace

std::filesystem::path windowMemoryFile(const std::filesystem::path& dataDir) { return dataDir / "window.json"; }

platform::Result<std::optional<WindowMemory>> readWindowMemory(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::optional<WindowMemory>();
    // With exceptions turned off, a syntax error comes back as a discarded value.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return platform::Failure("not a JSON object");
    const auto w = j.find("width"), h = j.find("height"), full = j.find("fullscreen");
    if (w == j.end() || h == j.end() || !w->is_number_integer() || !h->is_number_integer())
        return platform::Failure("no whole width and height");
    // Read wide so the range check sees the real number; 4294967360 cut to a 32-bit int would pass
    // as 64.
    const auto width = w->get<long long>(), height = h->get<long long>();
    if (width < kLeast || height < kLeast || width > kMost || height > kMost)
        return platform::Failure("a size of " + std::to_string(width) + "x" + std::to_string(height));
    WindowMemory m{static_cast<int>(width), static_cast<int>(height), false};
    // A missing or non-boolean flag means windowed; the size is still used.
    if (full != j.end() && full->is_boolean()) m.fullscreen = full->get<bool>();
    return std::optional<WindowMemory>(m);
}

platform::Result<void> writeWindowMemory(const std::filesystem::path& file, const WindowMemory& memory) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Kept in the same folder so that the rename stays within one file system.
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"width", memory.width}, {"height", memory.height}, {"fullscreen", memory.fullscreen}}.dump(2)
            << "\n";
        if (!out) return platform::Failure("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The message is built first because remove reuses ec.
        std::string why = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return platform::Failure(std::move(why));
    }
    return {};
}

}  // namespace app
