#pragma once
// Where the UI canvas lands on the screen. The canvas is a 1920 × 1080 picture fitted
// into the largest centred 16:9 rectangle of the screen; the rest are bars. Canvas and
// screen points both have the origin at the bottom left.
#include "platform/camera.h"
#include "platform/math.h"

namespace platform {
class Canvas;
class GameObject;
}  // namespace platform

namespace platform::draw {

// The largest rectangle of that aspect centred in the screen, in screen pixels.
Rect fitAspect(Vec2 screen, float aspectWidth = 16, float aspectHeight = 9);

struct CanvasMapping {
    Vec2 offset;     // screen position of the canvas origin
    float scale = 1; // screen pixels per canvas pixel
    Vec2 toScreen(Vec2 canvas) const { return offset + canvas * scale; }
    Vec2 toCanvas(Vec2 screen) const { return (screen - offset) * (1 / scale); }
};
CanvasMapping canvasMapping(Vec2 screen);

// A widget's box on the canvas: centred on its object, its size times the object's scale
// (negative scales mirror it).
struct CanvasBox {
    Vec2 centre, size;
    bool contains(Vec2 p) const;
};
CanvasBox widgetBox(const GameObject& object, Vec3 size);

// The canvas the object is drawn on: the nearest ancestor (or itself) with a Canvas.
Canvas* canvasOf(const GameObject& object);

}  // namespace platform::draw
