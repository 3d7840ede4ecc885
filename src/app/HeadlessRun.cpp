#include "app/Runs.h"

#include "engine/core/Engine.h"

namespace app {

int RunHeadless(engine::Engine& engine, const AppOptions& options) {
    for (long long frame = 0; !engine.quitRequested(); ++frame) {
        if (options.frames && frame >= *options.frames) break;
        engine.RunFrame(options.fixedDelta);
    }
    engine.Shutdown();
    return 0;
}

}  // namespace app
