#pragma once
// The table's small pictures: ball, flick arrows and rings, timer bars,
// penalty lamps, net, post and trail.
#include "content/geometry.h"
#include "content/library.h"

namespace content {

// A ball of `radius` lit from the top left, composited over what is there.
void drawBall(Image& image, Vec2 centre, float radius);

Image ballImage();                   // 128×128
Image ballMapImage();                // 256×128, the ball's panels wrapped by longitude and latitude
Image powerArrowImage();             // 256×64, along +x
Image aimArrowImage();               // 512×32, along +x
Image powerRingImage();              // 128×128
Image selectRingImage();             // 128×128
Image timerBarImage();               // 256×32
Image barBackImage();                // 256×32
Image lampImage(std::uint32_t rgb);  // 64×64 glass lamp of that colour (0xRRGGBB)
Image netImage();                    // 64×64, tiles
Image postImage();                   // 32×128
Image trailImage();                  // 64×16, strongest at the right
Image whiteImage();                  // 1×1

}  // namespace content
