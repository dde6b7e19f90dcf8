#include "app/presentation.h"

#include "platform/draw/fonts.h"

namespace app {

Presentation::Presentation()
    : library(content::makeLibrary()),
      textures(content::texturesOf(library)),
      text(platform::draw::findFonts()),
      renderer(textures, text),
      shots(renderer) {}

}  // namespace app
