#include "platform/draw/background_cache.h"

#include <algorithm>

namespace platform::draw {

BackgroundCache::Plan BackgroundCache::plan(const std::vector<DrawCommand>& commands, int width, int height,
                                            const Keepable& keepable) {
    std::size_t same = 0;
    while (same < commands.size() && same < previous_.size() && commands[same] == previous_[same] &&
           keepable(commands[same]))
        ++same;
    const bool sameSize = picture_.width() == width && picture_.height() == height;
    // What the picture holds equals the previous frame's first kept_ commands.
    if (kept_ > 0 && sameSize && same >= kept_) return {kept_, false};
    kept_ = same;
    if (kept_ == 0) return {};
    if (!sameSize) picture_.resize(width, height);
    return {kept_, true};
}

void BackgroundCache::copy(Framebuffer& target, PixelBox area) const {
    area = area.intersect(target.box()).intersect(picture_.box());
    if (area.empty()) return;
    const auto from = picture_.pixels();
    const auto to = target.pixels();
    const auto at = [&](int x, int y) { return static_cast<std::ptrdiff_t>(y) * picture_.width() + x; };
    if (area.x0 == 0 && area.x1 == picture_.width()) {
        // whole rows lie one after another
        std::copy(from.begin() + at(0, area.y0), from.begin() + at(0, area.y1), to.begin() + at(0, area.y0));
        return;
    }
    for (int y = area.y0; y < area.y1; ++y)
        std::copy(from.begin() + at(area.x0, y), from.begin() + at(area.x1, y), to.begin() + at(area.x0, y));
}

}  // namespace platform::draw
