#include "app/options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace app {

const char* usageText() {
    return "usage: tablefootball [options]\n"
           "  --headless             run without a window (fixed 1/60 s frames)\n"
           "  --script FILE          headless: run a scripted session (see docs/scripting.md)\n"
           "  --seconds S            headless without a script: run the first scene for S seconds (10)\n"
           "  --data-dir DIR         where the settings store lives\n"
           "  --seed N               seed of the random source\n"
           "  --window WxH           window size, and the screen size of headless runs (1920x1080)\n"
           "  --fullscreen           start in full screen (F11 toggles)\n"
           "  --screenshot FILE      save a PNG of the screen after --screenshot-after seconds, then quit\n"
           "  --screenshot-after S   (2)\n"
           "  --log FILE             also append the log to FILE\n"
           "  --two-players          set up a two-player match on the table before it opens\n"
           "  --replay FILE          play a recorded match again (the data folder's replays/ keeps the last 20);\n"
           "                         in the window Space pauses, 2 doubles the speed, N steps a frame while\n"
           "                         paused; headless it exits 0 when the match came out as recorded, 1 when\n"
           "                         not, 2 when the file is damaged or from another version\n"
           "\n"
           "keys in the window:\n"
           "  P, Escape              pause or resume a match (Escape is also a phone's back key)\n"
           "  R                      restart the match\n"
           "  F11                    full screen on or off\n"
           "  mouse or touch         press one of your units, pull back to aim and set the power, let go\n"
           "\n"
           "the tables:\n"
           "  the window opens the first scene named in scenes/start.json. From the menu, a mode\n"
           "  and its set-up screen lead to a table: the Game table for a league, two players, the\n"
           "  tournament and the crazy match, the Penalty table for penalty kicks. --two-players\n"
           "  sets up a two-player match on the Game table. Headless, a script stores the mode\n"
           "  (store int GameMode 1, store int IsPenalty 1, ...) and opens 'scene Game' or\n"
           "  'scene Penalty' (docs/scripting.md).\n";
}

namespace {
bool parseNumber(std::string_view text, double& out) {
    std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size();
}
}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--two-players") o.twoPlayers = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--replay") {
            if (!value(o.replay)) return std::nullopt;
        } else if (a == "--log") {
            if (!value(o.logFile)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--seed" || a == "--seconds" || a == "--screenshot-after") {
            double n = 0;
            if (!value(v)) return std::nullopt;
            if (!parseNumber(v, n) || n < 0) {
                error = std::string(a) + " takes a number that is not negative, not '" + v + "'";
                return std::nullopt;
            }
            if (a == "--seed") o.seed = static_cast<unsigned>(n);
            else if (a == "--seconds") o.seconds = n;
            else o.screenshotAfter = n;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) {
                error = "--window takes WIDTHxHEIGHT, e.g. 1280x720, not '" + v + "'";
                return std::nullopt;
            }
            o.width = w;
            o.height = h;
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    if (!o.script.empty() && !o.headless) {
        error = "--script runs headless; add --headless";
        return std::nullopt;
    }
    if (!o.replay.empty() && (!o.script.empty() || o.twoPlayers)) {
        error = "--replay plays a recorded match as it was; it takes no --script or --two-players";
        return std::nullopt;
    }
    return o;
}

}  // namespace app
