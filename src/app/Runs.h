#pragma once

#include "app/CommandLine.h"

namespace engine {
class Engine;
class ScriptRunner;
}

namespace app {

struct EngineServices;

// The two ways a run drives the frame loop. Both return the process exit code; with a
// script, that of the script. The windowed run adds its renderer and content hot-reload to
// the services while it lasts.
int RunHeadless(engine::Engine& engine, const AppOptions& options, EngineServices& services);
int RunWindowed(engine::Engine& engine, const AppOptions& options, EngineServices& services);

// The game playing itself without a window: whole matches printed round by round, or the
// balance report. It opens no profile.
int RunHeadlessExhibition(const AppOptions& options);

// The exit code of a finished run: a script that failed, or did not get to its end
// before --frames ran out, fails the run.
int ScriptExitCode(const engine::ScriptRunner* script, int runExitCode);

}  // namespace app
