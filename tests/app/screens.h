#pragma once
// The screens around the matches as a player meets them: the real scene files, sounds
// recorded, buttons tapped by object name as the pointer would click them.
#include <gtest/gtest.h>

#include <string>

#include "app/game_world.h"
#include "platform/audio/audio_recorder.h"
#include "platform/core/object.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "store/language_switch.h"

namespace screentest {

class Screens : public testsupport::GameWorld {
public:
    Screens() {
        audioProvided = engine.services().provide<platform::AudioDevice>(audio);
        Drovane::languageState().isChinese = true;
    }
    ~Screens() {
        Drovane::languageState().isChinese = true;
    }

    // An object by path, or else by name among every object of the scene, hidden ones too.
    platform::GameObject* object(const std::string& name) {
        if (auto* o = scene().findPath(name)) return o;
        for (auto& o : scene().objects())
            if (o->name == name && !o->destroyed()) return o.get();
        ADD_FAILURE() << "no object " << name << " in " << scene().id();
        return nullptr;
    }
    // Clicks the button as a released press over it does; false when it would not take it.
    bool tap(const std::string& name) {
        auto* o = object(name);
        auto* b = o ? o->getComponent<platform::UIButton>() : nullptr;
        EXPECT_TRUE(b) << name << " has no button";
        return b && b->click();
    }
    bool interactable(const std::string& name) {
        auto* o = object(name);
        return o && o->getComponent<platform::UIButton>()->interactable;
    }
    std::string text(const std::string& name) {
        auto* o = object(name);
        auto* t = o ? o->getComponent<platform::UIText>() : nullptr;
        return t ? t->text : "<no text>";
    }
    // Calls an operation as a button bound to it would.
    bool invoke(const std::string& name, const std::string& op, const std::string& argument = {}) {
        if (auto* o = object(name))
            for (auto& c : o->components())
                if (c->invoke(op, argument)) return true;
        return false;
    }
    int taps() const { return audio.count("sound/tap"); }

    platform::AudioRecorder audio{engine.time()};
    platform::Services::Provision audioProvided;
};

}  // namespace screentest
