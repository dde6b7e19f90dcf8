#pragma once
// The game's pictures as the tests draw them: the content library and its textures, shared by
// every test (making the content is the slow part), with the shared fonts.
#include <cstdint>

#include "content/assets.h"
#include "content/library.h"
#include "support/drawing.h"

namespace drawtest {

struct Look {
    content::Library library;
    platform::draw::TextureSet textures = content::texturesOf(library);
    platform::draw::TextRenderer& text = fonts();
    content::ContentCatalog catalog{library};
};

inline Look& look() {
    static Look shared;
    return shared;
}

// The straight colour at the centre of a content image.
inline Rgb centreOf(const content::Image& image) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(image.height / 2) * image.width + image.width / 2) * 4];
    return {p[0], p[1], p[2]};
}

}  // namespace drawtest
