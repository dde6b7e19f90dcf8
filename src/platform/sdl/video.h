#pragma once
// SDL's video and event subsystems for the life of the window; failing to start them is
// how the game learns there is no display.
#include <string>

namespace platform::sdl {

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
