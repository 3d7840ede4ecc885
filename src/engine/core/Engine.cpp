/*
 * Drives the game frame by frame: RunFrame advances time, runs the fixed steps that are due, then
 * the per-frame hooks, tasks, animation and rendering, and only afterwards destroys objects and
 * swaps scenes. Components enter through Register and RunCreation, which puts them in the lists
 * that the phases walk. Destroy only queues; DestroyDue later carries it out through DestroyNow,
 * which scene unloading calls directly. Hooks may change the lists during a walk, so walks resume
 * by creation serial, not by position.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace engine {
namespace {
Engine* current = nullptr;
// Sums of frame deltas drift by rounding; this keeps 50 steps in 50 x 0.02 s.
constexpr double kStepTolerance = kTimeTolerance;
}  // namespace

Engine::Engine() {
    static std::uint64_t engines = 0;
    id_ = ++engines;
    assert(!current && "one engine at a time");
    current = this;
}

Engine::~Engine() {
    for (auto& scene : scenes_.TakeLoadedScenes()) UnloadScene(*scene);
    UnloadScene(scenes_.keptScene());
    // Cleared last, because stopping tasks during the unloading above reaches the engine through
    // Current().
    current = nullptr;
}

Engine& Engine::Current() {
    assert(current && "no engine exists");
    return *current;
}

bool Engine::Exists() { return current != nullptr; }

void Engine::AddSystem(EngineSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void Engine::RemoveSystem(EngineSystem& system) { std::erase(systems_, &system); }

void Engine::SetSystems(std::initializer_list<EngineSystem*> systems) {
    systems_.clear();
    for (EngineSystem* system : systems)
        if (system) AddSystem(*system);
}

void Engine::Register(Component& component) {
    component.serial_ = nextSerial_++;
    // typeid gives the most derived class only for a fully constructed component, so registration
    // has to come after the constructor.
    component.class_ = &ComponentClass::Of(typeid(component));
    components_.push_back(&component);
}

void Engine::JoinLists(Component& component) {
    // A component on its way out does not come back, whatever its last hooks enable.
    if (component.inLists_ || component.destroyed_) return;
    component.inLists_ = true;
    lists_.Join(component);
    // Keyed by serial, so a component that leaves and rejoins before its first frame keeps its
    // place. Once started it is not queued again, which makes OnFirstFrame run once.
    if (!component.started_) awaitingFirstFrame_.emplace(component.serial_, &component);
}

void Engine::LeaveLists(Component& component) {
    if (!component.inLists_) return;
    component.inLists_ = false;
    lists_.Leave(component);
    awaitingFirstFrame_.erase(component.serial_);
}

template <class Call>
void Engine::ForEachWithHook(std::uint8_t hook, Call call) {
    const ComponentLists::List& list = lists_.WithHook(hook);
    const std::vector<Component*>& members = list.members;
    const std::uint64_t madeBefore = nextSerial_;
    unsigned revision = list.revision;
    std::uint64_t last = 0;  // serials start at 1
    std::size_t next = 0;
    for (;;) {
        if (list.revision != revision) {
            // A hook changed the list: carry on after the last one visited.
            revision = list.revision;
            // Suppose 3 and 5 of the serials {3, 5, 8} were visited and the call on 5 removes 3.
            // The old index 2 would now be past the end and skip 8; searching for the first serial
            // above 5 in {5, 8} gives index 1, which is 8.
            next = static_cast<std::size_t>(
                std::upper_bound(members.begin(), members.end(), last,
                                 [](std::uint64_t serial, const Component* c) { return serial < c->serial_; }) -
                members.begin());
        }
        // The list is sorted by serial, so the first member made since the phase began ends the
        // walk.
        if (next >= members.size() || members[next]->serial_ >= madeBefore) return;
        Component& component = *members[next++];
        last = component.serial_;
        call(component);
    }
}

void Engine::RunCreation(Component& component) {
    if (deferDepth_ > 0) {
        pendingCreation_.push_back(&component);
        return;
    }
    if (component.created_) return;
    component.created_ = true;
    // Joins before OnCreate, so lookups made inside that hook already find this component. The
    // condition is tested again afterwards because OnCreate may have disabled the component or its
    // object.
    if (component.enabled_ && component.gameObject_->activeInHierarchy()) JoinLists(component);
    component.OnCreate();
    if (component.enabled_ && component.gameObject_->activeInHierarchy()) component.OnEnable();
}

void Engine::EndDeferredCreation() {
    // Nested deferrals only count down; the outermost one runs the queue.
    if (--deferDepth_ > 0) return;
    // Moved out first, since a creation hook may begin a deferral of its own and queue more
    // components while this batch is walked.
    auto pending = std::move(pendingCreation_);
    pendingCreation_.clear();
    for (Component* component : pending)
        if (!component->created_ && component->gameObject_->activeInHierarchy()) RunCreation(*component);
}

void Engine::RunFrame(double realDelta) {
    inFrame_ = true;
    ++timeState_.frameCount;
    ForEachSystem([](EngineSystem& system) { system.OnFrameBegin(); });
    scenes_.RunPendingAdditive();

    timeState_.unscaledDelta = static_cast<float>(realDelta);
    timeState_.realTime += realDelta;
    // The cap applies before the scale: with maxDelta at 1/3, a 2 s stall moves game time by 1/3 s
    // at scale 1, while realTime takes the full 2 s. This also bounds how many fixed steps one
    // frame has to catch up on.
    const double gameDelta =
        timeState_.held ? 0.0 : std::min(realDelta, static_cast<double>(timeState_.maxDelta)) * timeState_.timeScale;
    timeState_.delta = static_cast<float>(gameDelta);
    timeState_.gameTime += gameDelta;

    timeState_.fixedAccumulator += gameDelta;
    // What is left over carries into the next frame. With steps of 0.02 s, a frame of 0.05 s runs
    // two and keeps 0.01 s; a second such frame then has 0.06 s and runs three.
    while (timeState_.fixedAccumulator + kStepTolerance >= Time::kFixedStep) {
        timeState_.fixedAccumulator -= Time::kFixedStep;
        StepFixed();
    }

    ForEachSystem([](EngineSystem& system) { system.OnUIEvents(); });
    RunFirstFrameHooks();
    // A component enabled by another's hook in this phase can be walked before its first-frame
    // hook has run; started_ holds it back until a later frame.
    ForEachWithHook(kFrameHook, [](Component& component) {
        if (component.started_) component.OnFrame();
    });
    tasks_.ResumeFrameWaiters(timeState_.frameCount, timeState_.gameTime, timeState_.realTime);
    ForEachSystem([this](EngineSystem& system) { system.OnAnimate(timeState_.delta); });
    ForEachWithHook(kLateFrameHook, [](Component& component) {
        if (component.started_) component.OnLateFrame();
    });
    ForEachSystem([](EngineSystem& system) { system.OnRender(); });

    // The component walks are over here, so objects can be freed and scenes replaced without
    // pulling members out from under a phase.
    DestroyDue();
    const std::string replacement = scenes_.TakePendingReplace();
    if (!replacement.empty()) ReplaceScenes(replacement);
    ForEachSystem([](EngineSystem& system) { system.OnFrameEnd(); });
    inFrame_ = false;
}

void Engine::LoadSceneNow(const std::string& name) {
    if (inFrame_) {
        Log::Error("LoadSceneNow(\"" + name + "\") was refused: it may not run inside a frame; use LoadScene");
        assert(!"LoadSceneNow inside a frame");
        return;
    }
    ReplaceScenes(name);
}

void Engine::ReplaceScenes(const std::string& name) {
    // Checked before anything is unloaded, so an unknown name leaves the loaded scenes as they
    // are.
    if (!scenes_.IsRegistered(name)) {
        Log::Error("No scene named \"" + name + "\" to load");
        return;
    }
    for (auto& scene : scenes_.TakeLoadedScenes()) UnloadScene(*scene);
    scenes_.Build(name);
    ForEachSystem([](EngineSystem& system) { system.OnSceneChange(); });
}

void Engine::StepFixed() {
    // A component gets its first-frame hook before its first fixed step too.
    RunFirstFrameHooks();
    timeState_.inFixedStep = true;
    ForEachWithHook(kFixedStepHook, [](Component& component) {
        if (component.started_) component.OnFixedStep();
    });
    ForEachSystem([](EngineSystem& system) { system.OnFixedStep(Time::kFixedStep); });
    ++timeState_.fixedStepCount;
    tasks_.ResumeFixedStepWaiters(timeState_.fixedStepCount);
    timeState_.inFixedStep = false;
}

void Engine::RunFirstFrameHooks() {
    // In creation order. Components created or enabled by a first-frame hook get theirs in
    // the same pass when they come later in that order, else in the next pass.
    std::uint64_t last = 0;
    // Searches afresh each round, because a hook may enable or disable other components and so
    // erase the very entry a saved iterator would point to.
    for (auto next = awaitingFirstFrame_.upper_bound(last); next != awaitingFirstFrame_.end();
         next = awaitingFirstFrame_.upper_bound(last)) {
        Component& component = *next->second;
        last = next->first;
        // Erased and marked started before the call, so a component that disables and re-enables
        // itself in OnFirstFrame is not queued a second time. Those without the hook are marked
        // too, since the other phases test started_.
        awaitingFirstFrame_.erase(next);
        component.started_ = true;
        if (component.frameHooks_ & kFirstFrameHook) component.OnFirstFrame();
    }
}

void Engine::Shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    // The count is taken up front and members are reached by index, so components added by a hook
    // are left out and a reallocation of the vector does no harm.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (components_[i]->isActiveAndEnabled()) components_[i]->OnApplicationQuit();
    for (auto& scene : scenes_.TakeLoadedScenes()) UnloadScene(*scene);
    UnloadScene(scenes_.keptScene());
    ForEachSystem([](EngineSystem& system) { system.OnQuit(); });
}

void Engine::SetPaused(bool paused) {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (components_[i]->isActiveAndEnabled()) components_[i]->OnApplicationPause(paused);
    ForEachSystem([paused](EngineSystem& system) { system.OnPause(paused); });
}

void Engine::Destroy(GameObject* object, float delay) {
    // The weak reference tells later whether the target still exists, while the raw pointer keeps
    // its type so DestroyDue can choose the matching DestroyNow. The due time is in game time, so
    // a delay does not run down while time is held.
    if (object) pendingDestroy_.push_back({WeakRef<Object>(object), object, nullptr, timeState_.gameTime + delay});
}

void Engine::Destroy(Component* component, float delay) {
    if (component) pendingDestroy_.push_back({WeakRef<Object>(component), nullptr, component, timeState_.gameTime + delay});
}

void Engine::DestroyDue() {
    // Destruction hooks may queue more; those that are due go in the same frame.
    for (bool any = true; any;) {
        any = false;
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (PendingDestroy& entry : pendingDestroy_)
            (entry.dueAt <= timeState_.gameTime + kTimeTolerance ? due : later).push_back(std::move(entry));
        // The queue is put back before any destruction, so hooks can add to it while the due
        // entries are walked. The loop ends after a pass that destroyed nothing.
        pendingDestroy_ = std::move(later);
        for (PendingDestroy& entry : due) {
            if (!entry.target) continue;  // already gone with its parent or scene
            any = true;
            if (entry.object) DestroyNow(*entry.object);
            else DestroyNow(*entry.component);
        }
    }
}

namespace {
// Puts each parent before its children; the reverse walk that frees them in DestroyNow depends on
// this.
void CollectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (int i = 0; i < object.transform().childCount(); ++i) CollectSubtree(object.transform().GetChild(i)->gameObject(), out);
}
}  // namespace

void Engine::DestroyNow(GameObject& object) {
    if (object.destroyed_) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* node : subtree) node->destroyed_ = true;
    // Disable hooks run for the whole subtree before the first destroy hook, and nothing is freed
    // until both rounds are over, so the hooks can still reach their neighbours.
    for (GameObject* node : subtree)
        for (auto& component : node->components_)
            if (component->created_ && component->enabled_ && node->activeInHierarchy_) {
                LeaveLists(*component);
                component->StopAllTasks();
                component->OnDisable();
            }
    std::unordered_set<const Component*> removed;
    for (GameObject* node : subtree)
        for (auto& component : node->components_) {
            LeaveLists(*component);  // also one that a disable hook enabled again
            // Set before OnDestroy, so JoinLists turns the component away if that hook enables it
            // again.
            component->destroyed_ = true;
            if (component->created_) component->OnDestroy();
            // Stopped once more because enabled_ may still be true during the hooks, which lets
            // them start tasks; one left running would outlast its component.
            tasks_.StopAllOf(component.get());
            removed.insert(component.get());
        }
    // The set lets a single pass take out the whole subtree, and it runs before the components are
    // freed.
    std::erase_if(components_, [&](const Component* component) { return removed.count(component) != 0; });

    Transform& transform = object.transform();
    transform.MarkSubtreeChanged();
    if (Transform* parent = transform.parent()) std::erase(parent->children_, &transform);
    else object.scene().RemoveRoot(object);
    // Children are owned by the scene beside their parent; free the deepest first.
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) (*it)->scene().Release(**it).reset();
}

void Engine::DestroyNow(Component& component) {
    if (component.destroyed_) return;
    GameObject& owner = *component.gameObject_;
    if (component.created_ && component.enabled_ && owner.activeInHierarchy_) {
        LeaveLists(component);
        component.StopAllTasks();
        component.OnDisable();
    }
    LeaveLists(component);
    component.destroyed_ = true;
    if (component.created_) component.OnDestroy();
    tasks_.StopAllOf(&component);
    owner.transform().MarkSubtreeChanged();
    std::erase(components_, &component);
    // The owner's vector holds the owning pointer, so this erase comes last and the component must
    // not be used after it.
    std::erase_if(owner.components_, [&](const auto& owned) { return owned.get() == &component; });
}

void Engine::UnloadScene(Scene& scene) {
    // A copy, because DestroyNow removes each root from the scene's own list.
    const std::vector<GameObject*> roots = scene.roots();
    for (GameObject* root : roots) DestroyNow(*root);
}

}  // namespace engine
