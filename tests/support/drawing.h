#pragma once
// Drawing as the tests see it: the content library, its textures and the fonts, shared by
// every test (making the content is the slow part), and small readers of pictures.
#include <functional>

#include "content/assets.h"
#include "content/library.h"
#include "platform/draw/fonts.h"
#include "platform/draw/framebuffer.h"
#include "platform/draw/text.h"
#include "platform/draw/texture.h"

namespace drawtest {

struct Look {
    content::Library library;
    platform::draw::TextureSet textures = content::texturesOf(library);
    platform::draw::TextRenderer text{platform::draw::findFonts()};
    content::ContentCatalog catalog{library};
};

inline Look& look() {
    static Look shared;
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

// The straight colour at the centre of a content image.
inline Rgb centreOf(const content::Image& image) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(image.height / 2) * image.width + image.width / 2) * 4];
    return {p[0], p[1], p[2]};
}

}  // namespace drawtest
