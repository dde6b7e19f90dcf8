#pragma once
// SDL's video and event subsystems for the life of the window; failing to start them is
// how the game learns there is no display.
#include <filesystem>
#include <string>

namespace platform::sdl {

// On an X11 desktop, has libX11 keep the parsed keyboard compose table in `folder` (made,
// private to the player, when missing). Reading the table is most of the time SDL takes to
// start its video; the kept form serves every later start while the table stays the same.
// It sets an environment variable, so it is called before any thread starts. A player's own
// XCOMPOSECACHE stays as it is (libX11 keeps no cache for root either way); off Linux desktops
// it does nothing.
void keepComposeTableIn(const std::filesystem::path& folder);

class Video {
public:
    Video();
    ~Video();
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool started_ = false;
    bool ok_ = false;
    std::string error_;
};

}  // namespace platform::sdl
