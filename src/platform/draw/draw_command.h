#pragma once
// One step of drawing a frame, as the scene passes record it: the list of them is what any
// renderer of the frame draws, in order.
#include <vector>

#include "platform/draw/framebuffer.h"
#include "platform/draw/raster.h"

namespace platform::draw {

struct DrawCommand {
    enum class Kind { Fill, Quad, Ribbon } kind;
    PixelBox clip;
    Pixel colour = 0;  // Fill
    Quad quad;
    Paint paint;
    std::vector<RibbonPoint> ribbon;
    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

}  // namespace platform::draw
