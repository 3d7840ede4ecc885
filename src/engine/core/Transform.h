#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent, and the hierarchy.
// World values are derived from the parent chain on request.
class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject_(owner) {}

    GameObject& gameObject() const { return gameObject_; }

    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);

    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;  // degrees
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const;  // local +z in world space
    glm::vec3 right() const;    // local +x
    glm::vec3 up() const;       // local +y
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = {0.0f, 1.0f, 0.0f});

    glm::mat4 localToWorld() const;
    glm::mat4 worldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    // Hierarchy. Children keep their order of attachment.
    Transform* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;  // "A/B/C" through child names
    int siblingIndex() const;
    Transform* root();

    // Keeps the world pose when asked to, so a node can be moved under another without a jump.
    void SetParent(Transform* parent, bool keepWorldPose = true);
    void Detach(bool keepWorldPose = true) { SetParent(nullptr, keepWorldPose); }
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped whenever this node's local pose changes; lets caches (physics bodies) notice.
    unsigned revision() const { return revision_; }

private:
    friend class Engine;
    friend class GameObject;
    void Touch() { ++revision_; }

    GameObject& gameObject_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned revision_ = 0;
};

}  // namespace engine
