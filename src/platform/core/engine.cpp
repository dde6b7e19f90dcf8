/*
 * Changes scenes in a fixed order: the old one is destroyed, the load time and physics remainder
 * are zeroed, the new one wakes, and then the data is saved.
 */
#include "platform/core/engine.h"

namespace platform {

Engine::Engine(std::filesystem::path scenesDir, std::uint32_t seed) : scenesDir_(std::move(scenesDir)), random_(seed) {}

// Members declared after scene_, such as savePoints_, would otherwise be destroyed before it.
Engine::~Engine() { scene_.reset(); }

void Engine::switchTo(std::unique_ptr<Scene> next) {
    scene_.reset();  // the old scene, its objects and their sequences go first
    scene_ = std::move(next);
    ++scenesLoaded_;
    time_.timeSinceLevelLoad = 0;
    physicsAccumulator_ = 0;
    if (sceneStarting) sceneStarting(*scene_);
    scene_->wakeAll();
    savePoint();
}

void Engine::savePoint() {
    lastSave_ = time_.unscaledTime;
    for (auto& save : savePoints_) save();
}

}  // namespace platform
