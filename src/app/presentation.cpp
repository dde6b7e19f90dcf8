/*
 * Ties the renderer to the textures and fonts, and the screenshots to that renderer.
 */
#include "app/presentation.h"

namespace app {

Presentation::Presentation() : renderer(textures, text), shots(renderer) {}

}  // namespace app
