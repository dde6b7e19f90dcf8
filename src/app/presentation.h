#pragma once
// How the game looks: the content library, the catalogue the scene loader checks names
// against, the textures, the fonts, the renderer and the screenshots drawn with it.
// Windowed and headless runs share it. Nothing is made at start-up: a picture when a
// scene that names it is first drawn, a clip when it is first sounded, the fonts when a
// text is first drawn; so a headless run without screenshots makes none of them.
#include "content/assets.h"
#include "content/library.h"
#include "platform/draw/scene_renderer.h"
#include "platform/draw/screenshot.h"
#include "platform/draw/text.h"
#include "platform/draw/texture.h"

namespace app {

struct Presentation {
    Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    content::Library library;
    content::ContentCatalog catalog{library};
    platform::draw::TextureSet textures = content::texturesOf(library);
    platform::draw::TextRenderer text;
    platform::draw::SceneRenderer renderer;
    platform::draw::Screenshots shots;
};

}  // namespace app
