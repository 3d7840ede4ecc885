#include "engine/render/Frustum.h"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace engine {

// A point is seen where -w <= x, y, z <= w in clip space; each of those six inequalities,
// written with the matrix's rows, is a plane in the world.
Frustum::Frustum(const glm::mat4& viewProjection) {
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        planes_[static_cast<std::size_t>(axis * 2)] = rows[3] + rows[axis];
        planes_[static_cast<std::size_t>(axis * 2 + 1)] = rows[3] - rows[axis];
    }
}

bool Frustum::Overlaps(const Bounds& box) const {
    for (const glm::vec4& plane : planes_) {
        // The corner of the box furthest along the plane's inward normal.
        const glm::vec3 normal(plane);
        const glm::vec3 furthest{normal.x >= 0.0f ? box.max.x : box.min.x, normal.y >= 0.0f ? box.max.y : box.min.y,
                                 normal.z >= 0.0f ? box.max.z : box.min.z};
        if (glm::dot(normal, furthest) + plane.w < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
