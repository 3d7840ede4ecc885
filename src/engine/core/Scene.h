/*
 * Declares the container that owns a scene's objects and tracks which of them are roots. Changing
 * either list is left to the befriended engine classes, which must keep the two in step.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: it owns its objects; roots keep their order of creation.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    // Defined in the source file, where GameObject is a complete type that the owning pointers can
    // delete.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<GameObject*>& roots() const { return roots_; }
    GameObject* FindRoot(std::string_view name) const;
    std::size_t objectCount() const { return objects_.size(); }

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;

    GameObject& Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);
    void AddRoot(GameObject& object);
    void RemoveRoot(GameObject& object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Non-owning pointers into objects_.
    std::vector<GameObject*> roots_;
};

}  // namespace engine
