#pragma once

#include "engine/core/Prefab.h"
#include "game/content/characters/FighterLook.h"

#include <glm/vec3.hpp>
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// The fighter code turns a fighter's root this far about y towards the camera (the sign
// follows the facing); the nodes below are placed so they sit where they should in the
// world once it does.
constexpr float kFacingTurnDegrees = 35.0f;

// Names of the fighter's nodes, all direct children of its root unless said otherwise.
struct FighterNodes {
    static constexpr const char* kArmature = "Armature";  // child 0
    static constexpr const char* kBody = "Body";          // child 1: the skinned body, its glow below it
    static constexpr const char* kAttackBox = "AttackBox";
    static constexpr const char* kLookAt = "PositionLookAt";
    static constexpr const char* kFlyFastTarget = "FlyFastTarget";
    static constexpr const char* kTeleport = "PositionTeleport";
    static constexpr const char* kCameraSkill = "AnimationCameraSkill1";
    static constexpr const char* kCameraSkillFollow = "CameraSkillFollow";        // its child 0
    static constexpr const char* kCameraSkillReference = "CameraSkillReference";  // child 0 of that
    static constexpr const char* kSmokeTrail = "PositionSmokeTrail";
    static constexpr const char* kSmokeEffect = "PositionSmokeEffect";
    static constexpr const char* kFlashEffect = "PositionFlashEffect";
    static constexpr const char* kCircleEffect = "CircleEffect";
    static constexpr const char* kSubSkill1 = "PositionSubSkill1";
    static constexpr const char* kSubSkill2 = "PositionSubSkill2";  // two children: the air shot's others
    static constexpr const char* kHitEffect = "PositionHitEffect";  // children: hit sparks, wall dust
    static constexpr const char* kMagicFlash = "PositionMagicFlash";
    static constexpr const char* kEnergyEffect = "PositionEnergyEffect";

    // "PositionHeavy" + (index + 1) + "_" + facing, index 0..4, facing 1 or -1.
    static std::string Heavy(int index, int facing);
};

// The offset in the root's own space that lands at `height` up and `along` metres ahead on
// the fight line (world x unchanged) once the root is turned for facing +1; the mirror of
// facing -1 lands it `along` metres ahead the other way.
glm::vec3 FightLineOffset(float along, float height);

// Builds character 0..5 under `root`, in its own or its alternate colours: the armature,
// the skinned body, every named node, the effects, the body box, the closed attack box,
// the rigidbody, the animator with the fighters' controller and the reset of its request
// parameters. `root` stands at rest (unscaled) while it is built. Out-of-range characters
// throw std::out_of_range.
void BuildFighterRig(engine::GameObject& root, int character, LookVariant variant = LookVariant::Primary);

// "Character" + (character + 1), with "Alternate" after it for the mirror-match colours, so
// the two fighters of a mirror match have paths of their own.
std::string FighterName(int character, LookVariant variant = LookVariant::Primary);

// A template named FighterName(character, variant) that builds the rig above.
engine::Prefab FighterRigPrefab(int character, LookVariant variant = LookVariant::Primary);

}  // namespace game
