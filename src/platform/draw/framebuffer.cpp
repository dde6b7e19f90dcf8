#include "platform/draw/framebuffer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/draw/png_writer.h"

namespace platform::draw {

PixelBox PixelBox::intersect(PixelBox o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

void Framebuffer::resize(int w, int h) {
    width = std::max(w, 0);
    height = std::max(h, 0);
    pixels.assign(static_cast<std::size_t>(width) * height, pack(0, 0, 0, 255));
}

void Framebuffer::fill(PixelBox area, Pixel colour) {
    area = area.intersect(box());
    if (area.empty()) return;
    for (int y = area.y0; y < area.y1; ++y) {
        Pixel* row = &at(0, y);
        if (alpha(colour) == 255) {
            std::fill(row + area.x0, row + area.x1, colour);
        } else {
            for (int x = area.x0; x < area.x1; ++x) row[x] = blendOver(row[x], colour);
        }
    }
}

std::optional<std::string> savePng(const Framebuffer& picture, const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0) return "the picture is empty";
    std::error_code ec;
    auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    return writePng(path, picture.width, picture.height, picture.pixels);
}

}  // namespace platform::draw
