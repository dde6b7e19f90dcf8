#include "platform/ui/pointer.h"

#include "platform/core/engine.h"
#include "platform/core/hook_dispatch.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/ui/camera.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_layout.h"

namespace platform {

namespace {

// The press in progress on one scene, and the canvas focus; a new scene starts with none.
struct PointerPress {
    explicit PointerPress(Scene&) {}
    GameObject* object = nullptr;   // the world object pressed
    GameObject* button = nullptr;   // the canvas button pressed
    bool overButton = false;        // the pointer is over that button now
    GameObject* focused = nullptr;  // the text field with the keyboard focus
};

bool alive(const Scene& scene, const GameObject* o) {
    if (!o) return false;
    for (auto& p : scene.objects())
        if (p.get() == o) return !o->destroyed();
    return false;
}

void forgetGone(Scene& scene, PointerPress& press) {
    if (!alive(scene, press.object)) press.object = nullptr;
    if (!alive(scene, press.button)) press.button = nullptr;
    if (!alive(scene, press.focused) || !press.focused->activeInHierarchy()) press.focused = nullptr;
}

// What a press at a screen point is on: a canvas widget or a world object, never both.
struct Target {
    GameObject* widget = nullptr;
    GameObject* object = nullptr;
};

Target targetAt(Scene& scene, Vec2 screen) {
    const CanvasHit canvas = canvasWidgetAt(scene, screen);
    Camera* cam = Camera::main(scene);
    Physics* physics = scene.findSystem<Physics>();
    std::optional<RaycastHit> hit;
    if (cam && physics) hit = physics->raycast(cam->screenPointToRay(screen), cam->farClipPlane);
    if (!canvas.widget) return {nullptr, hit ? hit->gameObject : nullptr};
    // A canvas hung in the world is covered, for the pointer as on the screen, by what is nearer.
    if (hit && drawnInWorld(*canvas.canvas) &&
        cam->worldToScreenPoint(hit->point).z < cam->worldToScreenPoint(canvas.canvas->transform().position()).z)
        return {nullptr, hit->gameObject};
    return {canvas.widget, nullptr};
}

void endWorldPress(PointerPress& press) {
    if (GameObject* o = press.object) callHook(*o, "onMouseUp", [](Component& c) { c.onMouseUp(); });
    press.object = nullptr;
}

void begin(Scene& scene, PointerPress& press, Vec2 at) {
    const Target t = targetAt(scene, at);
    press.button = t.widget && t.widget->getComponent<UIButton>() ? t.widget : nullptr;
    press.focused = t.widget && t.widget->getComponent<UITextField>() ? t.widget : nullptr;
    press.object = t.object;
    if (press.object) callHook(*press.object, "onMouseDown", [](Component& c) { c.onMouseDown(); });
}

void end(PointerPress& press) {
    endWorldPress(press);
    GameObject* released = press.button;
    const bool over = press.overButton;
    press.button = nullptr;
    press.overButton = false;
    if (released && over)
        if (auto* b = released->getComponent<UIButton>()) b->click();
}

}  // namespace

void dispatchPointer(Scene& scene) {
    Input& in = scene.engine().input();
    PointerPress& press = scene.system<PointerPress>();
    forgetGone(scene, press);
    const Vec2 at = in.pointerPosition();
    if (in.pointerDown()) {
        // A release and a new press in one frame: the old press ends first, unclicked.
        endWorldPress(press);
        begin(scene, press, at);
    } else if (in.pointerHeld() && press.object) {
        callHook(*press.object, "onMouseDrag", [](Component& c) { c.onMouseDrag(); });
    }
    press.overButton = press.button && targetAt(scene, at).widget == press.button;
    if (in.pointerUp() && !in.pointerHeld()) end(press);
}

GameObject* pressedObject(Scene& scene) {
    GameObject* o = scene.system<PointerPress>().object;
    return alive(scene, o) ? o : nullptr;
}

const GameObject* heldButton(Scene& scene) {
    const PointerPress& press = scene.system<PointerPress>();
    return press.overButton && alive(scene, press.button) ? press.button : nullptr;
}

UITextField* focusedField(Scene& scene) {
    GameObject* o = scene.system<PointerPress>().focused;
    return alive(scene, o) && o->activeInHierarchy() ? o->getComponent<UITextField>() : nullptr;
}

}  // namespace platform
