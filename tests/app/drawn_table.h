#pragma once
// A match table as the player sees it: the real scene headless, the store set up for a
// two-player match, the content catalogue and the software renderer at a chosen screen size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/game_look.h"
#include "app/game_world.h"
#include "frontend/aspect_ratio_camera_fitter.h"
#include "frontend/register.h"
#include "match/global_game_manager.h"
#include "match/match_state.h"
#include "platform/core/display.h"
#include "platform/core/object.h"
#include "platform/draw/scene_renderer.h"
#include "platform/physics/physics.h"
#include "platform/ui/camera.h"
#include "platform/ui/render.h"
#include "store/language_switch.h"
#include "store/match_setup.h"

namespace drawtest {

inline bool sceneExists(const std::string& id) {
    return std::filesystem::exists(std::filesystem::path(TABLEFOOTBALL_SOURCE_DIR) / "scenes" / (id + ".scene.json"));
}

class DrawnTable : public testsupport::GameWorld {
public:
    explicit DrawnTable(platform::Vec2 screen, bool chinese = false) : renderer(look().textures, look().text) {
        display.screenSize = screen;
        displayProvided = engine.services().provide(display);
        engine.setCatalog(&look().catalog);
        Drovane::registerFrontendComponents(engine.registry(), engine.inspector());
        writeMatchSetup(store, Drovane::MatchSetup{});
        // class-wide values a table does not reset, as a fresh run starts them
        Drovane::matchState().timeStepToAdvanceRound = 3;
        Drovane::matchState().gameTimer = 0;
        Drovane::languageState().isChinese = chinese;
    }

    // Opens the table; its camera's 16:9 fitter sets the viewport on the first frames.
    void open(const std::string& id = "Game") {
        ASSERT_TRUE(load(id)) << lastError;
        ASSERT_NE(camera().gameObject().getComponent<Drovane::AspectRatioCameraFitter>(), nullptr);
        frames(2);
    }

    const platform::draw::Framebuffer& draw() {
        renderer.draw(scene(), picture);
        return picture;
    }

    platform::Camera& camera() { return *platform::Camera::main(scene()); }
    // Where a table point lands in the picture (row 0 at the top).
    platform::Vec2 pixelOf(platform::Vec3 world) {
        platform::Vec3 s = camera().worldToScreenPoint(world);
        return {s.x, display.screenSize.y - s.y};
    }
    float pixelsPerUnit() { return camera().pixelRect().height / (2 * camera().orthographicSize); }
    // A square of the picture around a table point, `radius` table units each way.
    platform::draw::PixelBox around(platform::Vec3 world, float radius) {
        platform::Vec2 p = pixelOf(world);
        float r = radius * pixelsPerUnit();
        return {static_cast<int>(p.x - r), static_cast<int>(p.y - r), static_cast<int>(p.x + r), static_cast<int>(p.y + r)};
    }

    void putBall(platform::Vec3 at) {
        platform::GameObject& ball = *scene().findWithTag("ball");
        ball.getComponent<platform::RigidBody>()->setVelocity({});
        ball.transform().setPosition(at);
    }

    platform::Display display;
    platform::draw::SceneRenderer renderer;
    platform::draw::Framebuffer picture;
    platform::Services::Provision displayProvided;
};

}  // namespace drawtest
