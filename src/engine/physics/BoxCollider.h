#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box around the centre; size is its full extent along the object's local axes.
class BoxCollider final : public Collider {
public:
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& size);

private:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

    glm::vec3 size_{1.0f};
};

}  // namespace engine
