#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <cstdint>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Position, rotation and scale of an object relative to its parent, and the hierarchy.
// World values are derived from the parent chain on request and kept until this node or
// one above it moves.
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

    // Changes whenever something changes in this node or below it that a cache of the
    // subtree may depend on: an active flag, the children, a local scale, a component
    // added, removed, enabled or disabled, or whatever calls MarkSubtreeChanged (the UI's
    // rects). The UI layout is kept until the revision of a canvas changes. Revisions are
    // drawn from one counter for the whole run, so a node never takes a value that another
    // node had.
    std::uint64_t subtreeRevision() const { return subtreeRevision_; }
    // Bumps the revision of this node and of every node above it.
    void MarkSubtreeChanged();

private:
    friend class Engine;
    friend class GameObject;
    // The local pose changed: this node's and its descendants' world values are stale.
    void PoseChanged();

    GameObject& gameObject_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t subtreeRevision_ = 0;
    // World values as last derived; a stale node has only stale nodes below it.
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool matrixKnown_ = false;
    mutable bool rotationKnown_ = false;
};

}  // namespace engine
