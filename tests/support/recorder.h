/*
 * Turns the hooks and ops a component receives into "label.what" strings, for example "a.awake",
 * kept in call order in one list for all instances, so a test can check the order across several
 * objects.
 */
#pragma once
// A test component that writes every hook it receives to one shared journal.
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace testsupport {

class Recorder : public platform::Component {
public:
    // Static, so it outlives the scene and keeps the entries of earlier tests in the same process
    // until something clears it.
    static inline std::vector<std::string> journal;

    std::string label;
    // Declared as a field in describe(), next to the label.
    Recorder* partner = nullptr;
    int pokes = 0;

    void describe(platform::Fields& f) override {
        f.field("label", label);
        f.field("partner", partner);
    }
    void ops(platform::Ops& o) override {
        o.op("Poke", [this] {
            ++pokes;
            note("Poke");
        });
        o.op("Say", [this](const std::string& what) { note("Say " + what); });
    }
    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }

    void note(const std::string& what) { journal.push_back(label + "." + what); }
};

}  // namespace testsupport
