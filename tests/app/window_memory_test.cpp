// The desktop player's memory of its window: what is written comes back, and a missing or
// damaged file is no size at all, never a crash or a nonsense window.
#include "app/window_memory.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace {

TEST(WindowMemory, WhatIsWrittenComesBack) {
    testsupport::TempDir dir;
    const auto file = app::windowMemoryFile(dir.path() / "fresh");  // the folder is made
    for (app::WindowMemory m : {app::WindowMemory{1600, 900, false}, app::WindowMemory{1280, 720, true}}) {
        const auto written = app::writeWindowMemory(file, m);
        ASSERT_TRUE(written) << written.error();
        const auto back = app::readWindowMemory(file);
        ASSERT_TRUE(back) << back.error();
        ASSERT_TRUE(*back);
        EXPECT_EQ((*back)->width, m.width);
        EXPECT_EQ((*back)->height, m.height);
        EXPECT_EQ((*back)->fullscreen, m.fullscreen);
    }
    EXPECT_EQ(file.filename(), "window.json");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".new"));
}

TEST(WindowMemory, MissingOrDamagedFilesRememberNothing) {
    testsupport::TempDir dir;
    const auto file = app::windowMemoryFile(dir.path());
    const auto none = app::readWindowMemory(file);
    ASSERT_TRUE(none);  // no file is not a problem
    EXPECT_FALSE(*none);
    const char* damaged[] = {"", "{", "[1, 2]", R"({"width": "wide", "height": 720})", R"({"width": 1280})",
                             R"({"width": 10, "height": 10})", R"({"width": 99999999999, "height": 720})",
                             R"({"width": -1280, "height": 720})", R"({"width": 1280.5, "height": 720})"};
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        std::ofstream(file, std::ios::trunc) << text;
        const auto damagedRead = app::readWindowMemory(file);
        ASSERT_FALSE(damagedRead);
        EXPECT_FALSE(damagedRead.error().empty());
    }
    std::ofstream(file, std::ios::trunc) << R"({"width": 1280, "height": 720, "fullscreen": "yes"})";
    const auto odd = app::readWindowMemory(file);
    ASSERT_TRUE(odd && *odd);
    EXPECT_FALSE((*odd)->fullscreen);  // a state that is not true or false is windowed
}

TEST(WindowMemory, AFileThatCannotBeWrittenIsReported) {
    testsupport::TempDir dir;
    std::ofstream(dir.path() / "blocked") << "a file where the folder should be";
    const auto written = app::writeWindowMemory(app::windowMemoryFile(dir.path() / "blocked"), {1280, 720, false});
    ASSERT_FALSE(written);
    EXPECT_FALSE(written.error().empty());
}

}  // namespace
