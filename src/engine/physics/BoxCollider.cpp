#include "engine/physics/BoxCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Finite.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <algorithm>
#include <glm/common.hpp>

namespace engine {
namespace {
// Bullet keeps this margin inside the box; thin boxes get a thinner one.
constexpr float kMargin = 0.04f;
}  // namespace

void BoxCollider::SetSize(const glm::vec3& size) {
    if (!IsFinite(size) || size.x < 0.0f || size.y < 0.0f || size.z < 0.0f) {
        Log::Error("BoxCollider on \"" + gameObject().path() +
                   "\": the size must be finite and not negative; it stays");
        return;
    }
    if (size == size_) return;
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 half = glm::abs(size_ * scale) * 0.5f;
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Setting the margin keeps the outer size and moves the inner core.
    box->setMargin(std::min(kMargin, std::min({half.x, half.y, half.z}) * 0.5f));
    return box;
}

}  // namespace engine
