#include <cmath>

#include "platform/core/display.h"
#include "platform/core/engine.h"
#include "platform/core/text_form.h"
#include "platform/headless/script.h"
#include "platform/ui/camera.h"

namespace platform::headless {

namespace {

// The plane the units and the ball move on.
constexpr float kTableZ = -0.5f;

Vec2 tableToScreen(ScriptRunner& r, double x, double y) {
    Scene* scene = r.engine().scene();
    if (!scene) throw ExpectationFailed("no scene is loaded");
    Camera* camera = Camera::main(*scene);
    if (!camera) throw ExpectationFailed("the scene has no camera tagged MainCamera");
    Vec3 s = camera->worldToScreenPoint({static_cast<float>(x), static_cast<float>(y), kTableZ});
    return {s.x, s.y};
}

Vec2 screenArgs(const ScriptArgs& a) {
    return {static_cast<float>(a.number(0)), static_cast<float>(a.number(1))};
}

}  // namespace

void addPointerCommands(ScriptRunner& runner) {
    // Each pointer command takes effect in the one frame it runs.
    runner.add({"press", "press X Y", 2, 2, [](ScriptRunner& r, const ScriptArgs& a) {
                    r.engine().input().queuePointer(tableToScreen(r, a.number(0), a.number(1)), true);
                    r.frames(1);
                }});
    runner.add({"move", "move X Y", 2, 2, [](ScriptRunner& r, const ScriptArgs& a) {
                    r.engine().input().queuePointerMove(tableToScreen(r, a.number(0), a.number(1)));
                    r.frames(1);
                }});
    runner.add({"press-screen", "press-screen X Y", 2, 2, [](ScriptRunner& r, const ScriptArgs& a) {
                    r.engine().input().queuePointer(screenArgs(a), true);
                    r.frames(1);
                }});
    runner.add({"move-screen", "move-screen X Y", 2, 2, [](ScriptRunner& r, const ScriptArgs& a) {
                    r.engine().input().queuePointerMove(screenArgs(a));
                    r.frames(1);
                }});
    runner.add({"release", "release", 0, 0, [](ScriptRunner& r, const ScriptArgs&) {
                    r.engine().input().queuePointer(r.engine().input().pointerPosition(), false);
                    r.frames(1);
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
