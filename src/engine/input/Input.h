#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/input/GamepadBinding.h"
#include "engine/input/Key.h"
#include "engine/input/Pointer.h"

#include <SDL.h>

#include <bitset>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Keys, pointers, typed text and gamepads as the game sees them in one frame.
//
// Platform events (Feed) and injected ones (Simulate...) are queued and applied at the
// start of the next frame, after the previous frame's pressed and released marks are
// cleared. So a press between two frames is seen pressed for exactly one frame, and a
// press and release that both land before one frame read as pressed and released in it
// (not held). A key is held while any device holds it.
class Input : public EngineSystem {
public:
    static constexpr int kMousePointerId = 0;

    Input();
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input& Current();  // the live Input; only while one exists
    static bool Exists();

    // The window forwards every SDL event here; the ones that are not input are ignored.
    void Feed(const SDL_Event& event);
    void OnFrameBegin() override;

    bool KeyHeld(Key key) const;
    bool KeyPressed(Key key) const;   // went down this frame
    bool KeyReleased(Key key) const;  // came up this frame
    // Pressed or auto-repeated by a held keyboard key this frame: for editing keys
    // such as Backspace and the arrows in text fields.
    bool KeyTyped(Key key) const;

    // The mouse (id kMousePointerId, present once it has entered the window) and every
    // finger on the screen, each with its own id, in order of arrival. A finger that
    // lifted stays in the list for the frame it lifted in.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    const Pointer* FindPointer(int id) const;
    glm::vec2 scrollDelta() const { return scrollDelta_; }  // wheel this frame, +y away from the user

    // Text arrives only between StartTextInput and StopTextInput.
    void StartTextInput();
    void StopTextInput();
    bool textInputActive() const { return textInputActive_; }
    const std::string& textTyped() const { return textTyped_; }  // UTF-8 typed this frame

    // Touch positions arrive as fractions of the window; this turns them into pixels.
    void SetWindowSize(int width, int height);
    glm::ivec2 windowSize() const { return windowSize_; }

    // Starts SDL's game-controller layer; pads already connected and those plugged in
    // later arrive as device events through Feed. False (and a log line) if SDL refuses.
    bool OpenGamepads();
    int gamepadCount() const { return static_cast<int>(gamepads_.size()); }
    // Which keys each gamepad control holds; without a table pads press nothing. A new
    // table takes effect with the next frame's events, and a control held across the change
    // holds its new keys without pressing them: a fight gives the pads its own keys and
    // hands the menus' back for its panels, and the press that closes a panel does not
    // also strike.
    void SetGamepadBindings(std::vector<GamepadBinding> bindings);

    // Injected input for tests and the automation driver, queued like platform events.
    // Pointer id kMousePointerId acts as the mouse; pick other ids for fingers.
    void SimulateKeyDown(Key key);
    void SimulateKeyUp(Key key);
    void SimulateText(std::string_view utf8);
    void SimulatePointerDown(int id, glm::vec2 position);
    void SimulatePointerMove(int id, glm::vec2 position);
    void SimulatePointerUp(int id, glm::vec2 position);

private:
    enum class EventKind {
        KeyDown, KeyUp, KeyRepeat, KeyboardLost, Text,
        PointerDown, PointerMove, PointerUp, MouseLeft, Scroll,
        GamepadAdded, GamepadRemoved, GamepadControlDown, GamepadControlUp, GamepadAxis, GamepadBindingsChange
    };
    struct Event {
        EventKind kind;
        Key key = Key::None;
        int id = 0;  // pointer id, gamepad instance id or device index
        glm::vec2 position{0.0f};
        std::string text{};
        GamepadControl control = GamepadControl::Count;
        int axis = 0;
        float value = 0.0f;
        std::vector<GamepadBinding> bindings{};
    };
    struct Gamepad {
        SDL_GameController* controller = nullptr;  // null for pads known only from events
        std::bitset<kGamepadControlCount> held;
    };
    using KeySet = std::bitset<kKeyCount>;

    void Apply(const Event& event);
    void ApplyPointer(const Event& event);
    void ApplyGamepadAxis(Gamepad& pad, int axis, float value);
    // Recomputes held keys from every device and marks the changes; keys that only a new
    // bindings table holds are held without being marked pressed.
    void RefreshKeys(bool countPresses = true);
    void Queue(Event event) { queue_.push_back(std::move(event)); }

    std::vector<Event> queue_;
    KeySet keyboardHeld_;
    KeySet held_;
    KeySet pressed_;
    KeySet released_;
    KeySet typed_;
    std::map<int, Gamepad> gamepads_;
    std::vector<GamepadBinding> gamepadBindings_;
    std::vector<Pointer> pointers_;
    std::map<SDL_FingerID, int> fingerPointers_;
    int nextFingerPointerId_ = 1;
    glm::vec2 scrollDelta_{0.0f};
    std::string textTyped_;
    bool textInputActive_ = false;
    bool gamepadsOpened_ = false;
    glm::ivec2 windowSize_{1280, 720};
};

}  // namespace engine
