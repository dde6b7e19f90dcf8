#pragma once
// The pictures the GPU path draws with, as textures of an SDL renderer. A content picture
// is uploaded once, level by level as it is first drawn at that level, and kept while the
// texture set keeps it. Texts are laid out and rasterised once by the text renderer (so
// they look as they do in the software pictures) and packed into one shared atlas while
// they keep being drawn; a text too large for the atlas gets a texture of its own.
#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "platform/draw/texture.h"
#include "platform/gpu/meshes.h"

namespace platform::gpu {

// What a backend needs the pictures to be like.
struct Backend {
    ColourForm colours = ColourForm::Premultiplied;
    // Texture coordinates 0..1 pick texels 0 .. size - 1 by rounding down (SDL's own
    // software backend), rather than running from edge to edge.
    bool centredCoordinates = false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_BlendMode add = SDL_BLENDMODE_ADD;  // adding to what is drawn
    int largestTexture = 0;                 // texels along a side; 0 for no limit
};

// Premultiplied blending where the renderer offers it, else SDL's straight blending.
Backend backendOf(SDL_Renderer* renderer);

// Texels per pixel of a picture `width` × `height` drawn as the quad.
float texelDensity(const draw::Quad& quad, int width, int height);

class GpuTextures {
public:
    // beforeAtlasReset: called before the atlas is emptied to make room, so that triangles
    // not yet handed to the renderer can be.
    GpuTextures(SDL_Renderer* renderer, const Backend& backend, std::function<void()> beforeAtlasReset);
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    struct Placed {
        SDL_Texture* texture = nullptr;
        TexelMap texels;
    };
    // The picture's level (or a smaller one, when the renderer cannot hold it) as a texture;
    // nullopt when it cannot be made. A `wrapped` picture is held twice side by side, and
    // its texel map is of both copies.
    std::optional<Placed> place(const draw::Texture& picture, std::size_t level, bool wrapped = false);
    // Once per drawn frame: texts not drawn for a while are let go.
    void endFrame();
    // Lets go of every content picture: their textures may be gone, and their addresses new
    // pictures' now.
    void forgetPictures();

    std::size_t uploaded() const { return pictures_.size() + texts_.size(); }

private:
    using Key = std::pair<const draw::Texture*, std::size_t>;  // the level, times two, plus one when wrapped
    struct Text {
        Placed placed;
        int width = 0, height = 0;
        bool own = false;  // its own texture rather than a place in the atlas
        std::uint64_t lastDrawn = 0;
    };
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };

    SDL_Renderer* renderer_;
    Backend backend_;
    std::function<void()> beforeAtlasReset_;
    std::map<Key, Placed> pictures_;
    std::map<Key, Text> texts_;
    SDL_Texture* atlas_ = nullptr;
    int atlasSize_ = 0;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
    std::uint64_t frame_ = 0;
    std::vector<std::uint32_t> scratch_;

    SDL_Texture* makeTexture(int width, int height);
    bool upload(SDL_Texture* texture, SDL_Rect where, const draw::Texture::Level& level, bool wrapped = false);
    TexelMap mapOf(float x, float y, int width, int height, int textureWidth, int textureHeight) const;
    std::optional<Placed> placeText(const draw::Texture& picture, std::size_t level);
    std::optional<SDL_Rect> reserve(int width, int height);
    void resetAtlas();
};

}  // namespace platform::gpu
