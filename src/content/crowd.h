#pragma once
// The crowd: a cheering swell and rhythmic chants of clapping, drums and
// many voices singing together.
#include "content/library.h"

namespace content {

Clip cheerClip();

// Chants 0 .. chantCount-1; other values make chant 0.
Clip chantClip(int chant);

}  // namespace content
