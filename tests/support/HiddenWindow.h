#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace test_support {

// A hidden window without vsync and its renderer, for tests that draw. Without a display
// it stays closed and `error` says why, so the test can skip itself.
struct HiddenWindow {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;  // after the window: goes before it
    std::string error;

    explicit HiddenWindow(glm::ivec2 size) {
        engine::WindowSettings settings;
        settings.size = size;
        settings.visible = false;
        settings.vsync = false;
        window = engine::Window::Open(settings, error);
        if (window) renderer = std::make_unique<engine::Renderer>(*window);
    }
    bool open() const { return window != nullptr; }
};

// One hidden window shared by the tests of a suite, opened in SetUpTestSuite.
template <class Suite>
std::unique_ptr<HiddenWindow>& SuiteWindow() {
    static std::unique_ptr<HiddenWindow> shared;
    return shared;
}

}  // namespace test_support
