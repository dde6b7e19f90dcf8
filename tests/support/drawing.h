#pragma once
// Drawing as the tests see it: the fonts, shared by every test (finding and opening them is
// the slow part), and small readers of pictures.
#include <functional>

#include "platform/draw/fonts.h"
#include "platform/draw/framebuffer.h"
#include "platform/draw/text.h"
#include "platform/draw/texture.h"

namespace drawtest {

inline platform::draw::TextRenderer& fonts() {
    static platform::draw::TextRenderer shared{platform::draw::findFonts()};
    return shared;
}

struct Rgb {
    int r, g, b;
};
inline Rgb rgb(platform::draw::Pixel p) {
    return {static_cast<int>(platform::draw::red(p)), static_cast<int>(platform::draw::green(p)),
            static_cast<int>(platform::draw::blue(p))};
}
inline bool black(platform::draw::Pixel p) {
    Rgb c = rgb(p);
    return c.r == 0 && c.g == 0 && c.b == 0;
}
inline bool near(Rgb a, Rgb b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// How many pixels of the box (clipped to the picture) pass the test.
inline int count(const platform::draw::Framebuffer& f, platform::draw::PixelBox box,
                 const std::function<bool(platform::draw::Pixel)>& test) {
    box = box.intersect(f.box());
    int n = 0;
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) n += test(f.at(x, y)) ? 1 : 0;
    return n;
}

}  // namespace drawtest
