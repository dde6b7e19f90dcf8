/*
 * Uploads pictures to SDL textures on first use and afterwards finds them by address and level.
 * place() chooses the level and sends unwrapped masks to placeText(), which packs small ones into
 * a shared atlas and gives large ones their own texture; other pictures get one texture each and
 * stay until forgetPictures(). endFrame() moves the frame count on and drops texts that have gone
 * undrawn. When the atlas is full it is emptied and refilled, after a callback that runs while the
 * old contents are still in place.
 */
#include "platform/gpu/textures.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/draw/text.h"

namespace platform::gpu {

namespace {

constexpr int kAtlasSize = 2048;
// Texts larger than this along a side get their own texture rather than crowd the atlas.
constexpr int kLargestInAtlas = 512;
// Texel rows and columns left empty between texts in the atlas.
constexpr int kGap = 1;
// A text's picture may be freed by the text renderer once it goes undrawn for its keeping
// time, and a new one may then take its address; letting go of it sooner here means an
// address seen again is always a text drawn recently, never a stale one.
constexpr std::uint64_t kTextFrames = draw::TextRenderer::kKeepFrames / 2;

}  // namespace

// Asks the renderer what it can do and leaves its draw blend mode set to the one chosen.
Backend backendOf(SDL_Renderer* renderer) {
    Backend b;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        b.centredCoordinates = info.name && std::strcmp(info.name, "software") == 0;
        b.largestTexture = std::min(info.max_texture_width, info.max_texture_height);  // 0 when unlimited
    }
    const SDL_BlendMode premultiplied =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    // SDL refuses a blend mode the backend cannot do, so setting it doubles as the test.
    if (SDL_SetRenderDrawBlendMode(renderer, premultiplied) == 0) {
        b.colours = ColourForm::Premultiplied;
        b.blend = premultiplied;
        // Adds the source colour as it is and keeps the destination's alpha, so the alpha of added
        // vertices has no effect here.
        b.add = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                           SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    } else {
        b.colours = ColourForm::Straight;
        b.blend = SDL_BLENDMODE_BLEND;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    return b;
}

// Texels stepped over per pixel in the denser direction: a 200 by 200 picture on a 50 by 50 quad
// gives 4. An edge-on quad has no area to divide by and gives 1.
float texelDensity(const draw::Quad& q, int width, int height) {
    const float det = std::fabs(q.u.x * q.v.y - q.u.y * q.v.x);
    if (det < 1e-6f) return 1;
    // change of the picture coordinates per pixel, as the rasteriser measures it
    return std::max(q.v.length() / det * static_cast<float>(width), q.u.length() / det * static_cast<float>(height));
}

GpuTextures::GpuTextures(SDL_Renderer* renderer, const Backend& backend, std::function<void()> beforeAtlasReset)
    : renderer_(renderer), backend_(backend), beforeAtlasReset_(std::move(beforeAtlasReset)) {
    // The atlas texture itself is made when the first small text arrives.
    atlasSize_ = backend_.largestTexture > 0 ? std::min(kAtlasSize, backend_.largestTexture) : kAtlasSize;
}

// Runs while the renderer still exists, since SDL frees a renderer's textures along with it. Texts
// without their own texture point into atlas_, which must be destroyed just once.
GpuTextures::~GpuTextures() {
    for (auto& [key, p] : pictures_) SDL_DestroyTexture(p.texture);
    for (auto& [key, t] : texts_)
        if (t.own) SDL_DestroyTexture(t.placed.texture);
    if (atlas_) SDL_DestroyTexture(atlas_);
}

SDL_Texture* GpuTextures::makeTexture(int width, int height) {
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, backend_.blend);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Sends the texels as they are when the backend takes premultiplied colours; straight colours,
// doubled pictures and coverage levels are first rewritten into scratch_.
bool GpuTextures::upload(SDL_Texture* texture, SDL_Rect where, const draw::Texture::Level& level, bool wrapped) {
    const void* data = level.texels.data();
    int pitch = level.width;
    if (backend_.colours == ColourForm::Straight || wrapped || level.isCoverage()) {
        const int copies = wrapped ? 2 : 1;
        pitch = level.width * copies;
        scratch_.resize(static_cast<std::size_t>(level.width) * level.height * static_cast<std::size_t>(copies));
        for (int y = 0; y < level.height; ++y)
            for (int x = 0; x < pitch; ++x) {
                // The remainder starts the row again for the second copy.
                draw::Pixel p = level.texel(static_cast<std::size_t>(y) * level.width + x % level.width);
                std::uint32_t a = draw::alpha(p);
                auto straight = [a](std::uint32_t c) {
                    // Rounded division: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap
                    // matters where a channel exceeds its alpha.
                    return a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0;
                };
                if (backend_.colours == ColourForm::Straight)
                    p = draw::pack(straight(draw::red(p)), straight(draw::green(p)), straight(draw::blue(p)), a);
                scratch_[static_cast<std::size_t>(y) * pitch + x] = p;
            }
        data = scratch_.data();
    }
    // The pitch is counted in texels until here, while SDL wants bytes. SDL copies the data during
    // the call, so scratch_ can be reused at once.
    return SDL_UpdateTexture(texture, &where, data, pitch * static_cast<int>(sizeof(draw::Pixel))) == 0;
}

TexelMap GpuTextures::mapOf(float x, float y, int width, int height, int textureWidth, int textureHeight) const {
    const bool centred = backend_.centredCoordinates;
    const float shrink = centred ? 1.0f : 0.0f;
    // the middle of the last texel, which floor(coordinate × size) keeps inside the texture
    auto highest = [centred](int size) {
        return centred ? (static_cast<float>(size) - 0.5f) / static_cast<float>(size) : 1.0f;
    };
    return {x,
            y,
            static_cast<float>(width),
            static_cast<float>(height),
            std::max(1.0f, static_cast<float>(textureWidth) - shrink),
            std::max(1.0f, static_cast<float>(textureHeight) - shrink),
            highest(textureWidth),
            highest(textureHeight)};
}

std::optional<GpuTextures::Placed> GpuTextures::place(const draw::Texture& picture, std::size_t level, bool wrapped) {
    if (picture.empty()) return std::nullopt;
    level = std::min(level, picture.levels() - 1);
    const int copies = wrapped ? 2 : 1;
    // Steps to coarser levels until one fits the backend's limit; a wrapped picture counts at
    // double width.
    while (backend_.largestTexture > 0 && level + 1 < picture.levels() &&
           std::max(picture.level(level).width * copies, picture.level(level).height) > backend_.largestTexture)
        ++level;
    if (picture.isMask() && !wrapped) return placeText(picture, level);

    // Wrapped and plain uploads of one level are separate entries: level 3 has key 6 plain and 7
    // wrapped.
    const Key key{&picture, level * 2 + (wrapped ? 1 : 0)};
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    const draw::Texture::Level& l = picture.level(level);
    const int width = l.width * copies;
    SDL_Texture* t = makeTexture(width, l.height);
    if (!t) return std::nullopt;
    // A failed upload is not remembered, so the next call tries again.
    if (!upload(t, {0, 0, width, l.height}, l, wrapped)) {
        SDL_DestroyTexture(t);
        return std::nullopt;
    }
    Placed placed{t, mapOf(0, 0, width, l.height, width, l.height)};
    pictures_.emplace(key, placed);
    return placed;
}

std::optional<GpuTextures::Placed> GpuTextures::placeText(const draw::Texture& picture, std::size_t level) {
    const Key key{&picture, level};
    const draw::Texture::Level& l = picture.level(level);
    if (auto it = texts_.find(key); it != texts_.end()) {
        // A different size means another picture now has this address, so the old entry is dropped
        // and the text uploaded afresh.
        if (it->second.width == l.width && it->second.height == l.height) {
            it->second.lastDrawn = frame_;
            return it->second.placed;
        }
        if (it->second.own) SDL_DestroyTexture(it->second.placed.texture);
        texts_.erase(it);
    }
    Text text;
    text.width = l.width;
    text.height = l.height;
    text.lastDrawn = frame_;
    // With the full 2048 atlas the limit is 512 texels; with one of 512 it is 256. Staying within
    // half the side ensures that a text fits an emptied atlas.
    if (std::max(l.width, l.height) > std::min(kLargestInAtlas, atlasSize_ / 2)) {
        SDL_Texture* t = makeTexture(l.width, l.height);
        if (!t) return std::nullopt;
        if (!upload(t, {0, 0, l.width, l.height}, l)) {
            SDL_DestroyTexture(t);
            return std::nullopt;
        }
        text.own = true;
        text.placed = {t, mapOf(0, 0, l.width, l.height, l.width, l.height)};
    } else {
        if (!atlas_) {
            atlas_ = makeTexture(atlasSize_, atlasSize_);
            if (!atlas_) return std::nullopt;
        }
        std::optional<SDL_Rect> where = reserve(l.width, l.height);
        if (!where) {
            // Places handed out earlier in the atlas stop being valid here, so callers should ask
            // again rather than keep them.
            resetAtlas();
            where = reserve(l.width, l.height);
        }
        if (!where || !upload(atlas_, *where, l)) return std::nullopt;
        text.placed = {atlas_, mapOf(static_cast<float>(where->x), static_cast<float>(where->y), l.width, l.height,
                                     atlasSize_, atlasSize_)};
    }
    return texts_.emplace(key, text).first->second.placed;
}

// Packs in rows: a text of 100 by 20 opens a shelf 21 high and takes 101 across, and a later one
// of 30 by 18 goes beside it at x = 101. The first shelf with room wins; space is not given back
// singly.
std::optional<SDL_Rect> GpuTextures::reserve(int width, int height) {
    const int w = width + kGap, h = height + kGap;
    for (Shelf& s : shelves_) {
        if (h <= s.height && s.x + w <= atlasSize_) {
            SDL_Rect r{s.x, s.y, width, height};
            s.x += w;
            return r;
        }
    }
    if (nextShelfY_ + h > atlasSize_ || w > atlasSize_) return std::nullopt;
    shelves_.push_back({nextShelfY_, h, w});
    SDL_Rect r{0, nextShelfY_, width, height};
    nextShelfY_ += h;
    return r;
}

void GpuTextures::resetAtlas() {
    // Must come first: later uploads overwrite texels that triangles already queued may still
    // read.
    if (beforeAtlasReset_) beforeAtlasReset_();
    std::erase_if(texts_, [](const auto& kv) { return !kv.second.own; });
    shelves_.clear();
    nextShelfY_ = 0;
}

// Entries are found by address alone, so this has to run when pictures are replaced or freed.
// Queued triangles must not still use these textures.
void GpuTextures::forgetPictures() {
    for (auto& [key, p] : pictures_) SDL_DestroyTexture(p.texture);
    pictures_.clear();
}

void GpuTextures::endFrame() {
    ++frame_;
    std::erase_if(texts_, [this](auto& kv) {
        // A text last drawn in frame 10 is kept up to and including frame 10 + kTextFrames. One in
        // the atlas loses its entry, but its space returns only with a reset.
        if (kv.second.lastDrawn + kTextFrames >= frame_) return false;
        if (kv.second.own) SDL_DestroyTexture(kv.second.placed.texture);
        return true;
    });
}

}  // namespace platform::gpu
