// The engine's frame and its scene loading: the stages of the libraries below the engine
// (physics steps, pointer events, scene files) run here in the order engine.h gives.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/ui/pointer.h"

namespace platform {

namespace {
// More fixed steps than this in one frame means the game fell far behind; drop the rest
// rather than spiral into ever longer frames.
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

Result<void> Engine::loadSceneNow(const std::string& id) {
    auto built = loadSceneFile(*this, id);
    if (!built) {
        warn("scene: " + built.error());
        return Failure(std::move(built).error());
    }
    switchTo(std::move(*built));
    return {};
}

void Engine::frame(double unscaledDt) {
    if (inBackground_) return;
    if (frameSteer) {
        // a copy: the steer may let go of the frames (clear frameSteer) while it runs
        auto steer = frameSteer;
        steer(unscaledDt, input_.takeQueued());
        return;
    }
    runFrame(unscaledDt);
}

void Engine::drawOnly() {
    if (scene_ && draw) draw(*scene_);
}

void Engine::restartGameClock() {
    time_.time = 0;
    time_.timeSinceLevelLoad = 0;
    time_.frameCount = 0;
    clock_ = {};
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
        pendingScene_.reset();
        auto built = loadSceneFile(*this, id);
        if (built) {
            switchTo(std::move(*built));
        } else {
            warn("scene: " + built.error() + (scene_ ? "; staying on " + scene_->id() : std::string()));
        }
    }
    if (timeReached(time_.unscaledTime - lastSave_, kSaveIntervalSeconds)) savePoint();
}

}  // namespace platform
