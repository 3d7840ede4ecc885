/*
 * Opens an SDL window with an OpenGL context, tracks its state from SDL's events and keeps Screen
 * informed of its size in pixels. Open does the set-up in an order SDL depends on: video
 * subsystem, GL attributes, window, then context; the destructor undoes it in reverse. PollEvents
 * feeds each event to Handle and then to the listener, if one is set. GpuContext is told when the
 * context comes and goes, which other GL code such as Texture checks before making calls.
 */
#include "engine/render/Window.h"

#include "engine/render/GpuContext.h"
#include "engine/render/Screen.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <glm/common.hpp>

namespace engine {
namespace {

// A variable that is set but empty counts as not set.
bool IsSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    // A forced video driver (SDL_VIDEODRIVER) may not need either variable.
    if (!IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY") && !IsSet("SDL_VIDEODRIVER")) {
        error = "No display to open a window on: neither DISPLAY nor WAYLAND_DISPLAY is set.";
        return nullptr;
    }
    // Mesa's GL then takes our calls on a thread of its own: on a software rasteriser its
    // vertex work and draw set-up leave the game's thread. A player's own setting stands,
    // and other drivers ignore the variable. It is read when the display is first opened.
    setenv("mesa_glthread", "true", /*overwrite=*/0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const char* display = std::getenv("DISPLAY");
        error = std::string("Could not open the display") + (display ? std::string(" \"") + display + "\"" : "") +
                " (" + SDL_GetError() + ").";
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    // These attributes are read when the window and context are created, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Every pass draws offscreen; the window only receives the finished picture.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.size.x, settings.size.y, flags);
    if (!window->window_) {
        error = std::string("Could not open a window (") + SDL_GetError() + ").";
        // The destructor leaves the video subsystem only when there is a window, so this path has
        // to do it itself.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = std::string("Could not create an OpenGL 3.3 core context (") + SDL_GetError() +
                "). The graphics driver needs OpenGL 3.3.";
        return nullptr;  // the destructor closes the window
    }
    // SDL makes a new context current on creation. Until this call Texture::glHandle returns 0, so
    // it must come before anything is drawn.
    GpuContext::SetCurrent(true);
    window->fullscreen_ = settings.fullscreen;
    // SDL returns 0 on success, so vsync_ is true only if it was both asked for and accepted.
    window->vsync_ = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    // Set explicitly, since the driver's default may be to wait.
    if (!settings.vsync) SDL_GL_SetSwapInterval(0);
    window->UpdateScreenSize();
    return window;
}

Window::~Window() {
    if (context_) {
        // Told first, so that textures destroyed after the window skip their GL calls instead of
        // making them without a context.
        GpuContext::SetCurrent(false);
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Runs before the listener, which therefore sees the window's state as already changed by
        // this event.
        Handle(event);
        if (listener_) listener_(event);
    }
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: closeRequested_ = true; break;
    case SDL_KEYDOWN:
        // Key repeats are skipped, or holding F11 would flip the mode over and over.
        if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) SetFullscreen(!fullscreen_);
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
        case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
        case SDL_WINDOWEVENT_RESTORED:
        // A minimised window can come back maximised, so either event ends the minimised state.
        case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: UpdateScreenSize(); break;
        default: break;
        }
        break;
    default: break;
    }
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

glm::ivec2 Window::drawableSize() const {
    glm::ivec2 size{0, 0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    // At least 1 each way, so callers can divide by it: a reported 0x720 becomes 1x720.
    return glm::max(size, glm::ivec2(1));
}

glm::ivec2 Window::size() const {
    glm::ivec2 size{0, 0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return glm::max(size, glm::ivec2(1));
}

void Window::SetFullscreen(bool fullscreen) {
    // The flag follows only a successful switch, so after a failure F11 tries the same change
    // again.
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
    UpdateScreenSize();
}

void Window::SetSize(glm::ivec2 size) {
    SDL_SetWindowSize(window_, size.x, size.y);
    // Reads the size back instead of passing on the request, which is in window units and which
    // the window system may not grant exactly.
    UpdateScreenSize();
}

int Window::displayRefreshRate() const {
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

// Uses pixels, not window units: a 1280x720 window on a display with twice the density reports
// 2560x1440.
void Window::UpdateScreenSize() { Screen::SetSize(drawableSize()); }

}  // namespace engine
