#pragma once
// Draws a scene the way the screen shows it: black bars, the main camera's viewport in its
// background colour, the world objects through that camera (see render.h for the order),
// then the UI canvases over them, fitted into the 16:9 picture. A canvas hung under a world
// object is drawn among the world objects instead, so that a nearer page covers it. A held
// button looks pressed and the focused text field shows its caret, as the pointer stage
// (pointer.h) has them. The window and headless screenshots use the same renderer, so what
// a test sees is what a player sees.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/background_cache.h"
#include "platform/draw/bands.h"
#include "platform/draw/covers.h"

#include "platform/draw/framebuffer.h"
#include "platform/draw/text.h"
#include "platform/draw/texture.h"

namespace platform {
class Scene;
}  // namespace platform

namespace platform::draw {

struct DrawCommand;

class SceneRenderer {
public:
    // workers: threads that draw bands of the picture besides the caller (-1: as many as
    // suit the machine). The picture is the same for any number.
    SceneRenderer(TextureSet& textures, TextRenderer& text, int workers = -1);
    ~SceneRenderer();

    // Resizes the target to the engine's screen size and draws the scene into it. A target
    // that still holds the frame drawn last (`kept`: the same pixels, untouched since) is
    // drawn again only where the picture differs from that frame. Returns the parts drawn:
    // the whole target, some boxes, or none when the picture is the same as last time.
    const std::vector<PixelBox>& draw(Scene& scene, Framebuffer& target, bool kept = false);
    // Draws the last frame's list into the target again, as it is, black around it when the
    // target has grown since. The frame is not ended, so every picture the list names is
    // still kept.
    void drawAgain(Framebuffer& target);
    // Records the scene (see record()); the list when it differs from the one drawn last,
    // which it then becomes, else null: the picture would be the same.
    const std::vector<DrawCommand>* recordChange(Scene& scene);
    // What draw() would draw, in order, at the engine's screen size, without drawing it. The
    // list lasts until the next call; a caller that draws it ends the frame with text().endFrame().
    // The first time a newly loaded scene is recorded, the pictures of the pages before it
    // that it does not name are let go, and every picture its objects name (inactive ones
    // too) is made, so none is made in the middle of play.
    const std::vector<DrawCommand>& record(Scene& scene);

    // Lines drawn over every later picture in its top right corner (drawCornerNote); none
    // when empty. A changed note changes the picture.
    void setCornerNote(std::vector<std::string> lines) { note_ = std::move(lines); }

    // A texture by name; a missing one is logged once and drawn as its colour alone.
    const Texture* texture(const std::string& name);
    TextRenderer& text() { return text_; }
    const TextureSet& textures() const { return textures_; }

private:
    TextureSet& textures_;
    TextRenderer& text_;
    std::vector<std::string> note_;
    std::uint64_t preparedLoad_ = 0;
    std::uint64_t texturesSeen_ = 0;  // the texture set's generation the kept commands are of
    std::set<std::string> reportedMissing_;
    BandPool bands_;
    std::vector<DrawCommand> commands_;
    std::vector<DrawCommand> drawn_;  // the list drawn last
    PixelBox drawnFrame_{};           // and the size it was drawn at
    std::vector<PixelBox> areas_;     // what of the target the last draw() drew
    BackgroundCache background_;
    Culling keptCulling_, culling_;    // of the kept commands, and of those after them
    std::vector<PixelBox> copied_;     // what of the kept picture is copied

    // Keeps just the textures the scene's renderers, images and buttons name, and makes them.
    void prepare(const Scene& scene);
};

}  // namespace platform::draw
