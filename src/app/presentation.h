#pragma once
// How the game looks: the content library made at start-up, the catalogue the scene
// loader checks names against, the textures, the fonts, the renderer and the screenshots
// drawn with it. Windowed and headless runs share it.
#include "content/library.h"
#include "platform/draw/scene_renderer.h"
#include "platform/draw/screenshot.h"
#include "platform/draw/text.h"
#include "platform/draw/texture.h"
#include "content/assets.h"

namespace app {

struct Presentation {
    Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    content::Library library;
    content::ContentCatalog catalog{library};
    platform::draw::TextureSet textures;
    platform::draw::TextRenderer text;
    platform::draw::SceneRenderer renderer;
    platform::draw::Screenshots shots;
};

}  // namespace app
