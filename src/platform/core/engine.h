#pragma once
// The engine: one scene at a time, the game clock, input, the random source and the
// registries. A frame runs in this order:
//   1. input queued by the backend is applied;
//   2. physics fixed steps for the scaled frame time (contacts and triggers after each step);
//   3. pointer events to the canvas widget, or else the world object, under the pointer;
//   4. start for components not yet started, then update;
//   5. sequences whose wait is over resume;
//   6. lateUpdate;
//   7. the backend draws; then delayed destroys and a requested scene load happen.
// The frame and the loading of scene files are the platform library's (engine_frame.cpp), the
// one place that brings the stages of physics, pointer and scene files together; the core
// below them holds the engine's state.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/asset_names.h"
#include "platform/core/input.h"
#include "platform/core/inspect.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/core/sequence.h"
#include "platform/core/services.h"
#include "platform/core/time.h"

namespace platform {

class Engine {
public:
    explicit Engine(std::filesystem::path scenesDir, std::uint32_t seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    ComponentRegistry& registry() { return registry_; }
    Inspector& inspector() { return inspector_; }
    Services& services() { return services_; }
    Time& time() { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    const SequenceClock& clock() const { return clock_; }
    const std::filesystem::path& scenesDir() const { return scenesDir_; }

    void setCatalog(const AssetCatalog* catalog) { catalog_ = catalog; }
    const AssetCatalog* catalog() const { return catalog_; }

    Scene* scene() { return scene_.get(); }
    // How many scenes were switched to so far (a drawing backend's cue that a new one is up).
    std::uint64_t scenesLoaded() const { return scenesLoaded_; }

    // Asks for a scene; it loads at the end of the current frame. A scene that cannot be
    // loaded is logged and the current one stays.
    void loadScene(std::string id) { pendingScene_ = std::move(id); }
    // Loads at once, between frames (start-up, scripts), or fails with why not.
    Result<void> loadSceneNow(const std::string& id);

    // Runs one frame of unscaledDt wall seconds, or hands it to the frame steer when one is set.
    void frame(double unscaledDt);
    // One frame as it is, whoever steers.
    void runFrame(double unscaledDt);
    // Draws the scene as it stands, running nothing (a steered frame that waits).
    void drawOnly();
    // Sets the game clock (time, time since load, frame count and the sequences' clock) to
    // zero: two devices that start one table this way count its time alike.
    void restartGameClock();

    // An online match steers the frames while set: it gets each frame's wall time and the
    // input the backend queued for it, and runs runFrame() as often as the match allows,
    // with the input both devices agreed on.
    std::function<void(double unscaledDt, std::vector<InputEvent> queued)> frameSteer;

    // The drawing backend's stage; headless runs without a screenshot draw nothing.
    std::function<void(Scene&)> draw;

    // Observers for recording and replaying a session: sceneStarting runs when a loaded
    // scene is about to wake (before its first awake), frameStarting right after a frame's
    // input is applied.
    std::function<void(Scene&)> sceneStarting;
    std::function<void()> frameStarting;

    // Moments at which the game's data should reach the disk: every scene change, every
    // few seconds of wall time, and on quit.
    void addSavePoint(std::function<void()> save) { savePoints_.push_back(std::move(save)); }
    void savePoint();
    static constexpr double kSaveIntervalSeconds = 5;

    // Minimised or sent to the background: frames run nothing, so game time (the match
    // clock, the turn timers, physics) stands still until the game is shown again.
    void setInBackground(bool on) { inBackground_ = on; }
    bool inBackground() const { return inBackground_; }

    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

private:
    std::filesystem::path scenesDir_;
    ComponentRegistry registry_;
    Inspector inspector_;
    Services services_;
    Time time_;
    Input input_;
    Random random_;
    SequenceClock clock_;
    const AssetCatalog* catalog_ = nullptr;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> pendingScene_;
    double physicsAccumulator_ = 0;
    std::uint64_t scenesLoaded_ = 0;
    double lastSave_ = 0;
    std::vector<std::function<void()>> savePoints_;
    bool quitRequested_ = false;
    bool inBackground_ = false;
    void switchTo(std::unique_ptr<Scene> next);
};

}  // namespace platform
