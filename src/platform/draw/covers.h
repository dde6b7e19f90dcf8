#pragma once
// Leaving out what a later opaque picture hides. A frame paints many pixels more than once
// (the background under the pitch, the whole table under a page's panel) and only the last
// opaque paint of a pixel shows, so earlier commands are drawn only where no later opaque
// cover lies. The picture is the same as drawing every command everywhere.
#include <cstddef>
#include <vector>

#include "platform/draw/draw_command.h"
#include "platform/draw/framebuffer.h"

namespace platform::draw {

// The pixels a command may touch.
PixelBox reachOf(const DrawCommand& command);

// The pixels a command paints opaque whatever lies under them: an opaque fill, or an
// upright unmasked quad of an opaque picture or colour less its smoothed edge. Empty for a
// command that may let anything show.
PixelBox opaqueCover(const DrawCommand& command);

// `box` less the holes, as boxes that do not overlap, appended to `out`.
void subtract(PixelBox box, const std::vector<PixelBox>& holes, std::vector<PixelBox>& out);

// Where each command of a run [from, to) of the list still needs drawing: the part of its
// reach that the covers of the commands after it in the run leave showing.
class Culling {
public:
    void plan(const std::vector<DrawCommand>& commands, std::size_t from, std::size_t to, PixelBox frame);
    // The parts of command i (from <= i < to) to draw; none when it is wholly hidden.
    const std::vector<PixelBox>& parts(std::size_t i) const { return parts_[i - from_]; }
    // The covers of the whole run: what lies under the run shows only outside them.
    const std::vector<PixelBox>& covers() const { return covers_; }

private:
    std::size_t from_ = 0;
    std::vector<std::vector<PixelBox>> parts_;
    std::vector<PixelBox> covers_;
};

}  // namespace platform::draw
