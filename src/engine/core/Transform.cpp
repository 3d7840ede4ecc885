/*
 * Keeps a tree of local poses and derives world values from it on demand. Local setters mark
 * cached values stale through PoseChanged; localToWorld and rotation rebuild them by asking the
 * parent first, so a node with a known value has ancestors that know theirs. World setters convert
 * into the parent's space and then use the local setters. Changes of scale or parent also raise
 * the subtree revision, while moves and turns do not.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

void Transform::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    PoseChanged();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // The matrix conversion expects a unit quaternion; another length would distort the matrix.
    localRotation_ = glm::normalize(rotation);
    PoseChanged();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    // An equal scale must not raise the revision, or caches of the subtree would be rebuilt for
    // nothing.
    if (scale == localScale_) return;
    localScale_ = scale;
    PoseChanged();
    MarkSubtreeChanged();
}

void Transform::PoseChanged() {
    if (!matrixKnown_ && !rotationKnown_) return;  // and so is everything below
    matrixKnown_ = rotationKnown_ = false;
    for (Transform* child : children_) child->PoseChanged();
}

void Transform::MarkSubtreeChanged() {
    static std::uint64_t changes = 0;
    ++changes;
    for (Transform* node = this; node; node = node->parent_) node->subtreeRevision_ = changes;
}

glm::vec3 Transform::localEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(glm::quat(glm::radians(degrees))); }

glm::mat4 Transform::localToWorld() const {
    if (!matrixKnown_) {
        // Applied right to left: scale, rotate, then move. With scale 2, no rotation and position
        // (5, 0, 0), the local point (1, 0, 0) lands on (7, 0, 0).
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::toMat4(localRotation_) *
                                glm::scale(glm::mat4(1.0f), localScale_);
        localToWorld_ = parent_ ? parent_->localToWorld() * local : local;
        matrixKnown_ = true;
    }
    return localToWorld_;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const {
    // Needs only the parent's matrix, so this node's own matrix can stay stale.
    return parent_ ? glm::vec3(parent_->localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

glm::quat Transform::rotation() const {
    if (!rotationKnown_) {
        rotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationKnown_ = true;
    }
    return rotation_;
}

// Multiplies scales axis by axis and ignores rotation, so it is only approximate below a rotated
// parent with uneven scale.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::eulerAngles() const { return glm::degrees(glm::eulerAngles(rotation())); }

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocal() * glm::vec4(position, 1.0f)) : position);
}

void Transform::SetRotation(const glm::quat& rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(glm::quat(glm::radians(degrees))); }

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    const glm::vec3 direction = target - position();
    // A target at this very position gives no direction to normalise, so the rotation is left as
    // it is.
    if (glm::length(direction) < 1e-6f) return;
    // quatLookAtLH points +z at the target, which is our forward.
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), worldUp));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0f));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Follows one name per round and takes the first child that matches, without going back: if the
// first "A" has no "B", "A/B" gives null even when a second "A" has one. An empty path gives this
// node, and "A/" gives the same as "A".
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : node->children_)
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

int Transform::siblingIndex() const {
    if (parent_) {
        const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    // Nodes without a parent are numbered by their place among the scene's roots.
    const auto& roots = gameObject_.scene().roots();
    const auto it = std::find(roots.begin(), roots.end(), &gameObject_);
    return static_cast<int>(it - roots.begin());
}

Transform* Transform::root() {
    Transform* node = this;
    while (node->parent_) node = node->parent_;
    return node;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node; node = node->parent_)
        if (node == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorldPose) {
    // IsChildOf counts the node itself, so this refuses both the node and its descendants as
    // parent, which would close a loop.
    if (parent == parent_ || (parent && parent->IsChildOf(*this))) return;
    // The world pose has to be read while the old parent is still linked.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();

    // The old ancestors lose a child and must be marked before the link is cut; the later call
    // reaches only the new chain.
    if (parent_) parent_->MarkSubtreeChanged();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else {
        gameObject_.scene().RemoveRoot(gameObject_);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        gameObject_.MoveToScene(parent_->gameObject().scene());
    } else {
        gameObject_.scene().AddRoot(gameObject_);
    }

    // Needed even when the local pose stays the same, because world values now come from another
    // parent chain.
    PoseChanged();
    MarkSubtreeChanged();
    if (keepWorldPose) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 6 under a parent scale of 2 becomes a local scale of 3.
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        SetLocalScale(worldScale / parentScale);
    }
    gameObject_.RefreshActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

}  // namespace engine
