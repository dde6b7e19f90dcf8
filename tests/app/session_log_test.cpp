// A window session's log: its file in the data folder's logs/ holds every line, the terminal
// only the warnings, and the last few sessions' files are kept.
#include "app/session_log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "support/temp_dir.h"

namespace {

// Reads the file character by character, so spaces and line breaks come back exactly as written. A
// file that cannot be opened gives an empty string, which then fails the comparison.
std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SessionLog, TheTerminalShowsTheWarningsAndTheSessionFileEveryLine) {
    testsupport::TempDir dir;
    const std::filesystem::path file = app::newSessionLog(dir.path() / "logs");
    std::ostringstream terminal;
    // Whatever goes to std::cerr lands in terminal from here on. The old buffer has to be put back
    // before terminal is destroyed, or std::cerr would keep a pointer to a dead buffer.
    std::streambuf* was = std::cerr.rdbuf(terminal.rdbuf());
    {
        // The inner block ends logs before std::cerr is restored and before either file is read.
        app::Logs logs(platform::LogLevel::Warning, file, (dir.path() / "extra.log").string());
        platform::log("OLD appliedPower: 20");
        platform::warn("store: cannot save settings: disk full; the changes are kept for the next save");
    }
    std::cerr.rdbuf(was);
    EXPECT_EQ(terminal.str(), "store: cannot save settings: disk full; the changes are kept for the next save\n");
    const std::string both =
        "OLD appliedPower: 20\nstore: cannot save settings: disk full; the changes are kept for the next save\n";
    EXPECT_EQ(contents(file), both) << "the lines are the game's own texts, unmarked";
    EXPECT_EQ(contents(dir.path() / "extra.log"), both);
}

TEST(SessionLog, TheLastSessionsAreKeptAndOtherFilesLeftAlone) {
    testsupport::TempDir dir;
    const std::filesystem::path logs = dir.path() / "logs";
    std::filesystem::create_directories(logs);
    for (const char* name : {"session-20260101-100000-1.log", "session-20260102-100000-1.log", "session-20260103-100000-1.log",
                             "session-20260104-100000-1.log", "session-20260105-100000-1.log", "session-20260106-100000-1.log",
                             "notes.txt"})
        std::ofstream(logs / name) << "x\n";
    // Six sessions are there and the limit is 5: the two oldest go and four stay, which leaves
    // room for the new one. Its file is not in the listing yet, as the call only picks the name.
    const std::filesystem::path next = app::newSessionLog(logs, 5);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(logs)) left.push_back(e.path().filename().string());
    // A directory is listed in no particular order. Once sorted, "notes.txt" comes before the
    // sessions, so left.back() is the newest session kept.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"notes.txt", "session-20260103-100000-1.log", "session-20260104-100000-1.log",
                                              "session-20260105-100000-1.log", "session-20260106-100000-1.log"}));
    EXPECT_GT(next.filename().string(), left.back()) << "the new session sorts after the ones kept";
    EXPECT_EQ(next.parent_path(), logs);
}

TEST(SessionLog, WhatLibrariesWriteToStderrMeanwhileGoesToTheFile) {
    testsupport::TempDir dir;
    const std::filesystem::path file = dir.path() / "session.log";
    {
        // The line below goes through C's stderr, which swapping std::cerr's buffer would not
        // catch.
        app::StderrInto quiet(file);
        std::fputs("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n", stderr);
    }
    EXPECT_EQ(contents(file), "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n");
}

}  // namespace
