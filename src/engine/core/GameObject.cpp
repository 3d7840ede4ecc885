/*
 * Creates game objects, looks them up, and keeps their active state and scene ownership consistent
 * across a transform tree. A scene owns each object it adopts, while the parent transform or the
 * scene's root list only points at it. activeInHierarchy_ caches activeSelf_ combined with the
 * ancestors, so SetActive has to push changes down through RefreshActive. Components run their
 * creation step on attachment if the object is active, otherwise on its first activation.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name, Scene& scene) : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

// The scene owns the result; the returned pointer only refers to it. An object is linked either
// under its parent or into the root list, never both here. Copying the parent's activeInHierarchy
// is enough, since a new object has no components to notify.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    SceneManager& scenes = Engine::Current().scenes();
    Scene& scene = parent ? parent->gameObject().scene() : scenes.SceneForNewObjects();
    GameObject& object = scene.Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), scene)));
    if (parent) {
        object.transform_.parent_ = parent;
        parent->children_.push_back(&object.transform_);
        parent->MarkSubtreeChanged();
        object.activeInHierarchy_ = parent->gameObject().activeInHierarchy();
    } else {
        scene.AddRoot(object);
    }
    return &object;
}

// "Canvas/HomePage/PlayButton" splits into root name "Canvas" and rest "HomePage/PlayButton".
// Several roots may share a name, so a failed search below one goes on to the next.
GameObject* GameObject::Find(std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Scene* scene : Engine::Current().scenes().loadedScenes())
        for (GameObject* root : scene->roots())
            if (root->name() == rootName)
                if (Transform* found = root->transform().Find(rest)) return &found->gameObject();
    return nullptr;
}

// Skips inactive objects, unlike Find. The first match in scene order, then in ownership order,
// wins.
GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (Scene* scene : Engine::Current().scenes().loadedScenes())
        for (const auto& object : scene->objects_)
            if (object->activeInHierarchy_ && object->tag_ == tag) return object.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindAllWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (Scene* scene : Engine::Current().scenes().loadedScenes())
        for (const auto& object : scene->objects_)
            if (object->activeInHierarchy_ && object->tag_ == tag) found.push_back(object.get());
    return found;
}

std::string GameObject::path() const {
    std::string result = name_;
    for (const Transform* node = transform_.parent(); node; node = node->parent())
        result = node->gameObject().name() + "/" + result;
    return result;
}

// Under an inactive parent only activeSelf_ changes: RefreshActive computes false again and
// returns before any hook.
void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    transform_.MarkSubtreeChanged();
    RefreshActive(transform_.parent() ? transform_.parent()->gameObject().activeInHierarchy_ : true);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t frameHooks) {
    Component& added = *component;
    // The back pointer and hook mask must be set before Register and RunCreation receive the
    // component.
    added.gameObject_ = this;
    added.frameHooks_ = frameHooks;
    components_.push_back(std::move(component));
    transform_.MarkSubtreeChanged();
    Engine& engine = Engine::Current();
    engine.Register(added);
    if (activeInHierarchy_) engine.RunCreation(added);
}

// Ownership moves node by node, and the root lists are left to the caller. Descent stops at a node
// already in the target scene.
void GameObject::MoveToScene(Scene& scene) {
    if (scene_ == &scene) return;
    scene.Adopt(scene_->Release(*this));
    for (Transform* child : transform_.children_) child->gameObject().MoveToScene(scene);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = activeSelf_ && parentActive;
    // An unchanged result ends the walk, because descendants depend on this node only through this
    // flag.
    if (now == activeInHierarchy_ || destroyed_) return;
    activeInHierarchy_ = now;
    Engine& engine = Engine::Current();
    // Hooks may add components or children; walk what was there when the change began.
    const std::size_t componentCount = components_.size();
    // The lists follow the active flag before any hook runs, as isActiveAndEnabled does.
    for (std::size_t i = 0; i < componentCount; ++i) {
        Component& component = *components_[i];
        if (!component.created_ || !component.enabled_) continue;
        if (now) engine.JoinLists(component);
        else engine.LeaveLists(component);
    }
    // A hook may call SetActive on this same object; the nested call then does its own walk, and
    // this loop stops once the flag no longer matches.
    for (std::size_t i = 0; i < componentCount && activeInHierarchy_ == now; ++i) {
        Component& component = *components_[i];
        if (now) {
            if (!component.created_) engine.RunCreation(component);
            else if (component.enabled_) component.OnEnable();
        } else if (component.created_ && component.enabled_) {
            // Tasks stop before OnDisable runs.
            component.StopAllTasks();
            component.OnDisable();
        }
    }
    // Iterates over a copy because hooks may alter the child list. Children get the current flag,
    // not the one computed at the start.
    const std::vector<Transform*> children = transform_.children_;
    for (Transform* child : children) child->gameObject().RefreshActive(activeInHierarchy_);
}

}  // namespace engine
