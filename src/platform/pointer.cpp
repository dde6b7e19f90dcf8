/*
 * Turns the frame's pointer input into mouse hooks on scene objects. Each scene keeps one press,
 * and dispatchPointer moves it from down through drag to up. The pressed object is checked against
 * the scene's list before use, since it may have gone since the last frame.
 */
#include "platform/pointer.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/hook_dispatch.h"
#include "platform/physics.h"
#include "platform/scene.h"

namespace platform {

namespace {

// The press in progress on one scene; a new scene starts with none.
struct PointerPress {
    explicit PointerPress(Scene&) {}
    GameObject* object = nullptr;
};

// Compares addresses only and reads the object once it is found in the list, so a pointer to a
// deleted object may be passed in.
bool alive(const Scene& scene, const GameObject* o) {
    for (auto& p : scene.objects())
        if (p.get() == o) return !o->destroyed();
    return false;
}

GameObject* underPointer(Scene& scene, Vec2 screen) {
    Camera* cam = Camera::main(scene);
    Physics* physics = scene.findSystem<Physics>();
    if (!cam || !physics) return nullptr;
    auto hit = physics->raycast(cam->screenPointToRay(screen), cam->farClipPlane);
    return hit ? hit->gameObject : nullptr;
}

// The press is cleared after the hook, so pressedObject can still answer inside onMouseUp.
void release(PointerPress& press) {
    if (GameObject* o = press.object) callHook(*o, "onMouseUp", [](Component& c) { c.onMouseUp(); });
    press.object = nullptr;
}

}  // namespace

void dispatchPointer(Scene& scene) {
    Input& in = scene.engine().input();
    PointerPress& press = scene.system<PointerPress>();
    if (press.object && !alive(scene, press.object)) press.object = nullptr;
    if (in.pointerDown()) {
        // A release and a new press in one frame: the old press ends first.
        if (press.object) release(press);
        press.object = underPointer(scene, in.pointerPosition());
        if (press.object) callHook(*press.object, "onMouseDown", [](Component& c) { c.onMouseDown(); });
        // Down and up within one frame is a whole click. If the pointer is still held, the up
        // belonged to the older press and the new one goes on.
        if (in.pointerUp() && !in.pointerHeld()) release(press);
    } else if (in.pointerUp()) {
        release(press);
    } else if (in.pointerHeld() && press.object) {
        callHook(*press.object, "onMouseDrag", [](Component& c) { c.onMouseDrag(); });
    }
}

GameObject* pressedObject(Scene& scene) {
    GameObject* o = scene.system<PointerPress>().object;
    return o && alive(scene, o) ? o : nullptr;
}

}  // namespace platform
