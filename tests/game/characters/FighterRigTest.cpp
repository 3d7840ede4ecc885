/*
 * Checks what each fighter character is built with: its node tree, colliders, camera markers and
 * template values. The suite hands a character index to the fixture, which instantiates that
 * character's prefab in an engine of its own, and the tests of the tree then look nodes up by name
 * or child index. Tests about direction repeat their work for facing 1 and facing -1 and judge
 * world positions, because the second facing is made by a turn and a mirroring scale together.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/content/characters/FighterLook.h"
#include "game/content/characters/FighterRig.h"
#include "game/content/characters/FighterTemplate.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using engine::GameObject;
using engine::Transform;
using game::FighterNodes;

namespace {

// A fighter of each character in an empty scene, turned as the fighter code turns it for
// a facing: 35 degrees about y towards the camera, mirrored along z when it faces -z.
class FighterRig : public ::testing::TestWithParam<int> {
protected:
    FighterRig() {
        engine.scenes().Register("Test", [](engine::Scene&) {});
        engine.LoadSceneNow("Test");
    }

    // The facing must be 1 or -1. The negative turn and the negative z scale together keep world x
    // and flip world z: with a 35 degree turn, a child at local (0, 0, 1) lies about (0.57, 0,
    // 0.82) from the fighter for 1 and (0.57, 0, -0.82) for -1. Changing only one of the two would
    // break that mirror.
    GameObject& Make(int facing, glm::vec3 at = {0.0f, 0.0f, 3.0f}) {
        GameObject& fighter = *game::FighterRigPrefab(GetParam()).Instantiate(at);
        fighter.transform().SetEulerAngles({0.0f, facing * game::kFacingTurnDegrees, 0.0f});
        fighter.transform().SetLocalScale({1.0f, 1.0f, static_cast<float>(facing)});
        return fighter;
    }

    // Throws instead of returning null, so a missing node ends the test with its name and callers
    // can use the reference unchecked.
    static Transform& Child(GameObject& fighter, const std::string& name) {
        Transform* child = fighter.transform().Find(name);
        if (!child) throw std::runtime_error("no child " + name);
        return *child;
    }

    engine::Engine engine;
};

// Fourteen fixed names plus the close-up markers, five indices times two facings, which makes 24
// names.
std::vector<std::string> AllNodes() {
    std::vector<std::string> names = {FighterNodes::kAttackBox,    FighterNodes::kLookAt,      FighterNodes::kFlyFastTarget,
                                      FighterNodes::kTeleport,     FighterNodes::kCameraSkill, FighterNodes::kSmokeTrail,
                                      FighterNodes::kSmokeEffect,  FighterNodes::kFlashEffect, FighterNodes::kCircleEffect,
                                      FighterNodes::kSubSkill1,    FighterNodes::kSubSkill2,   FighterNodes::kHitEffect,
                                      FighterNodes::kMagicFlash,   FighterNodes::kEnergyEffect};
    for (int index = 0; index < 5; ++index)
        for (const int facing : {1, -1}) names.push_back(FighterNodes::Heavy(index, facing));
    return names;
}

bool HasSystem(const Transform& node) { return node.gameObject().GetComponent<engine::ParticleSystem>() != nullptr; }

}  // namespace

// The child indices matter as well as the names: child 0 is the armature and child 1 the body, and
// the showcase render test hides a fighter through GetChild(1).
TEST_P(FighterRig, ArmatureFirstThenTheWholeBodyUnderOneNode) {
    GameObject& fighter = Make(1);
    Transform& armature = *fighter.transform().GetChild(0);
    EXPECT_EQ(armature.gameObject().name(), engine::HumanoidSkeleton::kArmatureName);
    std::vector<std::string> bones;
    std::vector<const Transform*> open = {&armature};
    while (!open.empty()) {
        const Transform* node = open.back();
        open.pop_back();
        bones.push_back(node->gameObject().name());
        for (int i = 0; i < node->childCount(); ++i) open.push_back(node->GetChild(i));
    }
    for (std::string_view bone : engine::HumanoidSkeleton::BoneNames())
        EXPECT_NE(std::find(bones.begin(), bones.end(), bone), bones.end()) << bone;

    Transform& body = *fighter.transform().GetChild(1);
    EXPECT_EQ(body.gameObject().name(), FighterNodes::kBody);
    const auto* skin = body.gameObject().GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->boneCount(), engine::HumanoidSkeleton::kBoneCount);
    // Bone indices count from 0, so kBoneCount itself is already out of range. The fatal check
    // stops at the first bad vertex instead of reporting every one.
    for (const auto& vertex : skin->mesh->vertices()) ASSERT_LT(vertex.bone, engine::HumanoidSkeleton::kBoneCount);
    // Hiding the body hides every drawn piece of the figure.
    for (const auto* renderer : fighter.GetComponentsInChildren<engine::SkinnedMeshRenderer>())
        EXPECT_TRUE(&renderer->transform() == &body || renderer->transform().IsChildOf(body))
            << renderer->gameObject().path();
}

TEST_P(FighterRig, HasEveryNamedNodeOnItsRoot) {
    GameObject& fighter = Make(1);
    for (const std::string& name : AllNodes()) {
        Transform* node = fighter.transform().Find(name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->parent(), &fighter.transform()) << name;
    }
    EXPECT_EQ(Child(fighter, FighterNodes::kSubSkill2).childCount(), 2);

    Transform& hits = Child(fighter, FighterNodes::kHitEffect);
    ASSERT_EQ(hits.childCount(), 2);
    Transform& sparks = *hits.GetChild(0);
    ASSERT_GT(sparks.childCount(), 0);
    for (int i = 0; i < sparks.childCount(); ++i) EXPECT_TRUE(HasSystem(*sparks.GetChild(i)));
    EXPECT_TRUE(HasSystem(*hits.GetChild(1)));
    for (const char* effect : {FighterNodes::kSmokeTrail, FighterNodes::kSmokeEffect, FighterNodes::kFlashEffect}) {
        const Transform& holder = Child(fighter, effect);
        ASSERT_GT(holder.childCount(), 0) << effect;
        const auto* system = holder.GetChild(0)->gameObject().GetComponent<engine::ParticleSystem>();
        ASSERT_NE(system, nullptr) << effect;
        EXPECT_FALSE(system->IsPlaying()) << effect << " plays before it is asked to";
    }

    // SkillCameraMirrorsWithTheFacing reads this same child 0 as the followed transform, so
    // another child put before it would change both tests.
    Transform& follow = *Child(fighter, FighterNodes::kCameraSkill).GetChild(0);
    ASSERT_EQ(follow.childCount(), 1);
    GameObject& reference = follow.GetChild(0)->gameObject();
    const auto* camera = reference.GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FALSE(camera->enabled()) << "the reference camera only holds a size";
    const auto* bindings = reference.GetComponent<engine::PropertyBindings>();
    ASSERT_NE(bindings, nullptr);
    // Calls the bound setter with a value and reads the camera's own field back, which shows that
    // the name reaches this camera and not merely that a binding exists.
    ASSERT_NE(bindings->Find("orthographicSize"), nullptr);
    (*bindings->Find("orthographicSize"))(1.75f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 1.75f);
}

TEST_P(FighterRig, BodyAttackBoxBodyAndAnimator) {
    GameObject& fighter = Make(1);
    EXPECT_TRUE(fighter.CompareTag("Player"));
    const auto* bodyBox = fighter.GetComponent<engine::BoxCollider>();
    ASSERT_NE(bodyBox, nullptr);
    EXPECT_FALSE(bodyBox->isTrigger());
    EXPECT_NEAR(bodyBox->size().y, 1.7f, 1e-4f);
    // With a height of 1.7 the centre must be at 0.85, which puts the bottom face at the fighter's
    // own y = 0.
    EXPECT_NEAR(bodyBox->centre().y, bodyBox->size().y / 2.0f, 1e-4f) << "the box stands on the ground";

    const auto* body = fighter.GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass(), game::FighterTemplateValues(GetParam()).movement.mass);
    EXPECT_EQ(body->freezeRotation(), glm::bvec3(true));
    // World x is locked to hold the fighter on the fight line, while y stays free for jumps and z
    // for walking.
    EXPECT_EQ(body->freezePosition(), glm::bvec3(true, false, false));

    GameObject& attack = Child(fighter, FighterNodes::kAttackBox).gameObject();
    EXPECT_TRUE(attack.CompareTag("AttackBox"));
    const auto* attackBox = attack.GetComponent<engine::BoxCollider>();
    ASSERT_NE(attackBox, nullptr);
    EXPECT_TRUE(attackBox->isTrigger());
    EXPECT_FALSE(attackBox->enabled()) << "the attack box starts closed";

    const auto* animator = fighter.GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

// Positions that must land on the fight line (world x of the fighter) in either facing,
// ahead of or behind the fighter along its facing.
TEST_P(FighterRig, NodesSitOnTheFightLineInBothFacings) {
    for (const int facing : {1, -1}) {
        GameObject& fighter = Make(facing);
        const glm::vec3 root = fighter.transform().position();
        const auto offset = [&](const char* name) { return Child(fighter, name).position() - root; };
        // Multiplying by the facing makes ahead positive both ways: a teleport node at world z
        // offset +1.5 with facing -1 gives -1.5, the same as offset -1.5 with facing 1.
        const auto ahead = [&](const char* name) { return offset(name).z * static_cast<float>(facing); };
        // The root is turned off the line, so a node passes only if its local x makes up for that
        // turn. With 35 degrees, a point 1 unit out along local z alone would be about 0.57 off.
        for (const char* name : {FighterNodes::kTeleport, FighterNodes::kSubSkill1, FighterNodes::kSubSkill2,
                                 FighterNodes::kAttackBox, FighterNodes::kLookAt, FighterNodes::kFlyFastTarget})
            EXPECT_NEAR(offset(name).x, 0.0f, 1e-4f) << name << " facing " << facing;
        EXPECT_NEAR(ahead(FighterNodes::kTeleport), -1.5f, 1e-4f) << "behind the fighter";
        EXPECT_GT(ahead(FighterNodes::kSubSkill1), 0.5f);
        EXPECT_GT(ahead(FighterNodes::kAttackBox), 0.5f);
        EXPECT_GT(offset(FighterNodes::kLookAt).y, 0.9f);

        // A shot flies along its start node's forward times its speed and the facing: the
        // flight along the line is the same both ways, mirrored.
        const glm::vec3 flight = Child(fighter, FighterNodes::kSubSkill1).forward() * static_cast<float>(facing);
        // With a 35 degree turn the cosine is about 0.82, so flight.z has to be 0.82 for facing 1
        // and -0.82 for facing -1; multiplying by the facing again removes that sign.
        EXPECT_NEAR(flight.z * facing, std::cos(glm::radians(game::kFacingTurnDegrees)), 1e-4f);
        EXPECT_NEAR(flight.y, 0.0f, 1e-4f);
        engine.Destroy(&fighter);
        engine.RunFrame(0.01);
    }
}

// The match camera hangs its rig on a close-up marker (no local offset) and sits 10 m
// behind the rig along the rig's forward; it must end up on the camera's side (+x)
// looking at the marker, for either facing.
TEST_P(FighterRig, CloseUpMarkersFrameFromTheCameraSideInBothFacings) {
    for (const int facing : {1, -1}) {
        GameObject& fighter = Make(facing);
        for (int index = 0; index < 5; ++index) {
            Transform& marker = Child(fighter, FighterNodes::Heavy(index, facing));
            GameObject& rig = *GameObject::Create("Rig", &marker);
            GameObject& camera = *GameObject::Create("Camera", &rig.transform());
            camera.transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
            const glm::vec3 eye = camera.transform().position();
            const glm::vec3 forward = camera.transform().forward();
            EXPECT_GT(eye.x, 5.0f) << marker.gameObject().name();
            // Ten units along the view direction must lead back to the marker. This ties forward
            // to the position, as the two could disagree under the fighter's negative scale.
            EXPECT_NEAR(glm::distance(eye + forward * 10.0f, marker.position()), 0.0f, 1e-3f) << marker.gameObject().name();
            EXPECT_GT(camera.transform().up().y, 0.9f) << "upright";
        }
        engine.Destroy(&fighter);
        engine.RunFrame(0.01);
    }
}

// The skill camera follows child 0 of "AnimationCameraSkill1", prepared for the facing
// as the fighter does it; the two views are mirror images across the fight line.
TEST_P(FighterRig, SkillCameraMirrorsWithTheFacing) {
    // Filled in the pass for facing 1 and compared in the pass for -1, so the loop has to take 1
    // first.
    glm::vec3 forwardRight{0.0f};
    glm::vec3 offsetRight{0.0f};
    for (const int facing : {1, -1}) {
        GameObject& fighter = Make(facing);
        Transform& skill = Child(fighter, FighterNodes::kCameraSkill);
        if (facing < 0) {
            const glm::vec3 start = skill.localEulerAngles();
            // A scale of -1 on x and z is a half turn about y. For a start without pitch or roll,
            // the added 180 degrees completes the full turn, so the children's positions come out
            // as before and only the fighter's own z mirror moves them.
            skill.SetLocalScale({-1.0f, 1.0f, -1.0f});
            skill.SetLocalEulerAngles({-start.x, start.y + 180.0f, start.z});
        }
        Transform& follow = *skill.GetChild(0);
        const glm::vec3 forward = follow.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        const glm::vec3 offset = follow.position() - fighter.transform().position();
        if (facing > 0) {
            forwardRight = forward;
            offsetRight = offset;
            EXPECT_LT(forward.x, -0.3f) << "looks from the camera's side";
        } else {
            // Only z changes sign across the line: an offset of (2, 1, 0.5) must turn into (2, 1,
            // -0.5).
            EXPECT_NEAR(glm::distance(forward, forwardRight * glm::vec3(1.0f, 1.0f, -1.0f)), 0.0f, 1e-4f);
            EXPECT_NEAR(glm::distance(offset, offsetRight * glm::vec3(1.0f, 1.0f, -1.0f)), 0.0f, 1e-4f);
        }
        engine.Destroy(&fighter);
        engine.RunFrame(0.01);
    }
}

TEST_P(FighterRig, TemplateValuesLiftAJumpOffTheGround) {
    const game::FighterTemplate values = game::FighterTemplateValues(GetParam());
    // One physics step of force; a jumper falls heavier than the world pulls, so a take-off
    // near 10 m/s is a jump of about two body heights.
    const float takeOff = values.movement.speedJumpUp * 0.02f / values.movement.mass;
    // Speed is force times time over mass, so with a 0.02 s step these bounds let speedJumpUp /
    // mass lie between 250 and 525.
    EXPECT_GT(takeOff, 5.0f);
    EXPECT_LT(takeOff, 10.5f);
    EXPECT_GT(values.movement.speedMoveForward, values.movement.speedMoveBack);
    EXPECT_EQ(values.movement.idEnergyEffect, GetParam());
    EXPECT_GT(values.maxHp, values.attack);
}

// The range leaves out its end, so the parameters run from 0 to kFighterCount - 1.
INSTANTIATE_TEST_SUITE_P(EachCharacter, FighterRig, ::testing::Range(0, game::kFighterCount));

TEST(FighterRigCharacters, UnknownCharactersAreRefusedByName) {
    for (const int character : {-1, game::kFighterCount}) {
        try {
            game::FighterRigPrefab(character);
            // FAIL returns from the test without throwing, so the handler below cannot mistake it
            // for the refusal.
            FAIL() << character;
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("character " + std::to_string(character)), std::string::npos);
        }
        EXPECT_THROW(game::FighterTemplateValues(character), std::out_of_range);
    }
}
