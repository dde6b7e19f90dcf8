#pragma once
// The banner that slides across the table after a goal.
#include "content/library.h"

namespace content {

Image goalBannerImage();  // 512×256, "GOAL!" on a ribbon, transparent outside

}  // namespace content
