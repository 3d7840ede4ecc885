/*
 * Steps the engine without a window, giving each frame the same time step, until the engine is
 * asked to quit or the frame limit is reached, then shuts it down and settles the exit code from
 * the script's state.
 */
#include "app/Runs.h"

#include "app/EngineServices.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <iostream>

namespace app {

// An unfinished script gives 1 whatever the run returned. With a finished one a nonzero run code
// wins: run 1 and script 3 give 1, run 0 and script 3 give 3.
int ScriptExitCode(const engine::ScriptRunner* script, int runExitCode) {
    if (!script) return runExitCode;
    if (!script->finished()) {
        std::cerr << "strikeline: the script did not reach its end before the run stopped\n";
        return 1;
    }
    return runExitCode != 0 ? runExitCode : script->exitCode();
}

int RunHeadless(engine::Engine& engine, const AppOptions& options, EngineServices& services) {
    // Layout and pointer positions follow the window size the run would have had.
    engine::Screen::SetSize({options.windowWidth, options.windowHeight});
    if (engine::Input::Exists()) engine::Input::Current().SetWindowSize(options.windowWidth, options.windowHeight);
    for (long long frame = 0; !engine.quitRequested(); ++frame) {
        // A limit of 0 stops before the first frame.
        if (options.frames && frame >= *options.frames) break;
        engine.RunFrame(options.fixedDelta);
    }
    engine.Shutdown();
    return ScriptExitCode(services.script, 0);
}

}  // namespace app
