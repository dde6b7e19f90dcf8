// The GPU path's texture coordinates stay inside the texture on every backend.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/draw/texture.h"
#include "platform/gpu/textures.h"

namespace {

// SDL's own software backend reads texel floor(coordinate × size); a picture drawn edge to
// edge (as a full-screen background is) must not name the texel past its last one, which
// lies outside the texture's memory.
TEST(GpuTextures, EdgeToEdgeOnSdlSoftwareReadsOnlyThePicturesTexels) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_TRUE(surface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(renderer);
    {
        platform::gpu::Backend backend = platform::gpu::backendOf(renderer);
        ASSERT_TRUE(backend.centredCoordinates);
        platform::gpu::GpuTextures textures(renderer, backend, [] {});
        for (auto [w, h] : {std::pair{1023, 575}, std::pair{2, 3}, std::pair{64, 64}}) {
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 200);
            platform::draw::Texture picture = platform::draw::Texture::fromRgba(w, h, rgba.data());
            auto placed = textures.place(picture, 0);
            ASSERT_TRUE(placed);
            int tw = 0, th = 0;
            SDL_QueryTexture(placed->texture, nullptr, nullptr, &tw, &th);
            for (float edge : {0.0f, 1.0f}) {
                SDL_FPoint p = placed->texels.at(edge, edge);
                EXPECT_LT(std::floor(p.x * static_cast<float>(tw)), tw) << w << "x" << h;
                EXPECT_LT(std::floor(p.y * static_cast<float>(th)), th) << w << "x" << h;
                EXPECT_GE(p.x, 0.0f);
                EXPECT_GE(p.y, 0.0f);
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
