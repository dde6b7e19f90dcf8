/*
 * Converts between screen pixels and world space for a camera, and finds a scene's main camera.
 * Both directions share the same steps: pixelRect() gives the viewport, positions in it run from
 * -1 to 1 on each axis, and halfHeightAt() scales them to world units at a given depth. A change
 * to one direction must be matched in the other, or they stop undoing each other.
 */
#include "platform/ui/camera.h"

#include <cmath>

#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/portable_math.h"
#include "platform/core/scene.h"

namespace platform {

Vec2 screenSize(Engine& engine) {
    const Display* d = engine.services().find<Display>();
    return d ? d->screenSize : kDefaultScreenSize;
}

namespace {

struct Basis {
    Vec3 position, right, up, forward;
};

Basis basisOf(const Transform& t) {
    Quat q = t.rotation();
    return {t.position(), q.rotate({1, 0, 0}), q.rotate({0, 1, 0}), q.rotate({0, 0, 1})};
}
}  // namespace

void Camera::describe(Fields& f) {
    f.field("orthographic", orthographic);
    f.field("orthographicSize", orthographicSize);
    f.field("fieldOfView", fieldOfView);
    f.field("nearClipPlane", nearClipPlane);
    f.field("farClipPlane", farClipPlane);
    f.field("rectX", rect.x);
    f.field("rectY", rect.y);
    f.field("rectWidth", rect.width);
    f.field("rectHeight", rect.height);
    f.field("backgroundColor", backgroundColor);
    f.field("depth", depth);
}

Rect Camera::pixelRect() const {
    Vec2 screen = screenSize(engine());
    // Both edges are clamped, not the width, so a viewport hanging off the screen is cut: x -0.25
    // with width 1 gives 0 to 0.75, or 960 pixels of a 1280-pixel screen.
    float x0 = clamp(rect.x, 0, 1), x1 = clamp(rect.x + rect.width, 0, 1);
    float y0 = clamp(rect.y, 0, 1), y1 = clamp(rect.y + rect.height, 0, 1);
    return {x0 * screen.x, y0 * screen.y, (x1 - x0) * screen.x, (y1 - y0) * screen.y};
}

namespace {
float aspectOf(Rect r) { return r.height > 0 ? r.width / r.height : 1; }
}  // namespace

float Camera::aspect() const { return aspectOf(pixelRect()); }

namespace {
// Half the picture's height at a distance in front of the camera.
float halfHeightAt(const Camera& c, float distance) {
    // Orthographic height is the same at every distance; in perspective, 60 degrees at distance 10
    // gives 10 * tan(30°), about 5.77.
    return c.orthographic ? c.orthographicSize : distance * portable::tan(c.fieldOfView * 0.5f * kDegToRad);
}
}  // namespace

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    Rect r = pixelRect();
    Basis b = basisOf(transform());
    // Pixel 600 in an 800-pixel viewport starting at 0 gives 600 / 800 * 2 - 1 = 0.5. An empty
    // viewport counts as its centre.
    float nx = r.width > 0 ? (screen.x - r.x) / r.width * 2 - 1 : 0;
    float ny = r.height > 0 ? (screen.y - r.y) / r.height * 2 - 1 : 0;
    float hh = halfHeightAt(*this, screen.z);
    float hw = hh * aspectOf(r);
    return b.position + b.forward * screen.z + b.right * (nx * hw) + b.up * (ny * hh);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    Rect r = pixelRect();
    Basis b = basisOf(transform());
    Vec3 rel = world - b.position;
    // Negative behind the camera. In perspective the half sizes then turn negative too and x and y
    // come out mirrored, so check z before using them.
    float depth = Vec3::dot(rel, b.forward);
    float hh = halfHeightAt(*this, depth);
    float hw = hh * aspectOf(r);
    float nx = hw != 0 ? Vec3::dot(rel, b.right) / hw : 0;
    float ny = hh != 0 ? Vec3::dot(rel, b.up) / hh : 0;
    return {r.x + (nx + 1) * 0.5f * r.width, r.y + (ny + 1) * 0.5f * r.height, depth};
}

Ray Camera::screenPointToRay(Vec2 screen) const {
    Vec3 onNear = screenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // Orthographic rays all run parallel to the forward axis; perspective ones spread out from the
    // camera's position.
    if (orthographic) return {onNear, transform().rotation().rotate({0, 0, 1})};
    return {onNear, (onNear - transform().position()).normalized()};
}

Camera* Camera::main(Scene& scene) {
    for (GameObject* o : scene.findAllWithTag("MainCamera"))
        if (Camera* c = o->getComponent<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

}  // namespace platform
