#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TaskScheduler.h"

#include <cstdint>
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

    SceneManager& scenes() { return scenes_; }
    TaskScheduler& tasks() { return tasks_; }

    // Systems are called in the order added; the engine does not own them.
    void AddSystem(EngineSystem& system);
    void RemoveSystem(EngineSystem& system);

    // Builds a scene in place of all loaded ones right away; for the start of a run,
    // outside any frame. During frames use scenes().LoadScene.
    void LoadSceneNow(const std::string& name);

    // One whole frame with the given real delta in seconds.
    void RunFrame(double realDelta);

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

    const std::vector<Component*>& components() const { return components_; }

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

    void Register(Component& component);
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
    std::vector<Component*> pendingCreation_;
    std::vector<PendingDestroy> pendingDestroy_;
    TimeState timeState_;
    int deferDepth_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
};

// Shorthands for the current engine.
inline void Destroy(GameObject* object, float delay = 0.0f) { Engine::Current().Destroy(object, delay); }
inline void Destroy(Component* component, float delay = 0.0f) { Engine::Current().Destroy(component, delay); }

// Components of type T that are enabled on active objects of the loaded scenes, in
// creation order.
template <class T>
std::vector<T*> FindAllComponents() {
    std::vector<T*> found;
    for (Component* component : Engine::Current().components())
        if (component->isActiveAndEnabled())
            if (auto* match = dynamic_cast<T*>(component)) found.push_back(match);
    return found;
}

template <class T>
T* FindFirstComponent() {
    for (Component* component : Engine::Current().components())
        if (component->isActiveAndEnabled())
            if (auto* match = dynamic_cast<T*>(component)) return match;
    return nullptr;
}

}  // namespace engine
