#pragma once
// The picture the renderer draws into: the whole screen, row 0 at the top, opaque.
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/pixels.h"

namespace platform::draw {

// A rectangle of whole pixels, row 0 at the top; x1 and y1 are one past the last.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelBox intersect(PixelBox o) const;
    friend bool operator==(const PixelBox&, const PixelBox&) = default;
};
// Every pixel there can be.
inline constexpr PixelBox kEverywhere{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30};

struct Framebuffer {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;

    void resize(int w, int h);
    PixelBox box() const { return {0, 0, width, height}; }
    Pixel at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
    Pixel& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    void fill(PixelBox area, Pixel colour);
};

// Writes the picture as a PNG file, making missing folders. Returns the error, if any.
std::optional<std::string> savePng(const Framebuffer& picture, const std::string& path);

}  // namespace platform::draw
