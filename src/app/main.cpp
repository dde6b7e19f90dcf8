// tablefootball: opens the game in a window, or runs it headless for scripted sessions.
#include <iostream>
#include <memory>

#include "app/game.h"
#include "app/options.h"
#include "app/paths.h"
#include "platform/headless/script.h"
#include "platform/log.h"
#include "store/store_components.h"

namespace {

int runHeadless(const app::Options& options) {
    platform::StderrLog toStderr;
    std::unique_ptr<platform::FileLog> toFile;
    if (!options.logFile.empty()) toFile = std::make_unique<platform::FileLog>(options.logFile);
    app::Game game(options);
    platform::Engine& engine = game.engine();
    platform::headless::ScriptRunner runner(engine);
    platform::headless::addEngineCommands(runner);
    platform::headless::addPointerCommands(runner);
    Drovane::addStoreCommands(runner, game.store());
    if (!options.script.empty()) return runner.runFile(options.script, std::cerr);

    std::string first = app::firstSceneId(engine.scenesDir());
    if (auto error = engine.loadSceneNow(first)) {
        std::cerr << "tablefootball: cannot open the first scene: " << *error << "\n";
        return 1;
    }
    runner.seconds(options.seconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = app::parseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "tablefootball: " << error << "\n" << app::usageText();
        return 2;
    }
    if (options->help) {
        std::cout << app::usageText();
        return 0;
    }
    if (options->headless) return runHeadless(*options);
    std::cerr << "tablefootball: no window backend in this build; run with --headless (see --help)\n";
    return 2;
}
