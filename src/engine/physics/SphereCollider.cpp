/*
 * Holds a ball's radius and builds its Bullet shape, asking for a rebuild through ShapeChanged
 * only when the radius really changes.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    if (!std::isfinite(radius) || radius < 0.0f) {
        Log::Error("SphereCollider on \"" + gameObject().path() +
                   "\": the radius must be finite and not negative; it stays");
        return;
    }
    if (radius == radius_) return;
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale) const {
    // Mirrored objects have negative factors: radius 0.5 at scale (-2, 1, 1) gives 1.0, where the
    // signed maximum would give 0.5.
    const glm::vec3 factor = glm::abs(scale);
    return std::make_unique<btSphereShape>(radius_ * std::max({factor.x, factor.y, factor.z}));
}

}  // namespace engine
