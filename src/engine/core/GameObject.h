#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Scene;

// A node of a scene: a name, a tag, an active flag, a transform and components.
class GameObject : public Object {
public:
    // New objects go to the scene being built, else the active scene; under a parent they
    // join the parent's scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    // Finds an object by its path of names from a root of any loaded scene, e.g.
    // "Canvas/HomePage/PlayButton". Inactive objects are found too.
    static GameObject* Find(std::string_view path);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindAllWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    std::string path() const;  // names from the root, joined by '/'

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), FrameHooksOf<T>());
        return ref;
    }

    // T may be a component type, found through its type id, or any other class a
    // component may also derive from (an interface), found by a cast.
    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (T* found = As<T>(*component)) return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_)
            if (T* match = As<T>(*component)) found.push_back(match);
        return found;
    }

    // Searches this object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* node = &transform_; node; node = node->parent())
            if (auto* found = node->gameObject().GetComponent<T>()) return found;
        return nullptr;
    }

    // Depth first through this object and its descendants; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* found = GetComponent<T>()) return found;
        for (int i = 0; i < transform_.childCount(); ++i)
            if (auto* found = transform_.GetChild(i)->gameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class SceneManager;

    GameObject(std::string name, Scene& scene);

    void Attach(std::unique_ptr<Component> component, std::uint8_t frameHooks);
    // Hands this subtree's ownership to another scene (it was parented under an object there).
    void MoveToScene(Scene& scene);
    // Brings activeInHierarchy_ up to date below this node and fires enable/disable hooks.
    void RefreshActive(bool parentActive);

    template <class T>
    static T* As(Component& component) {
        if constexpr (std::is_base_of_v<Component, T>) return component.Is<T>() ? static_cast<T*>(&component) : nullptr;
        else return dynamic_cast<T*>(&component);
    }

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& component : components_)
            if (T* match = As<T>(*component)) found.push_back(match);
        for (int i = 0; i < transform_.childCount(); ++i)
            transform_.GetChild(i)->gameObject().CollectInChildren(found, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    Scene* scene_;
    Transform transform_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
