/*
 * Finds the canvas widget under the pointer and turns presses and releases into clicks and
 * keyboard focus. afterFrame() first drops remembered objects that are gone, then handles press,
 * hover and release in that order, so a press and release seen in the same frame can still click.
 * The remembered held and focused objects also feed typing and state().
 */
#include "platform/draw/canvas_input.h"

#include <algorithm>

#include "platform/display.h"
#include "platform/draw/layout.h"
#include "platform/engine.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "platform/ui_button.h"

namespace platform::draw {

namespace {

bool inScene(const Scene& scene, const GameObject* o) {
    if (!o) return false;
    // The address is compared first, so o is dereferenced only once it has matched an object the
    // scene still owns.
    return std::any_of(scene.objects().begin(), scene.objects().end(),
                       [o](const auto& p) { return p.get() == o && !o->destroyed(); });
}

// Visits canvas objects in drawing order (later ones are drawn over earlier ones).
template <class Visit>
void eachCanvasObject(const GameObject& o, Visit& visit) {
    if (!o.activeSelf() || o.destroyed()) return;
    visit(o);
    for (const Transform* child : o.transform().children()) eachCanvasObject(child->gameObject(), visit);
}

}  // namespace

GameObject* canvasWidgetAt(Scene& scene, Vec2 screenPoint) {
    Vec2 p = canvasMapping(screenSize(scene.engine())).toCanvas(screenPoint);
    std::vector<std::pair<int, const GameObject*>> roots;
    for (auto& o : scene.objects()) {
        const auto* c = o->getComponent<Canvas>();
        // A canvas whose parent already belongs to a canvas is no root: the walk from the outer
        // one reaches it, in that tree's drawing order.
        if (c && c->enabled() && o->activeInHierarchy() && !o->destroyed() &&
            (!o->transform().parent() || !canvasOf(o->transform().parent()->gameObject())))
            roots.push_back({c->sortingOrder, o.get()});
    }
    // Stable, so canvases of equal sortingOrder stay in scene order.
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) { return a.first < b.first; });
    const GameObject* hit = nullptr;
    auto visit = [&](const GameObject& o) {
        // A later hit replaces an earlier one, so the widget drawn last wins where several
        // overlap.
        if (const auto* b = o.getComponent<UIButton>(); b && b->enabled() && widgetBox(o, b->size).contains(p)) hit = &o;
        if (const auto* f = o.getComponent<UITextField>(); f && f->enabled() && widgetBox(o, f->size).contains(p)) hit = &o;
    };
    for (auto& [order, root] : roots) eachCanvasObject(*root, visit);
    return const_cast<GameObject*>(hit);
}

void CanvasInput::forgetGone(Scene& scene) {
    // Pointers remembered from another scene are dropped without being looked at.
    if (scene_ != &scene) {
        scene_ = &scene;
        held_ = focused_ = nullptr;
        return;
    }
    if (!inScene(scene, held_)) held_ = nullptr;
    if (!inScene(scene, focused_) || (focused_ && !focused_->activeInHierarchy())) focused_ = nullptr;
}

void CanvasInput::afterFrame(Scene& scene) {
    forgetGone(scene);
    const Input& in = scene.engine().input();
    if (in.pointerDown()) {
        GameObject* hit = canvasWidgetAt(scene, in.pointerPosition());
        held_ = hit && hit->getComponent<UIButton>() ? hit : nullptr;
        focused_ = hit && hit->getComponent<UITextField>() ? hit : nullptr;
    }
    // Worked out after the press, so a button pressed in this frame already counts as hovered.
    over_ = held_ && canvasWidgetAt(scene, in.pointerPosition()) == held_;
    if (in.pointerUp() && !in.pointerHeld()) {
        GameObject* released = held_;
        // Cleared before click(), so the button is no longer held while its handler runs.
        held_ = nullptr;
        if (released && over_)
            if (auto* b = released->getComponent<UIButton>()) b->click();
        over_ = false;
    }
}

UITextField* CanvasInput::focusedField() const { return focused_ ? focused_->getComponent<UITextField>() : nullptr; }

void CanvasInput::type(const std::string& utf8) {
    if (UITextField* f = focusedField()) f->type(utf8);
}

void CanvasInput::backspace() {
    if (UITextField* f = focusedField()) f->backspace();
}

UiState CanvasInput::state() const { return {over_ ? held_ : nullptr, focused_}; }

}  // namespace platform::draw
