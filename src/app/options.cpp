/*
 * Turns the command line into Options, or into one message saying what is wrong. parseOptions
 * walks the arguments once from left to right and checks each value as it meets it; rules about
 * combinations wait until the last argument, so the order of options does not matter to them. It
 * opens no files: checkGivenFiles is a separate step that does so for the authority file. The
 * small parsers between them accept a text only if the whole of it is a number in range.
 */
#include "app/options.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "platform/core/given_file.h"
#include "platform/net/http_client.h"

namespace app {

// The file is read only to learn whether it can be, and its contents are dropped. An empty name
// means the option was not given and passes.
platform::Result<void> checkGivenFiles(const Options& options) {
    if (options.accountCa.empty()) return {};
    auto ca = platform::readGivenFile(options.accountCa, platform::kMostAuthorityFileBytes, "an authority file");
    if (!ca) return platform::Failure("--account-ca " + options.accountCa + ": " + ca.error());
    return {};
}

// The defaults named here (1920x1080, 10 and 2 seconds) are written out by hand and have to be
// changed together with those in Options.
const char* usageText() {
    return "usage: tablefootball [options]\n"
           "  --headless             run without a window (fixed 1/60 s frames)\n"
           "  --script FILE          headless: run a scripted session (see docs/scripting.md)\n"
           "  --seconds S            headless without a script: run the first scene for S seconds (10)\n"
           "  --data-dir DIR         where the settings store lives\n"
           "  --seed N               seed of the random source\n"
           "  --window WxH           window size, and the screen size of headless runs (1920x1080);\n"
           "                         without it the window opens as it was last left (window.json\n"
           "                         beside the store), or as large as the desktop holds at 16:9\n"
           "  --fullscreen           start in full screen (F11 toggles; the last state is remembered)\n"
           "  --renderer NAME        how the window draws: gpu or software (by default the GPU, unless the\n"
           "                         machine has no graphics device or its driver draws on the CPU)\n"
           "  --screenshot FILE      save a PNG of the screen after --screenshot-after seconds, then quit\n"
           "  --screenshot-after S   (2)\n"
           "  --log FILE             also append the log to FILE\n"
           "  --verbose              in the window, the whole log on the terminal too (it always goes to\n"
           "                         the data folder's logs/, the last 5 sessions kept; the terminal shows\n"
           "                         only warnings); headless runs write the whole log to stderr\n"
           "  --account-ca FILE      also trust this authority (PEM) for the account service\n"
           "  --account-url-tw URL   the Taiwan region's account service, instead of the build's\n"
           "  --account-url-other URL  the other region's account service, instead of the build's\n"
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
           "  the window opens the first scene named in scenes/start.json, the menu. A mode and its\n"
           "  set-up screen lead to a table: the Game table for a league, two players, the\n"
           "  tournament and the crazy match, the Penalty table for penalty kicks. Headless, a\n"
           "  script taps the menu's buttons, or stores the mode\n"
           "  (store int GameMode 1, store int IsPenalty 1, ...) and opens 'scene Game' or\n"
           "  'scene Penalty' (docs/scripting.md).\n";
}

namespace {

// Longest a headless run or its screenshot wait may be: a day of game time at 60 frames a second.
constexpr double kLongestSeconds = 86400;

// The whole text is one number; strtod's "inf" and "nan" are not numbers of seconds.
bool parseSeconds(const std::string& text, double& out) {
    // strtod sets errno on overflow but never clears it, so an old error would otherwise refuse a
    // good number. end shows how far it read: "10s" stops at the s and is refused, while "1e3" is
    // read whole as 1000.
    char* end = nullptr;
    errno = 0;
    out = std::strtod(text.c_str(), &end);
    // An empty text needs its own test, because end then equals both its start and its finish. out
    // is written even when the result is false, so callers must look at the result first.
    return !text.empty() && end == text.c_str() + text.size() && errno == 0 && std::isfinite(out) && out >= 0 &&
           out <= kLongestSeconds;
}

template <class Whole>
bool parseWhole(std::string_view text, Whole& out) {
    // from_chars skips no spaces and takes no plus sign, and it reports a number too large for the
    // type instead of wrapping it. With a 32-bit unsigned, 4294967295 passes and 4294967296 does
    // not.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool parseWindow(std::string_view text, int& w, int& h) {
    // The text is split at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
    // "720x2" for the height, which parseWhole refuses. A capital X is not found at all.
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    // w may already be written when the height turns out bad, so both are to be used only after a
    // true result.
    return parseWhole(text.substr(0, x), w) && parseWhole(text.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 16384 &&
           h <= 16384;
}

}  // namespace

platform::Result<Options> parseOptions(int argc, char** argv) {
    std::string error;
    Options o;
    // Starts at 1 because argv[0] is the program's name. An option given twice keeps its last
    // value.
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // No option takes an empty value: an empty folder name would mean the real one.
        auto value = [&](std::string& out) {
            // A missing value and an empty one get the same message. Anything else is taken as it
            // stands, even if it looks like an option: "--log --verbose" logs to a file called
            // --verbose.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                error = std::string(a) + " needs a value";
                return false;
            }
            // Moving i on makes the loop skip the value, which would otherwise be read as an
            // option of its own.
            out = argv[++i];
            return true;
        };
        // Holds values that must pass a check before they go into the options.
        std::string v;
        // --help only sets its flag; the arguments after it are still parsed, and a bad one among
        // them still fails the whole line.
        if (a == "--headless") o.headless = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) return platform::Failure(error);
        } else if (a == "--script") {
            if (!value(o.script)) return platform::Failure(error);
        } else if (a == "--replay") {
            if (!value(o.replay)) return platform::Failure(error);
        } else if (a == "--log") {
            if (!value(o.logFile)) return platform::Failure(error);
        } else if (a == "--account-ca") {
            if (!value(o.accountCa)) return platform::Failure(error);
        } else if (a == "--account-url-tw" || a == "--account-url-other") {
            if (!value(v)) return platform::Failure(error);
            if (v.rfind("https://", 0) != 0 || v.size() == 8) {
                error = std::string(a) + " takes an https address, not '" + v + "'";
                return platform::Failure(error);
            }
            (a == "--account-url-tw" ? o.accountUrlTW : o.accountUrlOther) = v;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return platform::Failure(error);
        } else if (a == "--seed") {
            unsigned seed = 0;
            if (!value(v)) return platform::Failure(error);
            if (!parseWhole(std::string_view(v), seed)) {
                error = "--seed takes a whole number from 0 to 4294967295, not '" + v + "'";
                return platform::Failure(error);
            }
            // Stored only once a number was read, so that seed 0 stays different from no seed
            // given.
            o.seed = seed;
        } else if (a == "--seconds" || a == "--screenshot-after") {
            double n = 0;
            if (!value(v)) return platform::Failure(error);
            // Both options share one range, and its upper end in the message below repeats
            // kLongestSeconds by hand.
            if (!parseSeconds(v, n)) {
                error = std::string(a) + " takes a number of seconds from 0 to 86400, not '" + v + "'";
                return platform::Failure(error);
            }
            (a == "--seconds" ? o.seconds : o.screenshotAfter) = n;
        } else if (a == "--renderer") {
            if (!value(v)) return platform::Failure(error);
            // Any other name is refused here, so an empty renderer can only mean that the option
            // was not given.
            if (v != "gpu" && v != "software") {
                error = "--renderer takes gpu or software, not '" + v + "'";
                return platform::Failure(error);
            }
            o.renderer = v;
        } else if (a == "--window") {
            if (!value(v)) return platform::Failure(error);
            // Writes straight into the options; a half-written size never gets out, because the
            // failure returns no Options.
            if (!parseWindow(v, o.width, o.height)) {
                error = "--window takes WIDTHxHEIGHT, each from 64 to 16384, e.g. 1280x720, not '" + v + "'";
                return platform::Failure(error);
            }
            // width and height hold defaults either way, so this flag alone tells that a size was
            // asked for, even when it is 1920x1080.
            o.windowGiven = true;
        } else {
            error = "unknown option " + std::string(a);
            return platform::Failure(error);
        }
    }
    // Tested after the loop, so --headless may stand before or after --script.
    if (!o.script.empty() && !o.headless) {
        error = "--script runs headless; add --headless";
        return platform::Failure(error);
    }
    // A replay runs in the window as well as headless, so only the script is ruled out beside it.
    if (!o.replay.empty() && !o.script.empty()) {
        error = "--replay plays a recorded match as it was; it takes no --script";
        return platform::Failure(error);
    }
    return o;
}

}  // namespace app
