#pragma once
// The content library as the engine and the backends see it: textures for the renderer,
// clips for the mixer and the recorder, and the catalogue that lets the scene loader
// reject names the library does not make. Nothing is made until it is asked for.
//
// Materials are named like the textures they show ("pitch/1", "lamp/goal"); fonts are the
// renderer's ("default", "bold").
#include <cstdint>
#include <string>
#include <vector>

#include "content/library.h"
#include "platform/core/asset_names.h"
#include "platform/draw/texture.h"

namespace content {

// Textures made from the library's pictures when the renderer first asks for them; the
// library lets go of each picture once it is a texture.
platform::draw::TextureSet texturesOf(Library& library);

// The clip's samples (mono, content::Clip's rate) for the sound output, which keeps its own
// copy: the library lets go of the clip. Empty when there is no such clip.
std::vector<std::int16_t> takeClipSamples(Library& library, const std::string& name);

class ContentCatalog final : public platform::AssetCatalog {
public:
    explicit ContentCatalog(const Library& library) : library_(library) {}
    bool has(platform::AssetKind kind, const std::string& name) const override;

private:
    const Library& library_;
};

}  // namespace content
