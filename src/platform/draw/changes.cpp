#include "platform/draw/changes.h"

#include <algorithm>
#include <cstddef>

#include "platform/draw/covers.h"

namespace platform::draw {

namespace {

// How far ahead a command is looked for in the other list: far enough for the units that
// change places in the depth order, short enough that a changed list costs little.
constexpr std::size_t kLookAhead = 12;
// More boxes than this cost more in separate draws than the pixels they leave out.
constexpr std::size_t kMostAreas = 12;
// Changes nearer than this are drawn as one box.
constexpr int kJoinWithin = 8;

long area(PixelBox b) { return b.empty() ? 0 : static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0); }

PixelBox around(PixelBox a, PixelBox b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

bool near(PixelBox a, PixelBox b) {
    return a.x0 <= b.x1 + kJoinWithin && b.x0 <= a.x1 + kJoinWithin && a.y0 <= b.y1 + kJoinWithin &&
           b.y0 <= a.y1 + kJoinWithin;
}

// Boxes that meet or lie near one another become the box around them, until none do.
void join(std::vector<PixelBox>& boxes) {
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size();) {
                if (near(boxes[i], boxes[j])) {
                    boxes[i] = around(boxes[i], boxes[j]);
                    boxes[j] = boxes.back();
                    boxes.pop_back();
                    joined = true;
                } else {
                    ++j;
                }
            }
    }
}

std::size_t find(const std::vector<DrawCommand>& list, std::size_t from, const DrawCommand& c) {
    const std::size_t end = std::min(list.size(), from + kLookAhead);
    for (std::size_t i = from; i < end; ++i)
        if (list[i] == c) return i;
    return list.size();
}

}  // namespace

void changedAreas(const std::vector<DrawCommand>& before, const std::vector<DrawCommand>& now, PixelBox frame,
                  std::vector<PixelBox>& areas) {
    areas.clear();
    auto changed = [&](const DrawCommand& c) {
        if (const PixelBox b = reachOf(c).intersect(frame); !b.empty()) areas.push_back(b);
    };
    std::size_t i = 0, j = 0;
    while (i < before.size() && j < now.size()) {
        if (before[i] == now[j]) {
            ++i, ++j;
            continue;
        }
        // commands that came in before this one, or went out before that one
        if (const std::size_t at = find(now, j + 1, before[i]); at < now.size()) {
            for (; j < at; ++j) changed(now[j]);
        } else if (const std::size_t was = find(before, i + 1, now[j]); was < before.size()) {
            for (; i < was; ++i) changed(before[i]);
        } else {
            changed(before[i++]);
            changed(now[j++]);
        }
    }
    for (; i < before.size(); ++i) changed(before[i]);
    for (; j < now.size(); ++j) changed(now[j]);
    if (areas.empty()) return;
    join(areas);
    long total = 0;
    for (const PixelBox& b : areas) total += area(b);
    if (areas.size() > kMostAreas || 2 * total > area(frame)) areas.assign(1, frame);
}

}  // namespace platform::draw
