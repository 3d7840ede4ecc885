/*
 * Ties a component to the current engine: enabling or disabling it moves it in or out of the
 * engine's lists, and its tasks run in the engine's scheduler under its own pointer. A task starts
 * only while the component is enabled, created and on an active object.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    gameObject_->transform().MarkSubtreeChanged();
    // Otherwise only the flag changes; for a component not yet created, Engine::RunCreation reads
    // it later.
    if (!created_ || !gameObject_->activeInHierarchy()) return;
    Engine& engine = Engine::Current();
    if (enabled) {
        engine.JoinLists(*this);
        OnEnable();
    } else {
        engine.LeaveLists(*this);
        StopAllTasks();
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const { return enabled_ && created_ && gameObject_->activeInHierarchy(); }

TaskHandle Component::StartTask(Task task) {
    if (!isActiveAndEnabled()) {
        Log::Warning("A task was not started: \"" + gameObject_->path() + "\" is inactive or disabled");
        return {};
    }
    return Engine::Current().tasks().Start(this, std::move(task));
}

void Component::StopTask(TaskHandle& handle) {
    if (handle) Engine::Current().tasks().Stop(handle.id);
    handle = {};
}

void Component::StopAllTasks() { Engine::Current().tasks().StopAllOf(this); }

bool Component::IsRunning(const TaskHandle& handle) const {
    return handle && Engine::Current().tasks().IsRunning(handle.id);
}

}  // namespace engine
