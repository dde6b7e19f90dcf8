/*
 * Adapts the content library to the renderer, the sound output and the scene loader, by taking
 * finished pictures and clips out of it or by asking whether a name exists.
 */
#include "content/assets.h"

#include "platform/draw/text.h"

namespace content {

platform::draw::TextureSet texturesOf(Library& library) {
    // The loader holds a reference, so `library` must outlive the returned set.
    return platform::draw::TextureSet([&library](std::string_view name) {
        std::optional<Image> image = library.takeImage(name);
        if (!image) return platform::draw::Texture{};
        return platform::draw::Texture::fromRgba(image->width, image->height, image->rgba.data());
    });
}

std::vector<std::int16_t> takeClipSamples(Library& library, const std::string& name) {
    std::optional<Clip> clip = library.takeClip(name);
    if (!clip) return {};
    return std::move(clip->samples);
}

bool ContentCatalog::has(platform::AssetKind kind, const std::string& name) const {
    switch (kind) {
        case platform::AssetKind::Texture:
        case platform::AssetKind::Material: return library_.hasImage(name);
        case platform::AssetKind::Sound: return library_.hasClip(name);
        case platform::AssetKind::Font: return platform::draw::isFontName(name);
    }
    // Reached by a value outside the enumerators.
    return false;
}

}  // namespace content
