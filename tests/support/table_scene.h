#pragma once
// A small table built from scene text for the engine tests of physics, cameras and the
// pointer: the real loader, the real engine frame, one fixed step per 0.02 s frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/builtin_components.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "support/temp_dir.h"

namespace testsupport {

// Notes every contact and pointer hook its object receives.
class HookLog : public platform::Component {
public:
    std::vector<std::string> events;
    platform::Collision lastCollision;
    platform::Vec3 positionAtLastHook;

    void onCollisionEnter(const platform::Collision& c) override {
        lastCollision = c;
        note("collision:" + c.gameObject->name);
    }
    void onTriggerEnter(platform::Collider& other) override { note("trigger:" + other.gameObject().name); }
    void onMouseDown() override { note("down"); }
    void onMouseDrag() override { note("drag"); }
    void onMouseUp() override { note("up"); }

    int count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }

private:
    void note(const std::string& e) {
        events.push_back(e);
        positionAtLastHook = transform().position();
    }
};

class TableScene {
public:
    static constexpr double kStep = 0.02;

    TableScene() {
        platform::registerBuiltinComponents(engine.registry());
        engine.registry().add<HookLog>("HookLog");
    }

    // Loads a scene of the given objects (a JSON list) at once.
    void load(const std::string& objects) {
        std::ofstream(dir.path() / "Table.scene.json") << "{\"objects\": " << objects << "}";
        auto loaded = engine.loadSceneNow("Table");
        ASSERT_TRUE(loaded) << loaded.error();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }
    platform::Scene& scene() { return *engine.scene(); }
    platform::GameObject& object(const std::string& path) {
        platform::GameObject* o = scene().findPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    T& get(const std::string& path) {
        T* c = object(path).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + path);
        return *c;
    }
    platform::Vec3 position(const std::string& path) { return object(path).transform().position(); }
    platform::Physics& physics() { return platform::Physics::of(scene()); }

    platform::LogCapture log;
    TempDir dir;
    platform::Engine engine{dir.path(), 1};
};

// A disc at (x, y) on the table plane, moving if mass > 0, with the hook log.
inline std::string disc(const std::string& name, float x, float y, float mass, float drag = 0, float bounciness = 0,
                        float radius = 0.5f) {
    std::string body = mass > 0 ? R"({"type": "RigidBody", "mass": )" + std::to_string(mass) + R"(, "linearDrag": )" +
                                      std::to_string(drag) + "},"
                                : "";
    return R"({"name": ")" + name + R"(", "transform": {"position": [)" + std::to_string(x) + ", " + std::to_string(y) +
           R"(, -0.5]}, "components": [)" + body + R"({"type": "Collider", "radius": )" + std::to_string(radius) +
           R"(, "bounciness": )" + std::to_string(bounciness) + R"(}, {"type": "HookLog"}]})";
}

}  // namespace testsupport
