/*
 * Stores the objects a scene owns and, separately, the list of its roots. Adopt and Release
 * transfer ownership without touching the roots, so callers pair them with AddRoot and RemoveRoot
 * where needed.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::FindRoot(std::string_view name) const {
    for (GameObject* root : roots_)
        if (root->name() == name) return root;
    return nullptr;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
    // The reference outlives growth of the vector, since the object itself stays on the heap.
    return *objects_.back();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& owned) { return owned.get() == &object; });
    // Null means this scene does not own the object.
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> released = std::move(*it);
    objects_.erase(it);
    return released;
}

void Scene::AddRoot(GameObject& object) { roots_.push_back(&object); }

void Scene::RemoveRoot(GameObject& object) { std::erase(roots_, &object); }

}  // namespace engine
