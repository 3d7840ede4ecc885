#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Contact.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

#include <cstdint>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;

// The per-frame hooks, as bits: the frame calls a hook only on components whose class
// overrides it (FrameHooksOf).
enum FrameHook : std::uint8_t {
    kFirstFrameHook = 1 << 0,
    kFrameHook = 1 << 1,
    kLateFrameHook = 1 << 2,
    kFixedStepHook = 1 << 3,
};

// Behaviour attached to a GameObject. The engine calls the hooks below; see
// docs/architecture.md for the order within a frame.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and past its creation hook.
    bool isActiveAndEnabled() const;

    // Whether this is a T (or derives from one), answered from a table of type ids.
    template <class T>
    bool Is() const {
        return IsType(ComponentTypeOf<T>());
    }
    bool IsType(ComponentTypeId type) const { return class_->Is(type, *this); }
    // Its place in the order components were added in.
    std::uint64_t creationSerial() const { return serial_; }
    // In the engine's lists of active and enabled components (see ComponentLists).
    bool inActiveLists() const { return inLists_; }
    // The FrameHook bits of the hooks its class overrides.
    std::uint8_t frameHooks() const { return frameHooks_; }

    // Frame tasks run on behalf of this component and stop when it is disabled or destroyed.
    TaskHandle StartTask(Task task);
    void StopTask(TaskHandle& handle);  // safe on a finished or empty handle; empties it
    void StopAllTasks();
    bool IsRunning(const TaskHandle& handle) const;

    // Lifecycle hooks.
    virtual void OnCreate() {}       // as the component is added (or its object first activates)
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}   // once, before the first per-frame step
    virtual void OnFrame() {}        // every frame
    virtual void OnLateFrame() {}    // after every component's per-frame step
    virtual void OnFixedStep() {}    // every fixed step, before physics
    virtual void OnDestroy() {}

    // Physics reports, delivered after each physics step.
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnContactStay(const Contact&) {}
    virtual void OnContactEnd(const Contact&) {}
    virtual void OnTriggerBegin(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerEnd(Collider&) {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;

    GameObject* gameObject_ = nullptr;
    ComponentClass* class_ = nullptr;  // set as it is added to its object
    std::uint64_t serial_ = 0;
    std::uint8_t frameHooks_ = 0;
    bool inLists_ = false;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

namespace frame_hooks {
template <class Member>
constexpr std::uint8_t IfOwn(std::uint8_t hook) {
    return std::is_same_v<Member, void (Component::*)()> ? 0 : hook;
}
}  // namespace frame_hooks

// The hooks T has of its own (or from a base between it and Component) in the place of
// Component's empty ones. A hook T keeps out of sight (private) counts as its own, to be safe.
template <class T>
constexpr std::uint8_t FrameHooksOf() {
    using frame_hooks::IfOwn;
    std::uint8_t hooks = 0;
    if constexpr (requires { &T::OnFirstFrame; }) hooks |= IfOwn<decltype(&T::OnFirstFrame)>(kFirstFrameHook);
    else hooks |= kFirstFrameHook;
    if constexpr (requires { &T::OnFrame; }) hooks |= IfOwn<decltype(&T::OnFrame)>(kFrameHook);
    else hooks |= kFrameHook;
    if constexpr (requires { &T::OnLateFrame; }) hooks |= IfOwn<decltype(&T::OnLateFrame)>(kLateFrameHook);
    else hooks |= kLateFrameHook;
    if constexpr (requires { &T::OnFixedStep; }) hooks |= IfOwn<decltype(&T::OnFixedStep)>(kFixedStepHook);
    else hooks |= kFixedStepHook;
    return hooks;
}

}  // namespace engine
