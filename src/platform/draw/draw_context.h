#pragma once
// What the world and canvas passes of the scene renderer share while drawing one frame.
// The passes only record what to draw, in order; the renderer then draws the list into the
// picture band by band, and the window's GPU path turns the same list into triangles.
#include <vector>

#include "platform/core/math.h"
#include "platform/draw/draw_command.h"
#include "platform/draw/framebuffer.h"
#include "platform/draw/raster.h"
#include "platform/draw/scene_renderer.h"

namespace platform {
class Camera;
class Canvas;
class GameObject;
class Scene;
}  // namespace platform

namespace platform::draw {

// What the pointer is doing to the canvas, for the pressed and focused looks.
struct UiState {
    const GameObject* pressed = nullptr;  // a button held down with the pointer over it
    const GameObject* focused = nullptr;  // the text field being typed into
    const GameObject* hovered = nullptr;  // a button the mouse rests over
};

// Draws one recorded command, writing only the pixels inside `part`; a command drawn in
// parts is the command drawn whole.
void execute(Framebuffer& target, const DrawCommand& command, PixelBox part);

struct DrawContext {
    PixelBox frame;     // the whole picture
    SceneRenderer& renderer;
    Vec2 screen;        // screen size in pixels
    double gameTime;    // scaled seconds, for trails
    std::vector<DrawCommand>& commands;

    void fill(PixelBox area, Pixel colour) { commands.push_back({DrawCommand::Kind::Fill, area, colour, {}, {}, {}}); }
    void quad(PixelBox clip, const Quad& q, const Paint& p) { commands.push_back({DrawCommand::Kind::Quad, clip, 0, q, p, {}}); }
    void ribbon(PixelBox clip, std::vector<RibbonPoint> points) {
        commands.push_back({DrawCommand::Kind::Ribbon, clip, 0, {}, {}, std::move(points)});
    }

    // Screen point (origin bottom left) to framebuffer point (origin top left).
    Vec2 toTarget(Vec2 screen) const { return {screen.x, static_cast<float>(frame.y1) - screen.y}; }
    // A screen rectangle (origin bottom left) as whole framebuffer pixels.
    PixelBox boxOf(float x, float y, float width, float height) const;
};

// Which canvases each pass draws is drawnInWorld's rule (ui_layout.h).
void drawWorld(DrawContext& ctx, Scene& scene, const Camera& camera, const UiState& ui);
void drawCanvases(DrawContext& ctx, Scene& scene, const UiState& ui);
// One canvas and every widget on it.
void drawCanvas(DrawContext& ctx, const Canvas& canvas, const UiState& ui);
// One or two short lines in the top right corner of the 16:9 picture, over everything, on a dark
// backing: a note about the run itself (a replay and its state), not part of any scene.
void drawCornerNote(DrawContext& ctx, const std::vector<std::string>& lines);

}  // namespace platform::draw
