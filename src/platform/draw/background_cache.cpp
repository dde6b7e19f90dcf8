#include "platform/draw/background_cache.h"

#include <algorithm>

namespace platform::draw {

BackgroundCache::Plan BackgroundCache::plan(const std::vector<DrawCommand>& commands, int width, int height,
                                            const Keepable& keepable) {
    std::size_t same = 0;
    while (same < commands.size() && same < previous_.size() && commands[same] == previous_[same] &&
           keepable(commands[same]))
        ++same;
    const bool sameSize = picture_.width == width && picture_.height == height;
    // What the picture holds equals the previous frame's first kept_ commands.
    if (kept_ > 0 && sameSize && same >= kept_) return {kept_, false};
    kept_ = same;
    if (kept_ == 0) return {};
    if (!sameSize) picture_.resize(width, height);
    return {kept_, true};
}

void BackgroundCache::copyRows(Framebuffer& target, PixelBox rows) const {
    rows = rows.intersect(target.box()).intersect(picture_.box());
    if (rows.empty()) return;
    const auto from = static_cast<std::ptrdiff_t>(rows.y0) * picture_.width;
    const auto to = static_cast<std::ptrdiff_t>(rows.y1) * picture_.width;
    std::copy(picture_.pixels.begin() + from, picture_.pixels.begin() + to, target.pixels.begin() + from);
}

}  // namespace platform::draw
