#pragma once
// Where one frame's picture differs from the frame before it, found from their draw lists
// alone: a pixel shows the same colour when the commands that reach it are the same, in the
// same order, as last time. The lists are lined up in order; a command without its like in
// the other list marks what it reaches, in both frames, as changed.
#include <vector>

#include "platform/draw/draw_command.h"
#include "platform/draw/framebuffer.h"

namespace platform::draw {

// The parts of `frame` whose pixels may differ between the pictures of `before` and `now`,
// as boxes that do not overlap, into `areas` (empty when the pictures are the same). Many
// or large changes come out as fewer, larger boxes, up to the whole frame.
void changedAreas(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& now, PixelBox frame,
                  std::vector<PixelBox>& areas);

}  // namespace platform::draw
