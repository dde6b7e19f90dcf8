#include <cmath>
#include <memory>
#include <optional>

#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "platform/core/text_form.h"
#include "platform/headless/script.h"
#include "platform/ui/camera.h"

namespace platform::headless {

namespace {

// The plane the units and the ball move on.
constexpr float kTableZ = -0.5f;

// Throws without a scene or main camera, before any input has been queued. The point is projected
// with the camera as it stands at that moment, so the same X Y can give another screen point once
// the camera has moved. The depth in s.z is dropped.
Vec2 tableToScreen(ScriptRunner& r, double x, double y) {
    Scene* scene = r.engine().scene();
    if (!scene) throw ExpectationFailed("no scene is loaded");
    Camera* camera = Camera::main(*scene);
    if (!camera) throw ExpectationFailed("the scene has no camera tagged MainCamera");
    Vec3 s = camera->worldToScreenPoint({static_cast<float>(x), static_cast<float>(y), kTableZ});
    return {s.x, s.y};
}

// Needs neither scene nor camera, so the screen commands also work where tableToScreen would
// throw.
Vec2 screenArgs(const ScriptArgs& a) {
    return {static_cast<float>(a.number(0)), static_cast<float>(a.number(1))};
}

}  // namespace

void addPointerCommands(ScriptRunner& runner) {
    // Where the script last put the pointer: a release lets go there. In an online match the
    // engine's own pointer takes a press some frames after it was made, so it may still be
    // where the one before left it.
    auto at = std::make_shared<std::optional<Vec2>>();
    auto put = [at](ScriptRunner& r, Vec2 point, std::optional<bool> down) {
        *at = point;
        if (down)
            r.engine().input().queuePointer(point, *down);
        else
            r.engine().input().queuePointerMove(point);
        r.frames(1);
    };
    // Each pointer command takes effect in the one frame it runs.
    runner.add({"press", "press X Y", 2, 2, [put](ScriptRunner& r, const ScriptArgs& a) {
                    put(r, tableToScreen(r, a.number(0), a.number(1)), true);
                }});
    runner.add({"move", "move X Y", 2, 2, [put](ScriptRunner& r, const ScriptArgs& a) {
                    put(r, tableToScreen(r, a.number(0), a.number(1)), std::nullopt);
                }});
    runner.add({"press-screen", "press-screen X Y", 2, 2, [put](ScriptRunner& r, const ScriptArgs& a) {
                    put(r, screenArgs(a), true);
                }});
    runner.add({"move-screen", "move-screen X Y", 2, 2, [put](ScriptRunner& r, const ScriptArgs& a) {
                    put(r, screenArgs(a), std::nullopt);
                }});
    runner.add({"release", "release", 0, 0, [put, at](ScriptRunner& r, const ScriptArgs&) {
                    put(r, at->value_or(r.engine().input().pointerPosition()), false);
                }});
    runner.add({"expect-position", "expect-position OBJECTNAME X Y TOLERANCE", 4, 4,
                [](ScriptRunner& r, const ScriptArgs& a) {
                    Scene* scene = r.engine().scene();
                    GameObject* o = scene ? scene->find(a.word(0)) : nullptr;
                    if (!o) throw ExpectationFailed("no active object named \"" + a.word(0) + "\"");
                    Vec3 p = o->transform().position();
                    double dx = p.x - a.number(1), dy = p.y - a.number(2);
                    double off = std::sqrt(dx * dx + dy * dy);
                    if (off > a.number(3))
                        throw ExpectationFailed(a.word(0) + " is at " + textForm(p) + ", " + textForm(off) +
                                                " from where it should be");
                }});
}

}  // namespace platform::headless
