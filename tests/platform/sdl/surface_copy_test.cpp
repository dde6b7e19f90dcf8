// The picture copied onto a window's surface reads as SDL's own conversion would make it,
// in every layout the copy takes on, rows padded or not; other layouts are left to SDL.
#include "platform/sdl/surface_copy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using platform::draw::Framebuffer;
using platform::draw::pack;

// Colours differ by column and row, so swapped channels or shifted rows show up. At x = 2, y = 1
// the pixel has red 2 × 37 + 1 = 75, green 53 and blue 2 + 11 = 13. Alpha is full everywhere.
Framebuffer opaquePicture(int w, int h) {
    Framebuffer picture;
    picture.resize(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.at(x, y) = pack((x * 37 + y) & 0xFF, (y * 53) & 0xFF, (x * y + 11) & 0xFF, 255);
    return picture;
}

// The bytes SDL's converter gives for the same picture, row by row at the surface's pitch.
std::vector<Uint8> convertedBySdl(const Framebuffer& picture, Uint32 format, int pitch) {
    std::vector<Uint8> out(static_cast<std::size_t>(pitch) * picture.height());
    // RGBA32 names the order of the bytes in memory, whatever the machine's byte order. The
    // picture's own rows have no padding, so its pitch is the width times 4.
    SDL_ConvertPixels(picture.width(), picture.height(), SDL_PIXELFORMAT_RGBA32, picture.pixels().data(),
                      picture.width() * 4, format, out.data(), pitch);
    return out;
}

TEST(SurfaceCopy, EachKnownLayoutReadsAsSdlsOwnConversion) {
    const Framebuffer picture = opaquePicture(7, 5);
    for (Uint32 format : {SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                          SDL_PIXELFORMAT_XBGR8888}) {
        for (int padding : {0, 12}) {
            SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << ", rows padded by " << padding);
            // Rows of 7 pixels take 28 bytes, or 40 with the padding. A copy that took the rows as
            // tightly packed would go wrong from the second row on.
            const int pitch = picture.width() * 4 + padding;
            // The fill marks the bytes nobody wrote, which is how the padding is checked at the
            // end.
            std::vector<Uint8> memory(static_cast<std::size_t>(pitch) * picture.height(), 0xAB);
            // The surface only borrows this memory, so the bytes can still be read after it is
            // freed.
            SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(memory.data(), picture.width(), picture.height(),
                                                                      32, pitch, format);
            ASSERT_NE(surface, nullptr) << SDL_GetError();
            EXPECT_TRUE(platform::sdl::copyToSurface(picture, *surface));
            SDL_FreeSurface(surface);
            const std::vector<Uint8> expected = convertedBySdl(picture, format, pitch);
            // the X of an XRGB layout is nobody's: only the channels the layout has count
            SDL_PixelFormat* layout = SDL_AllocFormat(format);
            // For XRGB the alpha mask is 0, so the top byte drops out of the comparison; for ARGB
            // all four bytes count.
            const Uint32 used = layout->Rmask | layout->Gmask | layout->Bmask | layout->Amask;
            SDL_FreeFormat(layout);
            for (int y = 0; y < picture.height(); ++y) {
                const std::size_t row = static_cast<std::size_t>(y) * pitch;
                for (int x = 0; x < picture.width(); ++x) {
                    Uint32 got = 0, want = 0;
                    std::memcpy(&got, memory.data() + row + x * 4, 4);
                    std::memcpy(&want, expected.data() + row + x * 4, 4);
                    ASSERT_EQ(got & used, want & used) << "at " << x << ", " << y;
                }
                // the padding is the surface's own
                for (int i = picture.width() * 4; i < pitch; ++i) ASSERT_EQ(memory[row + i], 0xAB);
            }
        }
    }
}

// The other way to fill a surface: the pixels are drawn first and then reordered in place, with no
// second buffer. The result must match SDL's conversion as well.
TEST(SurfaceCopy, APictureDrawnOnTheSurfaceIsPutInItsOrderWhereItStands) {
    const Framebuffer picture = opaquePicture(7, 5);
    for (Uint32 format : {SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888,
                          SDL_PIXELFORMAT_XBGR8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, picture.width(), picture.height(), 32, format);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        // The order is a value of its own, still used after the surface it was read from has been
        // freed.
        const platform::sdl::SurfaceOrder order = platform::sdl::orderOf(*surface);
        SDL_FreeSurface(surface);
        // A copy, because putInOrder overwrites the pixels and SDL's conversion below needs the
        // original ones.
        Framebuffer drawn = picture;
        platform::sdl::putInOrder(drawn.pixels(), order);
        // The pitch has no padding, so pixel i starts at byte i × 4.
        const std::vector<Uint8> expected = convertedBySdl(picture, format, picture.width() * 4);
        for (std::size_t i = 0; i < drawn.pixels().size(); ++i) {
            Uint32 want = 0;
            std::memcpy(&want, expected.data() + i * 4, 4);
            // In all four layouts the top byte is alpha or unused, so only the three colours are
            // compared.
            ASSERT_EQ(drawn.pixels()[i] & 0x00FFFFFFu, want & 0x00FFFFFFu) << "pixel " << i;
        }
    }
}

// A refused copy must return false and leave the surface as it was, so that the caller can hand
// the whole picture to SDL.
TEST(SurfaceCopy, OtherLayoutsAndSizesAreLeftToSdl) {
    const Framebuffer picture = opaquePicture(4, 3);
    struct Case {
        const char* name;
        Uint32 format;
        int w, h;
    };
    // The first two have the picture's size but not 4 bytes a pixel; the last two have a known
    // layout but differ from 4 × 3 in one direction each.
    for (const Case& c : {Case{"16-bit", SDL_PIXELFORMAT_RGB565, 4, 3}, Case{"24-bit", SDL_PIXELFORMAT_RGB24, 4, 3},
                          Case{"wider", SDL_PIXELFORMAT_XRGB8888, 5, 3}, Case{"shorter", SDL_PIXELFORMAT_XRGB8888, 4, 2}}) {
        SCOPED_TRACE(c.name);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, c.w, c.h, 32, c.format);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        // Pitch times height covers the padding at the row ends too, so a stray write there is
        // also caught.
        SDL_memset(surface->pixels, 0xAB, static_cast<std::size_t>(surface->pitch) * surface->h);
        EXPECT_FALSE(platform::sdl::copyToSurface(picture, *surface));
        const auto* bytes = static_cast<const Uint8*>(surface->pixels);
        EXPECT_TRUE(std::all_of(bytes, bytes + surface->pitch * surface->h, [](Uint8 b) { return b == 0xAB; }));
        SDL_FreeSurface(surface);
    }
}

}  // namespace
