#include "app/Runs.h"

#include "app/ApplicationName.h"
#include "app/EngineServices.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/content/ContentHotReload.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <iostream>
#include <memory>
#include <thread>

namespace app {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The frame rate the loop holds itself to. With vsync the display's refresh paces the
// loop and this cap only acts where vsync does not (a minimised window, a virtual display).
int FrameRateCap(const engine::Window& window) {
    const int target = engine::Time::TargetFrameRate();
    if (target <= 0) return 0;
    return window.vsync() ? std::max(target, window.displayRefreshRate()) : target;
}

bool SaveScreenshot(const engine::Renderer& renderer, const std::string& path) {
    std::string error;
    if (renderer.CaptureFrame().SavePng(path, error)) return true;
    std::cerr << "strikeline: the screenshot was not saved: " << error << "\n";
    return false;
}

}  // namespace

int RunWindowed(engine::Engine& engine, const AppOptions& options, EngineServices& services) {
    engine::ScriptRunner* script = services.script;
    engine::WindowSettings settings;
    settings.title = kApplicationTitle;
    settings.size = {options.windowWidth, options.windowHeight};
    settings.fullscreen = options.fullscreen;
    std::string error;
    std::unique_ptr<engine::Window> window = engine::Window::Open(settings, error);
    if (!window) {
        std::cerr << "strikeline: " << error << " Run with --headless to play without a window, or give it a "
                  << "virtual display: xvfb-run -a " << kApplicationName << " ...\n";
        engine.Shutdown();
        return 1;
    }
    std::unique_ptr<engine::Renderer> renderer;
    try {
        renderer = std::make_unique<engine::Renderer>(*window);
    } catch (const std::exception& failure) {
        std::cerr << "strikeline: the renderer could not start: " << failure.what() << "\n";
        engine.Shutdown();
        return 1;
    }
    game::ContentHotReload contentReload(engine);
    services.renderer = renderer.get();
    services.contentReload = &contentReload;
    services.Install(engine);
    window->SetEventListener([](const SDL_Event& event) {
        if (engine::Input::Exists()) engine::Input::Current().Feed(event);
    });
    if (engine::Input::Exists()) {
        engine::Input::Current().SetWindowSize(window->size().x, window->size().y);
        engine::Input::Current().OpenGamepads();
    }
    // The sound device opens while the first frames are drawn: the sound system may take a
    // tenth of a second to answer, and the music and sounds start with the first frame after
    // it has. It starts once SDL's video and gamepads are up: starting them changes SDL's
    // list of hints, which opening the device reads, and SDL guards it against no thread.
    if (engine::AudioSystem::Exists()) engine::AudioSystem::Current().StartOpeningDevice();
    if (script)
        script->SetScreenshotHandler([&renderer](const std::string& path, std::string& failure) {
            return renderer->CaptureFrame().SavePng(path, failure);
        });

    int exitCode = 0;
    bool paused = false;
    SteadyClock::time_point previousStart = SteadyClock::now();
    try {
        for (long long frame = 0; !engine.quitRequested(); ++frame) {
            if (options.frames && frame >= *options.frames) break;
            const SteadyClock::time_point start = SteadyClock::now();
            window->PollEvents();
            if (window->closeRequested()) break;
            if (window->inBackground() != paused) {
                paused = !paused;
                engine.SetPaused(paused);
            }
            const int cap = FrameRateCap(*window);
            // The first frame has no previous one to measure against.
            const double delta = frame == 0 ? 1.0 / std::max(cap, 60)
                                            : std::chrono::duration<double>(start - previousStart).count();
            previousStart = start;
            engine.RunFrame(delta);
            window->SwapBuffers();
            if (cap > 0)
                std::this_thread::sleep_until(
                    start + std::chrono::duration_cast<SteadyClock::duration>(std::chrono::duration<double>(1.0 / cap)));
        }
    } catch (const std::exception& failure) {
        std::cerr << "strikeline: drawing failed: " << failure.what() << "\n";
        exitCode = 1;
    }

    if (options.screenshotPath && !SaveScreenshot(*renderer, *options.screenshotPath)) exitCode = 1;
    engine.Shutdown();
    services.renderer = nullptr;
    services.contentReload = nullptr;
    services.Install(engine);
    return ScriptExitCode(script, exitCode);
}

}  // namespace app
