/*
 * Runs the game frame by frame and swaps its scenes. A frame moves the clocks on, takes the scene
 * through physics, pointer events, scripts, drawing and destroys, and only then loads the scene
 * waiting in pendingScene_. That path and loadSceneNow both end in switchTo, which resets the
 * per-scene clocks, while a failed load leaves the current scene in place.
 */
#include "platform/engine.h"

#include "platform/log.h"
#include "platform/physics.h"
#include "platform/pointer.h"
#include "platform/scene_loader.h"

namespace platform {

namespace {
// More fixed steps than this in one frame means the game fell far behind; drop the rest
// rather than spiral into ever longer frames.
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

Engine::Engine(std::filesystem::path scenesDir, std::uint32_t seed) : scenesDir_(std::move(scenesDir)), random_(seed) {}

// Lets the scene go while the engine's other members still exist, whatever order they are declared
// in.
Engine::~Engine() { scene_.reset(); }

void Engine::switchTo(std::unique_ptr<Scene> next) {
    scene_.reset();  // the old scene, its objects and their sequences go first
    scene_ = std::move(next);
    ++scenesLoaded_;
    time_.timeSinceLevelLoad = 0;
    physicsAccumulator_ = 0;
    // Comes before wakeAll, so the hook can prepare things the waking objects will use.
    if (sceneStarting) sceneStarting(*scene_);
    scene_->wakeAll();
    savePoint();
}

std::optional<std::string> Engine::loadSceneNow(const std::string& id) {
    SceneLoadResult r = loadSceneFile(*this, id);
    if (!r.scene) {
        log("scene: " + r.error);
        return r.error;
    }
    switchTo(std::move(r.scene));
    return std::nullopt;
}

void Engine::savePoint() {
    lastSave_ = time_.unscaledTime;
    for (auto& save : savePoints_) save();
}

void Engine::frame(double unscaledDt) {
    if (inBackground_) return;
    if (frameSteer) {
        frameSteer(unscaledDt, input_.takeQueued());
        return;
    }
    runFrame(unscaledDt);
}

void Engine::drawOnly() {
    if (scene_ && draw) draw(*scene_);
}

void Engine::runFrame(double unscaledDt) {
    time_.unscaledDeltaTime = unscaledDt;
    time_.unscaledTime += unscaledDt;
    time_.deltaTime = unscaledDt * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.timeSinceLevelLoad += time_.deltaTime;
    ++time_.frameCount;
    clock_.gameTime = time_.time;
    clock_.frame = time_.frameCount;

    input_.beginFrame();
    if (frameStarting) frameStarting();
    if (scene_) {
        Scene& s = *scene_;
        physicsAccumulator_ += time_.deltaTime;
        int steps = 0;
        // Leftover time carries over: 0.05 s at a step of 0.02 runs two steps and keeps 0.01 for
        // the next frame.
        while (time_.fixedDeltaTime > 0 && timeReached(physicsAccumulator_, time_.fixedDeltaTime)) {
            physicsAccumulator_ -= time_.fixedDeltaTime;
            if (++steps > kMaxStepsPerFrame) {
                physicsAccumulator_ = 0;
                break;
            }
            stepPhysics(s, time_.fixedDeltaTime);
        }
        dispatchPointer(s);
        s.runStarts();
        s.runUpdates();
        s.runSequences();
        s.runLateUpdates();
        if (draw) draw(s);
        s.processDestroys();
    }
    if (pendingScene_) {
        std::string id = std::move(*pendingScene_);
        // Cleared before loading, so a request made while the new scene wakes is kept for the next
        // frame.
        pendingScene_.reset();
        SceneLoadResult r = loadSceneFile(*this, id);
        if (r.scene) {
            switchTo(std::move(r.scene));
        } else {
            log("scene: " + r.error + (scene_ ? "; staying on " + scene_->id() : std::string()));
        }
    }
    // Goes by unscaled time, so saves continue when timeScale is 0.
    if (timeReached(time_.unscaledTime - lastSave_, kSaveIntervalSeconds)) savePoint();
}

}  // namespace platform
