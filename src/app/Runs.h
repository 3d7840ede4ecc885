#pragma once

#include "app/CommandLine.h"

namespace engine {
class Engine;
}

namespace app {

// The two ways a run drives the frame loop. Both return the process exit code.
int RunHeadless(engine::Engine& engine, const AppOptions& options);
int RunWindowed(engine::Engine& engine, const AppOptions& options);

}  // namespace app
