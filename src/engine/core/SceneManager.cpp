/*
 * Keeps named builders and turns load requests into scenes. LoadScene and LoadSceneAdditiveAsync
 * only record a request, and the building happens later, in RunPendingAdditive for additive loads.
 * While a builder runs, building_ directs new objects into its scene. The kept scene lives apart
 * from loaded_, so taking the loaded scenes away leaves it in place.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

SceneManager::SceneManager() : kept_(std::make_unique<Scene>("KeptAcrossScenes")) {}
SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) const { return builders_.count(name) != 0; }

std::vector<std::string> SceneManager::registeredNames() const {
    std::vector<std::string> names;
    for (const auto& [name, builder] : builders_) names.push_back(name);
    return names;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("No scene named \"" + name + "\" to load");
        return;
    }
    // Only one replacement is held: loading "A" and then "B" before the switch leaves "B".
    pendingReplace_ = name;
}

std::shared_ptr<const SceneLoad> SceneManager::LoadSceneAdditiveAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->sceneName = name;
    if (!IsRegistered(name)) {
        Log::Error("No scene named \"" + name + "\" to load");
        // For an unknown name the handle is never queued, so isDone stays false.
        return load;
    }
    pendingAdditive_.push_back(load);
    return load;
}

Scene* SceneManager::activeScene() const {
    // During an additive build this is the scene being built; afterwards it is again the one
    // loaded first.
    if (building_) return building_;
    return loaded_.empty() ? nullptr : loaded_.front().get();
}

Scene& SceneManager::SceneForNewObjects() {
    if (Scene* scene = activeScene()) return *scene;
    // Objects made before any load (tests, tools) get a scene of their own.
    loaded_.push_back(std::make_unique<Scene>("Untitled"));
    return *loaded_.back();
}

// Returns the earliest loaded match and does not search the kept scene.
Scene* SceneManager::FindLoaded(const std::string& name) const {
    for (const auto& scene : loaded_)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : loaded_) scenes.push_back(scene.get());
    scenes.push_back(kept_.get());
    return scenes;
}

void SceneManager::KeepAcrossScenes(GameObject& object) {
    // Any object of a tree may be passed; its whole tree moves.
    GameObject& root = object.transform().root()->gameObject();
    if (&root.scene() == kept_.get()) return;
    // Must come before the move, after which root.scene() is already the kept scene.
    root.scene().RemoveRoot(root);
    root.MoveToScene(*kept_);
    kept_->AddRoot(root);
}

Scene& SceneManager::Build(const std::string& name) {
    loaded_.push_back(std::make_unique<Scene>(name));
    Scene& scene = *loaded_.back();
    // Saved and restored so that a nested build hands control back to the outer scene.
    Scene* outer = building_;
    building_ = &scene;
    builders_.at(name)(scene);
    building_ = outer;
    return scene;
}

void SceneManager::RunPendingAdditive() {
    // Takes the queue first, so a load requested by a builder waits for the next call instead of
    // changing the list being walked.
    auto loads = std::move(pendingAdditive_);
    pendingAdditive_.clear();
    for (const auto& load : loads) {
        Build(load->sceneName);
        load->isDone = true;
    }
}

std::vector<std::unique_ptr<Scene>> SceneManager::TakeLoadedScenes() {
    pendingAdditive_.clear();  // asked for by the scenes that are going away
    return std::move(loaded_);
}

}  // namespace engine
