#pragma once
// The banner that slides across the table after a goal.
#include "content/library.h"

namespace content {

// 512×256, "GOAL!" on a ribbon, transparent outside. Unlettered, the band is left for words
// the interface writes in its own font (the Chinese banner): pixels x 70–442, y 72–192.
Image goalBannerImage(bool lettered = true);

}  // namespace content
