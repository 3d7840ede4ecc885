#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace engine {
class Rigidbody;
}

namespace game {

class Player;

// A skill projectile: it flies straight ahead, bursts on the first body it meets and
// removes itself. The match pauses it (isStop) during a main skill and disarms it during a
// teleport through its list of live skill objects.
class ProjectileMover : public engine::Component {
public:
    enum class TypeHit : std::int32_t { Normal = 0, SubSkill = 1, MainSkill = 2 };

    float speed = 0.0f;  // template; 0 means stopped for good
    float hitOffset = 0.0f;  // template
    bool UseFirePointRotation = false;  // template
    glm::vec3 rotationOffset{0.0f};     // template
    engine::Prefab hit;    // template: impact effect
    engine::Prefab flash;  // template: muzzle flash
    engine::Rigidbody* rb = nullptr;
    std::vector<engine::GameObject*> Detached;  // template: children left in the scene
    bool isSkillSubForCombo = false;
    bool isStop = false;  // paused by the match
    Player* owner = nullptr;
    int damage = 0;
    TypeHit typeHit = TypeHit::Normal;  // template
};

}  // namespace game
