#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball around the centre. The object's largest scale factor scales the radius.
class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

private:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;

    float radius_ = 0.5f;
};

}  // namespace engine
