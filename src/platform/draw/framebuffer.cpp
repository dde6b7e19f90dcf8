/*
 * Keeps a picture's size and pixel pointer in step while its memory changes between owned and
 * lent, and paints, compares and saves it. Drawing and reading go through `data_`, so whatever
 * replaces the memory must reset that pointer and both dimensions together.
 */
#include "platform/draw/framebuffer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/draw/png_writer.h"

namespace platform::draw {

PixelBox PixelBox::intersect(PixelBox o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Framebuffer& Framebuffer::operator=(const Framebuffer& other) {
    if (this == &other) return *this;
    // Assigning to a lent picture ends the lending: the pixels land in `own_`, not in the lent
    // memory.
    const std::span<const Pixel> from = other.pixels();
    own_.assign(from.begin(), from.end());
    data_ = own_.data();
    width_ = other.width_;
    height_ = other.height_;
    return *this;
}

Framebuffer& Framebuffer::operator=(Framebuffer&& other) noexcept {
    if (this == &other) return *this;
    // Asked before the vector moves, since lent() compares `data_` with `own_.data()`.
    const bool lentMemory = other.lent();
    own_ = std::move(other.own_);
    data_ = lentMemory ? other.data_ : own_.data();
    width_ = other.width_;
    height_ = other.height_;
    other.own_.clear();
    other.data_ = nullptr;
    other.width_ = other.height_ = 0;
    return *this;
}

void Framebuffer::resize(int w, int h) {
    width_ = std::max(w, 0);
    height_ = std::max(h, 0);
    // size() reads the dimensions just set; a negative one counts as 0 and leaves no pixels.
    own_.assign(size(), pack(0, 0, 0, 255));
    data_ = own_.data();
}

void Framebuffer::lend(Pixel* memory, int w, int h) {
    own_ = {};
    data_ = memory;
    width_ = memory ? std::max(w, 0) : 0;
    height_ = memory ? std::max(h, 0) : 0;
}

void Framebuffer::fill(PixelBox area, Pixel colour) {
    // Clipping first keeps the row pointers below inside the picture.
    area = area.intersect(box());
    if (area.empty()) return;
    for (int y = area.y0; y < area.y1; ++y) {
        Pixel* row = &at(0, y);
        if (alpha(colour) == 255) {
            std::fill(row + area.x0, row + area.x1, colour);
        } else {
            // Black of alpha 128 over opaque white gives 127 per colour channel, and alpha 128 +
            // 127 = 255.
            for (int x = area.x0; x < area.x1; ++x) row[x] = blendOver(row[x], colour);
        }
    }
}

bool operator==(const Framebuffer& a, const Framebuffer& b) {
    // Sizes are compared too, as 2 × 3 and 3 × 2 hold equally many pixels.
    return a.width_ == b.width_ && a.height_ == b.height_ && std::ranges::equal(a.pixels(), b.pixels());
}

Result<void> savePng(const Framebuffer& picture, const std::string& path) {
    if (picture.width() <= 0 || picture.height() <= 0) return Failure("the picture is empty");
    std::error_code ec;
    auto folder = std::filesystem::path(path).parent_path();
    // A bare file name has no parent folder to make.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    return writePng(path, picture.width(), picture.height(), picture.pixels());
}

}  // namespace platform::draw
