/*
 * Answers questions about a loaded content library by name: its images copied into a texture set,
 * a clip as a view of its samples or as a length in seconds, and whether an asset exists.
 */
#include "platform/sdl/content_assets.h"

#include "platform/draw/text.h"

namespace platform::sdl {

draw::TextureSet texturesOf(const content::Library& library) {
    draw::TextureSet set;
    for (const auto& [name, image] : library.images)
        set.add(name, draw::Texture::fromRgba(image.width, image.height, image.rgba.data()));
    return set;
}

// The span points at the clip's own samples, so the clip must outlive it. An unknown name gives an
// empty span.
std::span<const std::int16_t> clipSamples(const content::Library& library, const std::string& name) {
    const content::Clip* clip = library.clip(name);
    if (!clip) return {};
    return {clip->samples.data(), clip->samples.size()};
}

double clipSeconds(const content::Library& library, const std::string& name) {
    const content::Clip* clip = library.clip(name);
    if (!clip || clip->sampleRate <= 0) return 0;
    return static_cast<double>(clip->samples.size()) / clip->sampleRate;
}

bool ContentCatalog::has(AssetKind kind, const std::string& name) const {
    switch (kind) {
        case AssetKind::Texture:
        // A material exists when an image has its name.
        case AssetKind::Material: return library_.image(name) != nullptr;
        case AssetKind::Sound: return library_.clip(name) != nullptr;
        case AssetKind::Font: return draw::isFontName(name);
    }
    return false;
}

}  // namespace platform::sdl
