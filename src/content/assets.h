#pragma once
// The content library as the engine and the backends see it: textures for the renderer,
// clips for the mixer and the recorder, and the catalogue that lets the scene loader
// reject names the library does not make.
//
// Materials are named like the textures they show ("pitch/1", "lamp/goal"); fonts are the
// renderer's ("default", "bold").
#include <cstdint>
#include <span>
#include <string>

#include "content/library.h"
#include "platform/assets.h"
#include "platform/draw/texture.h"

namespace content {

platform::draw::TextureSet texturesOf(const Library& library);

// The clip's samples (mono, content::Clip's rate), empty when there is no such clip.
std::span<const std::int16_t> clipSamples(const Library& library, const std::string& name);
// Its length in seconds, 0 when there is no such clip.
double clipSeconds(const Library& library, const std::string& name);

class ContentCatalog final : public platform::AssetCatalog {
public:
    explicit ContentCatalog(const Library& library) : library_(library) {}
    bool has(platform::AssetKind kind, const std::string& name) const override;

private:
    const Library& library_;
};

}  // namespace content
