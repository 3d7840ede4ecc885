#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // points from the other collider towards the receiver
};

// What a component hears about a touch between its collider and another.
struct Contact {
    Collider* collider = nullptr;      // the other collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Rigidbody* rigidbody = nullptr;    // the other body, null for static colliders
    std::vector<ContactPoint> points;
};

}  // namespace engine
