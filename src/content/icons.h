#pragma once
// Badges and backings for the menus and the shop.
#include "content/geometry.h"
#include "content/library.h"

namespace content {

// A gold star with a dark edge, composited over what is there.
void drawStar(Image& image, Vec2 centre, float radius);

Image lockBadgeImage();  // 64×64 padlock
Image tickBadgeImage();  // 64×64 white tick on green
Image starBadgeImage();  // 64×64
Image coinIconImage();   // 64×64
Image buttonImage();     // 256×96
Image panelImage();      // 512×288
// 256×256 shop cards: a slate one for what is still for sale, a green one with a gold rim
// for what is owned.
Image cardImage(bool owned);

}  // namespace content
