#include "platform/draw/covers.h"

#include <algorithm>
#include <cmath>

namespace platform::draw {

namespace {

// Covers smaller than this save less than they cost in cut-up draws.
constexpr long kSmallestCover = 32 * 32;
// At most this many covers are taken, the largest first, and a command cut into more
// parts than this is drawn in those parts without further cutting: both only bound the
// work, since drawing a hidden pixel anyway changes nothing.
constexpr std::size_t kMostCovers = 8;
constexpr std::size_t kMostParts = 16;

long area(PixelBox b) { return b.empty() ? 0 : static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0); }

bool opaquePaint(const Paint& paint) {
    if (alpha(paint.tint) != 255) return false;
    return !paint.texture || (!paint.texture->empty() && paint.texture->opaque());
}

}  // namespace

PixelBox reachOf(const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Quad: return quadReach(c.quad, c.paint).intersect(c.clip);
        case DrawCommand::Kind::Ribbon: return ribbonReach(c.ribbon).intersect(c.clip);
        case DrawCommand::Kind::Fill: break;
    }
    return c.clip;
}

PixelBox opaqueCover(const DrawCommand& c) {
    switch (c.kind) {
        case DrawCommand::Kind::Fill: return alpha(c.colour) == 255 ? c.clip : PixelBox{};
        case DrawCommand::Kind::Ribbon: return {};
        case DrawCommand::Kind::Quad: break;
    }
    const Quad& q = c.quad;
    const bool upright = (q.u.y == 0 && q.v.x == 0) || (q.u.x == 0 && q.v.y == 0);
    if (c.paint.mask != Mask::None || !upright || !opaquePaint(c.paint)) return {};
    const float x0 = std::min(q.origin.x, q.origin.x + q.u.x + q.v.x), x1 = std::max(q.origin.x, q.origin.x + q.u.x + q.v.x);
    const float y0 = std::min(q.origin.y, q.origin.y + q.u.y + q.v.y), y1 = std::max(q.origin.y, q.origin.y + q.u.y + q.v.y);
    // Pixels whose centres lie half a pixel inside every side are painted wholly; one more
    // pixel is left to the edge for the rasteriser's rounding.
    const PixelBox inside{wholePixel(std::ceil(x0)) + 1, wholePixel(std::ceil(y0)) + 1, wholePixel(std::floor(x1)) - 1,
                          wholePixel(std::floor(y1)) - 1};
    return inside.intersect(c.clip);
}

void subtract(PixelBox box, const std::vector<PixelBox>& holes, std::vector<PixelBox>& out) {
    if (box.empty()) return;
    const std::size_t first = out.size();
    out.push_back(box);
    for (const PixelBox& hole : holes) {
        for (std::size_t i = first; i < out.size();) {
            const PixelBox b = out[i];
            const PixelBox cut = b.intersect(hole);
            if (cut.empty() || out.size() - first >= kMostParts) {
                ++i;
                continue;
            }
            // b less the cut: the rows above and below it, and beside it on its rows
            out[i] = out.back();
            out.pop_back();
            for (const PixelBox& piece : {PixelBox{b.x0, b.y0, b.x1, cut.y0}, PixelBox{b.x0, cut.y1, b.x1, b.y1},
                                          PixelBox{b.x0, cut.y0, cut.x0, cut.y1}, PixelBox{cut.x1, cut.y0, b.x1, cut.y1}})
                if (!piece.empty()) out.push_back(piece);
            // the pieces left at i and after it do not meet this hole any more, and neither
            // does what moved into i, which is tested next
        }
    }
}

void Culling::plan(const std::vector<DrawCommand>& commands, std::size_t from, std::size_t to, PixelBox frame) {
    from_ = from;
    parts_.resize(to - from);
    covers_.clear();
    for (std::size_t i = to; i-- > from;) {
        std::vector<PixelBox>& parts = parts_[i - from];
        parts.clear();
        subtract(reachOf(commands[i]).intersect(frame), covers_, parts);
        const PixelBox cover = opaqueCover(commands[i]).intersect(frame);
        if (area(cover) < kSmallestCover) continue;
        covers_.push_back(cover);
        std::sort(covers_.begin(), covers_.end(), [](PixelBox a, PixelBox b) { return area(a) > area(b); });
        if (covers_.size() > kMostCovers) covers_.pop_back();
    }
}

}  // namespace platform::draw
