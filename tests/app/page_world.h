#pragma once
// The front end's pages as the tests play them: the real scenes headless, recorded sound
// with the clips' real lengths,
// taps on buttons by path, the texts they show and the scene a page asked for.
#include <gtest/gtest.h>

#include <string>

#include "app/game_world.h"
#include "content/shared_library.h"
#include "platform/audio/audio_recorder.h"
#include "platform/core/object.h"
#include "platform/core/scene.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "store/keys.h"
#include "store/language_switch.h"

namespace frontendtest {

namespace keys = Drovane::keys;

class PageWorld : public testsupport::GameWorld {
public:
    explicit PageWorld(const std::filesystem::path& scenes = realScenes())
        : GameWorld(1, scenes),
          audio(engine.time(), [](const std::string& clip) { return sharedLibrary().clipSeconds(clip); }) {
        audioProvided = engine.services().provide<platform::AudioDevice>(audio);
        Drovane::languageState().isChinese = false;
    }
    ~PageWorld() {
        Drovane::languageState().isChinese = true;
    }

    void open(const std::string& id) {
        ASSERT_TRUE(load(id)) << lastError;
        opened = id;
        openedAt = engine.time().time;
        frames(1);
    }

    platform::GameObject& path(const std::string& p) {
        platform::GameObject* o = scene().findPath(p);
        if (!o) throw std::runtime_error("no object " + p);
        return *o;
    }
    template <class T>
    T& component(const std::string& p) {
        T* c = path(p).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + p);
        return *c;
    }
    // Clicks the button as a released press would; false when it did not take the click.
    bool tap(const std::string& p) { return component<platform::UIButton>(p).click(); }
    const std::string& shown(const std::string& p) { return component<platform::UIText>(p).text; }
    bool interactable(const std::string& p) { return component<platform::UIButton>(p).interactable; }
    bool active(const std::string& p) { return path(p).activeInHierarchy(); }

    // True once the page has asked for the scene: it is showing, or it was asked for and
    // is not there to load.
    bool asked(const std::string& id) {
        if (scene().id() == id && id != opened) return true;
        for (const std::string& line : log.lines())
            if (line.rfind("scene: " + id + ":", 0) == 0) return true;
        return false;
    }
    // The page that was opened has been loaded again, afresh.
    bool reloaded() {
        const platform::Time& t = engine.time();
        return scene().id() == opened && t.timeSinceLevelLoad + 1e-6 < t.time - openedAt;
    }

    int heard(const std::string& clip) const { return audio.count(clip); }

    platform::AudioRecorder audio;
    std::string opened;
    double openedAt = 0;
    platform::Services::Provision audioProvided;
};

}  // namespace frontendtest
