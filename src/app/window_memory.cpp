/*
 * Keeps the window's size and full-screen state between runs in a small JSON file. Reading checks
 * the file's shape, then the number types, then the range, and builds a result after all three
 * pass, so a caller gets a complete record or nothing. Writing fills a neighbouring file first and
 * then renames it over the real one.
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

std::optional<WindowMemory> readWindowMemory(const std::filesystem::path& file, std::string& problem) {
    std::ifstream in(file);
    // A file that cannot be opened leaves `problem` as it was, unlike the rejected contents below.
    if (!in) return std::nullopt;
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        problem = "not a JSON object";
        return std::nullopt;
    }
    const auto w = j.find("width"), h = j.find("height"), full = j.find("fullscreen");
    if (w == j.end() || h == j.end() || !w->is_number_integer() || !h->is_number_integer()) {
        problem = "no whole width and height";
        return std::nullopt;
    }
    // Wide integers let the range check come before the narrowing: 4294967396 would turn into 100
    // in a 32-bit int and pass.
    const auto width = w->get<long long>(), height = h->get<long long>();
    if (width < kLeast || height < kLeast || width > kMost || height > kMost) {
        problem = "a size of " + std::to_string(width) + "x" + std::to_string(height);
        return std::nullopt;
    }
    WindowMemory m{static_cast<int>(width), static_cast<int>(height), false};
    // A missing or non-boolean flag does not spoil the size; it stays false.
    if (full != j.end() && full->is_boolean()) m.fullscreen = full->get<bool>();
    return m;
}

bool writeWindowMemory(const std::filesystem::path& file, const WindowMemory& memory, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << nlohmann::json{{"width", memory.width}, {"height", memory.height}, {"fullscreen", memory.fullscreen}}.dump(2)
            << "\n";
        if (!out) {
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // The message is built before `remove` overwrites `ec`.
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace app
