#pragma once

#include <glm/vec3.hpp>
#include <optional>

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the surface that was hit, pointing back along the ray
    float distance = 0.0f;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null for a static collider
};

// What game code asks of the physics world.
class Physics {
public:
    // From now on the two colliders neither touch nor report each other (triggers too);
    // false lets them meet again.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);

    // The nearest solid collider along the ray within maxDistance; triggers are not hit.
    // Sees the scene as it is now, transforms written this frame included.
    static std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                             float maxDistance = 1000.0f);
};

}  // namespace engine
