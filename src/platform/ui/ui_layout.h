#pragma once
// Where the UI canvas lands on the screen, and which widget is under a screen point. The
// canvas is a 1920 × 1080 picture fitted into the largest centred 16:9 rectangle of the
// screen; the rest are bars. Canvas and screen points both have the origin at the bottom
// left. The renderer draws by these rules and the pointer stage hit-tests by them, so a
// press lands on what the player sees.
#include "platform/core/math.h"
#include "platform/ui/camera.h"

namespace platform {

class Canvas;
class GameObject;
class Scene;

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

// A canvas at the top of the scene is drawn over the world. A canvas hung under a world
// object (the statistics on a page, say) is drawn among the world objects instead, by its
// sorting order and its distance from the main camera, so a page nearer the camera covers it.
bool drawnInWorld(const GameObject& canvasObject);

struct CanvasHit {
    GameObject* widget = nullptr;        // the topmost active button or text field, or null
    const GameObject* canvas = nullptr;  // the outermost canvas it is drawn on
};

// The widget drawn topmost under a screen point: the canvases over the world first (the
// highest sorting order on top), then those hung under world objects in the order they are
// drawn among them. Whether a world object nearer than a hung canvas covers it is for the
// caller to decide.
CanvasHit canvasWidgetAt(Scene& scene, Vec2 screenPoint);

}  // namespace platform
