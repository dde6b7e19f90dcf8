#pragma once
// The picture after the leading draw commands that stayed the same from one frame to the
// next (the bars, the background and the pitch while the camera and the screen size stay
// put, and whatever rests on them), kept so that a frame copies it instead of drawing
// those commands again. Any change among them, a new screen size or a camera move (which
// changes every world command) makes it drawn afresh. Where what follows them covers the
// picture with something opaque it is not copied.
//
// The kept picture is opaque (the leading commands are the bars and the viewport's
// background, which tile the screen), so it holds three bytes a pixel: a quarter less room
// than a picture of the screen.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/draw/draw_command.h"
#include "platform/draw/framebuffer.h"

namespace platform::draw {

class BackgroundCache {
public:
    struct Plan {
        std::size_t kept = 0;  // leading commands the kept picture holds
        bool redraw = false;   // they must be drawn, and the picture taken with keep(), first
    };
    // May a command be kept? Not one whose picture may be gone by the next frame (text).
    using Keepable = std::function<bool(const DrawCommand&)>;

    // previous: the commands of the frame drawn last, at the same size or not.
    Plan plan(const std::vector<DrawCommand>& commands, const std::vector<DrawCommand>& previous, int width,
              int height, const Keepable& keepable);
    // The picture is taken anew at the next plan (the textures the kept commands name are gone).
    void forget() { kept_ = 0; }

    // Takes the rows of a frame in which just the kept commands are drawn as the kept
    // picture. Bands of rows may be taken at the same time from different threads.
    void keep(const Framebuffer& drawn, PixelBox rows);
    // The kept picture's pixels in `area` into the same place of the target.
    void copy(Framebuffer& target, PixelBox area) const;

private:
    int width_ = 0, height_ = 0;
    std::unique_ptr<std::uint8_t[]> rgb_;  // R, G, B of each pixel, row after row
    std::size_t kept_ = 0;
};

}  // namespace platform::draw
