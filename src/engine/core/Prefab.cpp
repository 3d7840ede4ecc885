/*
 * Builds an object tree from a stored function, holding back creation hooks until the tree is
 * complete.
 */
#include "engine/core/Prefab.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

GameObject* Prefab::Instantiate(const glm::vec3& position, const glm::quat& rotation, Transform* parent) const {
    // A prefab without a build function yields null and creates nothing.
    if (!build_) return nullptr;
    Engine& engine = Engine::Current();
    engine.BeginDeferredCreation();
    GameObject* root = GameObject::Create(name_, parent);
    // The root is placed before build_ runs, so the builder sees its final pose.
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    build_(*root);
    engine.EndDeferredCreation();
    return root;
}

}  // namespace engine
