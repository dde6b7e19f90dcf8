#pragma once
// Command-line options of the game.
#include <optional>
#include <string>

#include "platform/core/result.h"

namespace app {

struct Options {
    bool headless = false;
    bool fullscreen = false;
    std::string dataDir;         // empty: the platform's data directory
    std::optional<unsigned> seed;
    std::string script;          // headless: the scripted session to run
    double seconds = 10;         // headless without a script: how long to run the first scene
    int width = 1920, height = 1080;
    bool windowGiven = false;    // --window was given: the window opens at that size
    std::string screenshot;      // a picture of the screen after screenshotAfter seconds
    double screenshotAfter = 2;
    std::string logFile;         // also append the log here
    bool verbose = false;        // the window's whole log on the terminal, not only its warnings
    std::string replay;          // a recorded match to play again
    std::string accountCa;       // an extra authority to trust for the account service
    std::string renderer;        // "gpu", "software", or empty: the GPU unless there is none or its driver draws on the CPU
    std::string accountUrlTW;    // the account service's regions in place of the build settings
    std::string accountUrlOther;
    bool help = false;
};

// Parses argv, or says what is wrong with it.
platform::Result<Options> parseOptions(int argc, char** argv);

const char* usageText();

// Fails with why the authority file given cannot be read as one (not a regular file, too
// large), checked before anything starts; the script and the replay are checked as they are read.
platform::Result<void> checkGivenFiles(const Options& options);

}  // namespace app
