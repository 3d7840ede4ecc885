#include "engine/input/Input.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cassert>
#include <string>

namespace engine {

namespace {

Input* current = nullptr;

// Keys follow the label on the key (SDL key codes), so the letters of the control table
// are the letters the person sees.
Key KeyFromKeycode(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Digit0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_KP_0: return Key::Digit0;
        case SDLK_KP_1: return Key::Digit1;
        case SDLK_KP_2: return Key::Digit2;
        case SDLK_KP_3: return Key::Digit3;
        case SDLK_KP_4: return Key::Digit4;
        case SDLK_KP_5: return Key::Digit5;
        case SDLK_KP_6: return Key::Digit6;
        case SDLK_KP_7: return Key::Digit7;
        case SDLK_KP_8: return Key::Digit8;
        case SDLK_KP_9: return Key::Digit9;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_TAB: return Key::Tab;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftCtrl;
        case SDLK_RCTRL: return Key::RightCtrl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        default: return Key::None;
    }
}

GamepadControl ControlFromButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadControl::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadControl::DpadRight;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadControl::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadControl::DpadDown;
        case SDL_CONTROLLER_BUTTON_A: return GamepadControl::ButtonA;
        case SDL_CONTROLLER_BUTTON_B: return GamepadControl::ButtonB;
        case SDL_CONTROLLER_BUTTON_X: return GamepadControl::ButtonX;
        case SDL_CONTROLLER_BUTTON_Y: return GamepadControl::ButtonY;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadControl::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadControl::RightShoulder;
        case SDL_CONTROLLER_BUTTON_START: return GamepadControl::Start;
        default: return GamepadControl::Count;
    }
}

// Sticks and triggers count as pressed past half way and as released below a third, so a
// value resting near the threshold does not chatter between the two.
constexpr float kAxisPress = 0.5f;
constexpr float kAxisRelease = 0.35f;

}  // namespace

Input::Input() {
    assert(!current && "only one Input at a time");
    current = this;
}

Input::~Input() {
    for (auto& [id, pad] : gamepads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    if (gamepadsOpened_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    current = nullptr;
}

Input& Input::Current() {
    assert(current && "no Input exists");
    return *current;
}

bool Input::Exists() { return current != nullptr; }

void Input::Feed(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const Key key = KeyFromKeycode(event.key.keysym.sym);
            if (key == Key::None) return;
            if (event.type == SDL_KEYUP) Queue({.kind = EventKind::KeyUp, .key = key});
            else Queue({.kind = event.key.repeat ? EventKind::KeyRepeat : EventKind::KeyDown, .key = key});
            return;
        }
        case SDL_TEXTINPUT:
            Queue({.kind = EventKind::Text, .text = event.text.text});
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports touches as a mouse; the fingers arrive on their own.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            Queue({.kind = event.type == SDL_MOUSEBUTTONDOWN ? EventKind::PointerDown : EventKind::PointerUp,
                   .id = kMousePointerId,
                   .position = {static_cast<float>(event.button.x), static_cast<float>(event.button.y)}});
            return;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            Queue({.kind = EventKind::PointerMove,
                   .id = kMousePointerId,
                   .position = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}});
            return;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Queue({.kind = EventKind::Scroll, .position = {sign * event.wheel.preciseX, sign * event.wheel.preciseY}});
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // And the mouse as a touch; the mouse arrives on its own.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            const glm::vec2 position{event.tfinger.x * static_cast<float>(windowSize_.x),
                                     event.tfinger.y * static_cast<float>(windowSize_.y)};
            if (event.type == SDL_FINGERDOWN) {
                fingerPointers_[event.tfinger.fingerId] = nextFingerPointerId_++;
                Queue({.kind = EventKind::PointerDown, .id = fingerPointers_[event.tfinger.fingerId], .position = position});
                return;
            }
            const auto found = fingerPointers_.find(event.tfinger.fingerId);
            if (found == fingerPointers_.end()) return;  // a finger that went down before we listened
            Queue({.kind = event.type == SDL_FINGERUP ? EventKind::PointerUp : EventKind::PointerMove,
                   .id = found->second,
                   .position = position});
            if (event.type == SDL_FINGERUP) fingerPointers_.erase(found);
            return;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST: Queue({.kind = EventKind::KeyboardLost}); return;
                case SDL_WINDOWEVENT_LEAVE: Queue({.kind = EventKind::MouseLeft}); return;
                case SDL_WINDOWEVENT_SIZE_CHANGED: SetWindowSize(event.window.data1, event.window.data2); return;
                default: return;
            }
        case SDL_CONTROLLERDEVICEADDED:
            Queue({.kind = EventKind::GamepadAdded, .id = event.cdevice.which});
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            Queue({.kind = EventKind::GamepadRemoved, .id = event.cdevice.which});
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const GamepadControl control = ControlFromButton(event.cbutton.button);
            if (control == GamepadControl::Count) return;
            Queue({.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? EventKind::GamepadControlDown
                                                                  : EventKind::GamepadControlUp,
                   .id = event.cbutton.which,
                   .control = control});
            return;
        }
        case SDL_CONTROLLERAXISMOTION:
            Queue({.kind = EventKind::GamepadAxis,
                   .id = event.caxis.which,
                   .axis = event.caxis.axis,
                   .value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f)});
            return;
        default:
            return;
    }
}

