#pragma once

// The one window the drawing benchmarks of a program share, 1280x720 without vsync, and the
// wait that makes each iteration pay for the frame it asked for.

#include "engine/render/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>
#include <string>

namespace bench {

struct Display {
    std::unique_ptr<engine::Window> window;
    std::string error;
};

inline Display& SharedDisplay() {
    static Display display = [] {
        Display opened;
        engine::WindowSettings settings;
        settings.size = {1280, 720};
        settings.vsync = false;  // measure the work, not the display's refresh
        opened.window = engine::Window::Open(settings, opened.error);
        return opened;
    }();
    return display;
}

// The shared window, or null after marking the benchmark skipped (no display).
inline engine::Window* WindowOrSkip(benchmark::State& state) {
    Display& display = SharedDisplay();
    if (!display.window) state.SkipWithError(display.error.c_str());
    return display.window.get();
}

// Swaps and waits for the GPU, so the frame's drawing is paid for where it was asked for.
inline void FinishFrame(engine::Window& window) {
    window.SwapBuffers();
    glFinish();
}

}  // namespace bench
