#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"

namespace platform {

namespace {

// Visits canvas objects in drawing order (later ones are drawn over earlier ones).
template <class Visit>
void eachCanvasObject(const GameObject& o, Visit& visit) {
    if (!o.activeSelf() || o.destroyed()) return;
    visit(o);
    for (const Transform* child : o.transform().children()) eachCanvasObject(child->gameObject(), visit);
}

struct CanvasRoot {
    bool inWorld;
    int sortingOrder;
    float depth;  // from the main camera, for a canvas in the world
    const GameObject* object;
};

// The outermost canvases, in the order the renderer draws them.
std::vector<CanvasRoot> canvasRoots(Scene& scene) {
    const Camera* camera = Camera::main(scene);
    std::vector<CanvasRoot> roots;
    for (auto& o : scene.objects()) {
        const auto* c = o->getComponent<Canvas>();
        if (!c || !c->enabled() || !o->activeInHierarchy() || o->destroyed()) continue;
        const Transform* parent = o->transform().parent();
        if (parent && canvasOf(parent->gameObject())) continue;  // visited with the canvas it is on
        const bool inWorld = parent != nullptr;
        const float depth = inWorld && camera ? camera->worldToScreenPoint(o->transform().position()).z : 0;
        roots.push_back({inWorld, c->sortingOrder, depth, o.get()});
    }
    std::stable_sort(roots.begin(), roots.end(), [](const CanvasRoot& a, const CanvasRoot& b) {
        if (a.inWorld != b.inWorld) return a.inWorld;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.inWorld && a.depth > b.depth;
    });
    return roots;
}

}  // namespace

Rect fitAspect(Vec2 screen, float aspectWidth, float aspectHeight) {
    if (screen.x <= 0 || screen.y <= 0) return {0, 0, 0, 0};
    float w = screen.x, h = screen.x * aspectHeight / aspectWidth;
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

bool drawnInWorld(const GameObject& canvasObject) {
    const Transform* parent = canvasObject.transform().parent();
    return parent && !canvasOf(parent->gameObject());
}

CanvasHit canvasWidgetAt(Scene& scene, Vec2 screenPoint) {
    const Vec2 p = canvasMapping(screenSize(scene.engine())).toCanvas(screenPoint);
    CanvasHit hit;
    const GameObject* root = nullptr;
    auto visit = [&](const GameObject& o) {
        const auto* b = o.getComponent<UIButton>();
        const auto* f = o.getComponent<UITextField>();
        if ((b && b->enabled() && widgetBox(o, b->size).contains(p)) || (f && f->enabled() && widgetBox(o, f->size).contains(p)))
            hit = {const_cast<GameObject*>(&o), root};
    };
    for (const CanvasRoot& r : canvasRoots(scene)) {
        root = r.object;
        eachCanvasObject(*root, visit);
    }
    return hit;
}

}  // namespace platform
