#pragma once

#include "engine/core/ComponentLists.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {

class Component;

// The frame loop and the registries it walks. One engine exists at a time; the static
// helpers (Time, GameObject::Create, Destroy) act on it.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();
    // Tells engines apart, also one made where an earlier one stood; caches use it.
    std::uint64_t id() const { return id_; }

    SceneManager& scenes() { return scenes_; }
    TaskScheduler& tasks() { return tasks_; }

    // Systems are called in the order added; the engine does not own them.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);
    // Replaces every system with these, in this order; null entries are skipped.
    void SetSystems(std::initializer_list<EngineSystem*> systems);

    // Builds a scene in place of all loaded ones right away; for the start of a run,
    // between frames. Inside a frame it is refused (an assertion, and an error on the log):
    // the frame's phases would go on with objects that no longer exist. During frames use
    // scenes().LoadScene.
    void LoadSceneNow(const std::string& name);

    // One whole frame with the given real delta in seconds.
    void RunFrame(double realDelta);

    // A headless run never draws, and says so before it builds its first scene: what only
    // drawing needs (the fighters' meshes, portraits, particles' motion) is then left out,
    // while everything the game reads is built as in a drawn run.
    void SetHeadless(bool headless) { headless_ = headless; }
    bool headless() const { return headless_; }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Takes back a quit asked for during this frame, before the loop sees it (the input
    // monkey starts the game over instead).
    void CancelQuit() { quitRequested_ = false; }
    // Quit hooks of components and systems; called once by whoever owns the loop.
    void Shutdown();
    void SetPaused(bool paused);

    // Destruction takes effect at the end of the frame (or once `delay` game seconds passed).
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component, float delay = 0.0f);

    // Creation hooks of components added while deferred run when the outermost deferral ends.
    void BeginDeferredCreation() { ++deferDepth_; }
    void EndDeferredCreation();

    // Every component, in creation order.
    const std::vector<Component*>& components() const { return components_; }
    // The components of type T that are enabled on active objects, in creation order. The
    // engine keeps one list per type asked for, which components join as they become
    // active and enabled; the view shows the list as it is at each moment.
    template <class T>
    ComponentView<T> Active() {
        static_assert(std::is_base_of_v<Component, T>, "lists hold components");
        return ComponentView<T>(lists_.Of(ComponentTypeOf<T>(), components_).members);
    }

    // Time state, read through engine::Time.
    struct TimeState {
        float delta = 0.0f;
        float unscaledDelta = 0.0f;
        double gameTime = 0.0;
        double realTime = 0.0;
        float timeScale = 1.0f;
        bool held = false;  // game time stands still
        float maxDelta = 1.0f / 3.0f;
        int targetFrameRate = 120;
        std::uint64_t frameCount = 0;
        std::uint64_t fixedStepCount = 0;
        bool inFixedStep = false;
        double fixedAccumulator = 0.0;
    };
    TimeState& timeState() { return timeState_; }

private:
    friend class GameObject;

    friend class Component;

    void ReplaceScenes(const std::string& name);
    void Register(Component& component);
    // A component joins the lists as it becomes active and enabled, and leaves them as it
    // stops being so; both may be called when nothing changes.
    void JoinLists(Component& component);
    void LeaveLists(Component& component);
    // Calls `call` on every active component that has the hook (a FrameHook bit) and was
    // made before the phase began, in creation order, also as the hooks enable and disable
    // others.
    template <class Call>
    void ForEachWithHook(std::uint8_t hook, Call call);
    void RunCreation(Component& component);  // creation hook, then enable if active
    void StepFixed();
    void RunFirstFrameHooks();
    void DestroyDue();
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void UnloadScene(Scene& scene);
    template <class Hook>
    void ForEachSystem(Hook hook) {
        for (EngineSystem* system : std::vector<EngineSystem*>(systems_)) hook(*system);
    }

    struct PendingDestroy {
        WeakRef<Object> target;
        GameObject* object = nullptr;
        Component* component = nullptr;
        double dueAt = 0.0;
    };

    SceneManager scenes_;
    TaskScheduler tasks_;
    std::vector<EngineSystem*> systems_;
    std::vector<Component*> components_;  // creation order
    std::uint64_t nextSerial_ = 1;
    ComponentLists lists_;
    // Active components that have not had their first-frame hook, by creation serial.
    std::map<std::uint64_t, Component*> awaitingFirstFrame_;
    std::vector<Component*> pendingCreation_;
    std::vector<PendingDestroy> pendingDestroy_;
    TimeState timeState_;
    int deferDepth_ = 0;
    bool quitRequested_ = false;
    bool headless_ = false;
    bool shutDown_ = false;
    bool inFrame_ = false;
    std::uint64_t id_;
};

// Shorthands for the current engine.
inline void Destroy(GameObject* object, float delay = 0.0f) { Engine::Current().Destroy(object, delay); }
inline void Destroy(Component* component, float delay = 0.0f) { Engine::Current().Destroy(component, delay); }

// Components of type T that are enabled on active objects of the loaded scenes, in
// creation order (a copy of the engine's list).
template <class T>
std::vector<T*> FindAllComponents() {
    return Engine::Current().Active<T>().Copy();
}

template <class T>
T* FindFirstComponent() {
    return Engine::Current().Active<T>().front();
}

}  // namespace engine
