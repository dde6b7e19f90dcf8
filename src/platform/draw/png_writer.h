#pragma once
// PNG files of our own pictures: 8-bit RGBA, every row unfiltered, one compressed stream.
// That is all a screenshot needs, and it keeps an image library out of the program.
#include <cstdint>
#include <span>
#include <string>

#include "platform/core/result.h"

namespace platform::draw {

// Writes width × height pixels whose bytes are R, G, B, A, row 0 at the top, to path as a
// PNG file. Fails with why it could not; a file it could not finish is removed.
Result<void> writePng(const std::string& path, int width, int height, std::span<const std::uint32_t> rgba);

}  // namespace platform::draw
