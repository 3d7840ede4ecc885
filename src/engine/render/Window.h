#pragma once

#include <SDL2/SDL.h>

#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace engine {

struct WindowSettings {
    std::string title;  // the application's name
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool vsync = true;
    bool visible = true;  // tests draw into hidden windows
};

// The game's window and its OpenGL 3.3 core context. The window looks after its own
// events (closing, F11 for fullscreen, focus, size) and then hands every event on to the
// listener, which is how input hears the keyboard, mouse, touch and gamepads.
class Window {
public:
    // Opens the window; on failure returns null and puts a message naming what is
    // missing (no display, no GL 3.3) into `error`.
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    using EventListener = std::function<void(const SDL_Event&)>;
    void SetEventListener(EventListener listener) { listener_ = std::move(listener); }

    // Drains SDL's event queue.
    void PollEvents();
    bool closeRequested() const { return closeRequested_; }
    // Unfocused or minimised: the game pauses while the player is elsewhere.
    bool inBackground() const { return !focused_ || minimised_; }

    void SwapBuffers();
    // In pixels, what the GL draws into.
    glm::ivec2 drawableSize() const;
    // In window units, what mouse positions are given in (coarser on high-density screens).
    glm::ivec2 size() const;
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool fullscreen);
    void SetSize(glm::ivec2 size);
    // Whether the driver accepted waiting for the display's refresh.
    bool vsync() const { return vsync_; }
    // Frames a second of the display, 0 when unknown.
    int displayRefreshRate() const;

private:
    Window() = default;
    void Handle(const SDL_Event& event);
    void UpdateScreenSize();

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    EventListener listener_;
    bool closeRequested_ = false;
    bool focused_ = true;
    bool minimised_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
};

}  // namespace engine