void Input::OnFrameBegin() {
    pressed_.reset();
    released_.reset();
    typed_.reset();
    textTyped_.clear();
    scrollDelta_ = glm::vec2(0.0f);
    std::erase_if(pointers_, [](const Pointer& pointer) { return !pointer.held && !pointer.isMouse; });
    for (Pointer& pointer : pointers_) {
        pointer.pressed = false;
        pointer.released = false;
        pointer.delta = glm::vec2(0.0f);
    }
    std::vector<Event> events;
    events.swap(queue_);
    for (const Event& event : events) Apply(event);
}

void Input::Apply(const Event& event) {
    switch (event.kind) {
        case EventKind::KeyDown:
            keyboardHeld_.set(static_cast<int>(event.key));
            RefreshKeys();
            return;
        case EventKind::KeyUp:
            keyboardHeld_.reset(static_cast<int>(event.key));
            RefreshKeys();
            return;
        case EventKind::KeyRepeat:
            if (keyboardHeld_.test(static_cast<int>(event.key))) typed_.set(static_cast<int>(event.key));
            return;
        case EventKind::KeyboardLost:
            // The window will not hear these keys come up.
            keyboardHeld_.reset();
            RefreshKeys();
            return;
        case EventKind::Text:
            if (textInputActive_) textTyped_ += event.text;
            return;
        case EventKind::PointerDown:
        case EventKind::PointerMove:
        case EventKind::PointerUp:
            ApplyPointer(event);
            return;
        case EventKind::MouseLeft:
            std::erase_if(pointers_, [](const Pointer& pointer) { return pointer.isMouse && !pointer.held; });
            return;
        case EventKind::Scroll:
            scrollDelta_ += event.position;
            return;
        case EventKind::GamepadAdded: {
            if (!SDL_IsGameController(event.id)) return;
            SDL_GameController* controller = SDL_GameControllerOpen(event.id);
            if (!controller) {
                Log::Warning(std::string("Gamepad could not be opened: ") + SDL_GetError());
                return;
            }
            const int instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            Gamepad& pad = gamepads_[instance];
            if (pad.controller) SDL_GameControllerClose(pad.controller);
            pad.controller = controller;
            const char* name = SDL_GameControllerName(controller);
            Log::Info(std::string("Gamepad connected: ") + (name ? name : "unnamed"));
            return;
        }
        case EventKind::GamepadRemoved: {
            const auto found = gamepads_.find(event.id);
            if (found == gamepads_.end()) return;
            if (found->second.controller) SDL_GameControllerClose(found->second.controller);
            gamepads_.erase(found);
            RefreshKeys();
            return;
        }
        case EventKind::GamepadControlDown:
        case EventKind::GamepadControlUp:
            gamepads_[event.id].held.set(static_cast<int>(event.control), event.kind == EventKind::GamepadControlDown);
            RefreshKeys();
            return;
        case EventKind::GamepadAxis:
            ApplyGamepadAxis(gamepads_[event.id], event.axis, event.value);
            RefreshKeys();
            return;
        case EventKind::GamepadBindingsChange:
            gamepadBindings_ = event.bindings;
            RefreshKeys(false);
            return;
    }
}

