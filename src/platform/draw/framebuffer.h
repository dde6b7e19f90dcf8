#pragma once
// The picture the renderer draws into: the whole screen, row 0 at the top, opaque. Its
// pixels are its own, or those of a window's surface lent to it (lend()), so that the
// renderer draws where the window shows them instead of into a copy of the screen.
#include <span>
#include <string>
#include <vector>

#include "platform/core/result.h"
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

class Framebuffer {
public:
    Framebuffer() = default;
    Framebuffer(int width, int height) { resize(width, height); }
    // A copy owns its pixels, whoever the original's are.
    Framebuffer(const Framebuffer& other) { *this = other; }
    Framebuffer& operator=(const Framebuffer& other);
    Framebuffer(Framebuffer&& other) noexcept { *this = std::move(other); }
    Framebuffer& operator=(Framebuffer&& other) noexcept;

    // Pixels of its own from now on, all opaque black.
    void resize(int width, int height);
    // Draws into `memory` (width * height pixels, the rows one after another) until it is
    // resized or lent other memory; whoever lends it keeps the memory alive meanwhile.
    void lend(Pixel* memory, int width, int height);
    bool lent() const { return data_ != nullptr && data_ != own_.data(); }

    int width() const { return width_; }
    int height() const { return height_; }
    PixelBox box() const { return {0, 0, width_, height_}; }
    std::span<Pixel> pixels() { return {data_, size()}; }
    std::span<const Pixel> pixels() const { return {data_, size()}; }
    Pixel at(int x, int y) const { return data_[static_cast<std::size_t>(y) * width_ + x]; }
    Pixel& at(int x, int y) { return data_[static_cast<std::size_t>(y) * width_ + x]; }
    void fill(PixelBox area, Pixel colour);

    // The same size and the same pixels.
    friend bool operator==(const Framebuffer& a, const Framebuffer& b);

private:
    std::size_t size() const { return static_cast<std::size_t>(width_) * height_; }
    int width_ = 0, height_ = 0;
    std::vector<Pixel> own_;
    Pixel* data_ = nullptr;
};

// Writes the picture as a PNG file, making missing folders; fails with why it could not.
Result<void> savePng(const Framebuffer& picture, const std::string& path);

}  // namespace platform::draw
