// The window's start has libX11 keep the parsed compose table in the game's own private
// folder, unless the player keeps one of their own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/video.h"

namespace {

namespace fs = std::filesystem;

// Puts the variable back when it goes out of scope, so the test can change it for the whole
// process and still leave later tests what they had.
class PlayersSetting {
public:
    PlayersSetting() {
        if (const char* v = std::getenv("XCOMPOSECACHE")) saved_ = v;
    }
    ~PlayersSetting() {
        if (saved_)
            setenv("XCOMPOSECACHE", saved_->c_str(), 1);
        else
            unsetenv("XCOMPOSECACHE");
    }

private:
    // Empty means the variable was not set at all, which the destructor restores by unsetting it,
    // not by setting an empty text.
    std::optional<std::string> saved_;
};

TEST(ComposeCache, APrivateFolderIsNamedUnlessThePlayerNamedOne) {
#if defined(__linux__) && !defined(__ANDROID__)
    // Declared before the first change, so an ASSERT that returns early still restores the
    // setting.
    PlayersSetting restored;
    const fs::path root = fs::temp_directory_path() / ("compose-cache-test-" + std::to_string(::getpid()));
    fs::remove_all(root);

    unsetenv("XCOMPOSECACHE");
    platform::sdl::keepComposeTableIn(root / "cache");
    ASSERT_NE(std::getenv("XCOMPOSECACHE"), nullptr);
    EXPECT_EQ(fs::path(std::getenv("XCOMPOSECACHE")), root / "cache");
    // The mask keeps only the read, write and execute bits, which must be 0700.
    EXPECT_EQ(fs::status(root / "cache").permissions() & fs::perms::all, fs::perms::owner_all);

    setenv("XCOMPOSECACHE", "/the/players/own", 1);
    platform::sdl::keepComposeTableIn(root / "other");
    EXPECT_STREQ(std::getenv("XCOMPOSECACHE"), "/the/players/own");
    EXPECT_FALSE(fs::exists(root / "other"));
    fs::remove_all(root);
#else
    GTEST_SKIP() << "only Linux desktops have libX11's compose cache";
#endif
}

}  // namespace
