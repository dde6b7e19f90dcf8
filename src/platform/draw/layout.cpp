/*
 * Fits the canvas to the screen, and finds a widget's box and its canvas from the object's
 * transform.
 */
#include "platform/draw/layout.h"

#include <cmath>

#include "platform/object.h"
#include "platform/ui.h"

namespace platform::draw {

Rect fitAspect(Vec2 screen, float aspectWidth, float aspectHeight) {
    if (screen.x <= 0 || screen.y <= 0) return {0, 0, 0, 0};
    float w = screen.x, h = screen.x * aspectHeight / aspectWidth;
    // Full width is tried first, then full height if that is too tall: 2560 x 1080 at 16:9 would
    // need 1440 rows, so it becomes 1920 x 1080 with bars of 320 at the sides.
    if (h > screen.y) {
        h = screen.y;
        w = screen.y * aspectWidth / aspectHeight;
    }
    return {(screen.x - w) / 2, (screen.y - h) / 2, w, h};
}

CanvasMapping canvasMapping(Vec2 screen) {
    Rect r = fitAspect(screen, kCanvasReferenceSize.x, kCanvasReferenceSize.y);
    return {{r.x, r.y}, r.width / kCanvasReferenceSize.x};
}

bool CanvasBox::contains(Vec2 p) const {
    // Mirrored widgets have negative sizes, hence fabs; the edges count as inside.
    return std::fabs(p.x - centre.x) <= std::fabs(size.x) / 2 && std::fabs(p.y - centre.y) <= std::fabs(size.y) / 2;
}

CanvasBox widgetBox(const GameObject& object, Vec3 size) {
    Vec3 at = object.transform().position();
    Vec3 scale = object.transform().lossyScale();
    return {{at.x, at.y}, {size.x * scale.x, size.y * scale.y}};
}

Canvas* canvasOf(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) return c;
    return nullptr;
}

}  // namespace platform::draw
