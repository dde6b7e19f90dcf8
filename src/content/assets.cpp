#include "content/assets.h"

#include "platform/draw/text.h"

namespace content {

platform::draw::TextureSet texturesOf(const Library& library) {
    platform::draw::TextureSet set;
    for (const auto& [name, image] : library.images)
        set.add(name, platform::draw::Texture::fromRgba(image.width, image.height, image.rgba.data()));
    return set;
}

std::span<const std::int16_t> clipSamples(const Library& library, const std::string& name) {
    const Clip* clip = library.clip(name);
    if (!clip) return {};
    return {clip->samples.data(), clip->samples.size()};
}

double clipSeconds(const Library& library, const std::string& name) {
    const Clip* clip = library.clip(name);
    if (!clip || clip->sampleRate <= 0) return 0;
    return static_cast<double>(clip->samples.size()) / clip->sampleRate;
}

bool ContentCatalog::has(platform::AssetKind kind, const std::string& name) const {
    switch (kind) {
        case platform::AssetKind::Texture:
        case platform::AssetKind::Material: return library_.image(name) != nullptr;
        case platform::AssetKind::Sound: return library_.clip(name) != nullptr;
        case platform::AssetKind::Font: return platform::draw::isFontName(name);
    }
    return false;
}

}  // namespace content
