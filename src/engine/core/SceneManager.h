#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;
class Scene;

// Progress of an additive load; done once the scene has been built.
struct SceneLoad {
    std::string sceneName;
    bool isDone = false;
};

// Named scene builders and the scenes loaded from them. Every load runs the builder again.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void Register(const std::string& name, Builder builder);
    bool IsRegistered(const std::string& name) const;
    std::vector<std::string> registeredNames() const;

    // Replaces every loaded scene at the end of this frame; objects kept across scenes stay.
    void LoadScene(const std::string& name);
    // Builds the scene beside the loaded ones at the start of the next frame.
    std::shared_ptr<const SceneLoad> LoadSceneAdditiveAsync(const std::string& name);

    Scene* activeScene() const;             // the scene new objects go to; null before any
    Scene& SceneForNewObjects();            // the active scene, made on demand
    Scene* FindLoaded(const std::string& name) const;
    std::vector<Scene*> loadedScenes() const;  // the kept-objects scene last
    bool switchPending() const { return !pendingReplace_.empty(); }

    // Moves a root object into the scene that survives every load.
    void KeepAcrossScenes(GameObject& object);
    Scene& keptScene() { return *kept_; }

private:
    friend class Engine;
    friend class GameObject;

    Scene& Build(const std::string& name);
    void RunPendingAdditive();   // start of frame
    std::string TakePendingReplace() { return std::exchange(pendingReplace_, {}); }
    std::vector<std::unique_ptr<Scene>> TakeLoadedScenes();

    std::map<std::string, Builder> builders_;
    std::vector<std::unique_ptr<Scene>> loaded_;
    std::unique_ptr<Scene> kept_;
    Scene* building_ = nullptr;
    std::string pendingReplace_;
    std::vector<std::shared_ptr<SceneLoad>> pendingAdditive_;
};

}  // namespace engine
