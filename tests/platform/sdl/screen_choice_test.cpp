// Which way the window draws when nothing is asked for: a machine that shows no graphics
// device draws in software from the start, before any OpenGL driver is loaded.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/sdl/screen.h"
#include "support/temp_dir.h"

namespace {

using platform::sdl::ScreenChoice;

struct Devices {
    const char* name;
    std::vector<const char*> files;  // under the devices folder
    bool graphics;
};

TEST(ScreenChoice, AutomaticIsSoftwareOnlyWithoutAGraphicsDevice) {
    const std::vector<Devices> cases{
        {"nothing", {}, false},
        {"other devices", {"null", "input/event0", "dri/by-path/x"}, false},
        {"a render node", {"dri/renderD128"}, true},
        {"a card", {"dri/card0"}, true},
        {"nvidia's own", {"nvidia0"}, true},
    };
    for (const Devices& d : cases) {
        SCOPED_TRACE(d.name);
        testsupport::TempDir dev;
        for (const char* file : d.files) {
            std::filesystem::create_directories((dev.path() / file).parent_path());
            std::ofstream(dev.path() / file).put('\0');
        }
        EXPECT_EQ(platform::sdl::hasGraphicsDevice(dev.path()), d.graphics);
        EXPECT_EQ(platform::sdl::settledChoice(ScreenChoice::Automatic, dev.path()),
                  d.graphics ? ScreenChoice::Automatic : ScreenChoice::Software);
        // What the player asked for stands either way.
        EXPECT_EQ(platform::sdl::settledChoice(ScreenChoice::Gpu, dev.path()), ScreenChoice::Gpu);
        EXPECT_EQ(platform::sdl::settledChoice(ScreenChoice::Software, dev.path()), ScreenChoice::Software);
    }
}

}  // namespace