void Input::ApplyGamepadAxis(Gamepad& pad, int axis, float value) {
    // Each axis drives a pair of opposite controls, or one for a trigger.
    auto drive = [&pad](GamepadControl control, float amount) {
        const int index = static_cast<int>(control);
        const bool held = pad.held.test(index);
        if (!held && amount >= kAxisPress) pad.held.set(index);
        if (held && amount < kAxisRelease) pad.held.reset(index);
    };
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            drive(GamepadControl::StickLeft, -value);
            drive(GamepadControl::StickRight, value);
            return;
        case SDL_CONTROLLER_AXIS_LEFTY:  // SDL's y grows downward
            drive(GamepadControl::StickUp, -value);
            drive(GamepadControl::StickDown, value);
            return;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: drive(GamepadControl::LeftTrigger, value); return;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: drive(GamepadControl::RightTrigger, value); return;
        default: return;
    }
}

void Input::RefreshKeys(bool countPresses) {
    KeySet now = keyboardHeld_;
    for (const auto& [id, pad] : gamepads_)
        for (const GamepadBinding& binding : gamepadBindings_)
            if (pad.held.test(static_cast<int>(binding.control))) now.set(static_cast<int>(binding.key));
    now.reset(static_cast<int>(Key::None));
    const KeySet changed = now ^ held_;
    if (countPresses) {
        pressed_ |= changed & now;
        typed_ |= changed & now;
    }
    released_ |= changed & held_;
    held_ = now;
}

void Input::ApplyPointer(const Event& event) {
    const bool isMouse = event.id == kMousePointerId;
    auto found = std::find_if(pointers_.begin(), pointers_.end(),
                              [&event](const Pointer& pointer) { return pointer.id == event.id; });
    Pointer* pointer = found == pointers_.end() ? nullptr : &*found;
    if (!pointer) {
        // A finger exists from its touch on; the mouse as soon as it shows up in the window.
        if (event.kind != EventKind::PointerDown && !(isMouse && event.kind == EventKind::PointerMove)) return;
        pointer = &pointers_.emplace_back(Pointer{.id = event.id, .isMouse = isMouse, .position = event.position});
    }
    pointer->delta += event.position - pointer->position;
    pointer->position = event.position;
    if (event.kind == EventKind::PointerDown) {
        pointer->pressPosition = event.position;
        pointer->held = true;
        pointer->pressed = true;
    } else if (event.kind == EventKind::PointerUp && pointer->held) {
        pointer->held = false;
        pointer->released = true;
    }
}

const Pointer* Input::FindPointer(int id) const {
    for (const Pointer& pointer : pointers_)
        if (pointer.id == id) return &pointer;
    return nullptr;
}

bool Input::KeyHeld(Key key) const { return held_.test(static_cast<int>(key)); }
bool Input::KeyPressed(Key key) const { return pressed_.test(static_cast<int>(key)); }
bool Input::KeyReleased(Key key) const { return released_.test(static_cast<int>(key)); }
bool Input::KeyTyped(Key key) const { return typed_.test(static_cast<int>(key)); }

void Input::StartTextInput() {
    textInputActive_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::StopTextInput() {
    textInputActive_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

void Input::SetWindowSize(int width, int height) { windowSize_ = {std::max(width, 1), std::max(height, 1)}; }

void Input::SetGamepadBindings(std::vector<GamepadBinding> bindings) {
    Queue({.kind = EventKind::GamepadBindingsChange, .bindings = std::move(bindings)});
}

bool Input::OpenGamepads() {
    if (gamepadsOpened_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("Gamepads unavailable: ") + SDL_GetError());
        return false;
    }
    gamepadsOpened_ = true;
    return true;
}

void Input::SimulateKeyDown(Key key) {
    if (key != Key::None) Queue({.kind = EventKind::KeyDown, .key = key});
}

void Input::SimulateKeyUp(Key key) {
    if (key != Key::None) Queue({.kind = EventKind::KeyUp, .key = key});
}

void Input::SimulateText(std::string_view utf8) { Queue({.kind = EventKind::Text, .text = std::string(utf8)}); }

void Input::SimulatePointerDown(int id, glm::vec2 position) {
    Queue({.kind = EventKind::PointerDown, .id = id, .position = position});
}

void Input::SimulatePointerMove(int id, glm::vec2 position) {
    Queue({.kind = EventKind::PointerMove, .id = id, .position = position});
}

void Input::SimulatePointerUp(int id, glm::vec2 position) {
    Queue({.kind = EventKind::PointerUp, .id = id, .position = position});
}

}  // namespace engine
