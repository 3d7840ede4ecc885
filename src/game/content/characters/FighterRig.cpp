#include "game/content/characters/FighterRig.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/content/characters/CharacterContent.h"
#include "game/content/characters/FighterBodyMesh.h"
#include "game/content/characters/FighterController.h"
#include "game/content/characters/FighterEffects.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

namespace game {
namespace {

using engine::GameObject;
using engine::HumanoidSkeleton;
using engine::Transform;

// The body's solid box: the height of a fighter, a little narrower than the shoulders.
constexpr glm::vec3 kBodyBoxSize{0.55f, 1.7f, 0.6f};
constexpr glm::vec3 kBodyBoxCentre{0.0f, 0.85f, 0.0f};
// The attack box reaches from the chest to about 1.5 m ahead, from the knees to above the head.
constexpr glm::vec3 kAttackBoxSize{0.9f, 1.5f, 1.0f};

glm::quat YawPitch(float yawDegrees, float pitchDegrees) {
    return glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0.0f, 1.0f, 0.0f)) *
           glm::angleAxis(glm::radians(pitchDegrees), glm::vec3(1.0f, 0.0f, 0.0f));
}

GameObject& Node(const char* name, Transform& parent, glm::vec3 position,
                 glm::quat rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) {
    GameObject& node = *GameObject::Create(name, &parent);
    node.transform().SetLocalPosition(position);
    node.transform().SetLocalRotation(rotation);
    return node;
}

Transform* FindBone(Transform& node, std::string_view name) {
    for (int i = 0; i < node.childCount(); ++i) {
        Transform* child = node.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindBone(*child, name)) return found;
    }
    return nullptr;
}

std::vector<Transform*> Bones(GameObject& armature) {
    std::vector<Transform*> bones;
    for (std::string_view name : HumanoidSkeleton::BoneNames()) bones.push_back(FindBone(armature.transform(), name));
    return bones;
}

// The armature turns about the middle of the body (the dash lays it flat towards the
// opponent), so it stands at the body box's centre with the hips lowered to match.
void CentrePivot(GameObject& armature, Transform& hips) {
    armature.transform().SetLocalPosition({0.0f, kBodyBoxCentre.y, 0.0f});
    hips.SetLocalPosition(hips.localPosition() - glm::vec3(0.0f, kBodyBoxCentre.y, 0.0f));
}

// Broad builds hang their arms and legs further out than the plain skeleton does.
void Spread(const std::vector<Transform*>& bones, const FighterLook& look) {
    for (std::string_view name : {"LeftUpperArm", "RightUpperArm", "LeftThigh", "RightThigh"}) {
        Transform& bone = *bones[static_cast<std::size_t>(HumanoidSkeleton::FindBone(name))];
        glm::vec3 position = bone.localPosition();
        position.x *= name.find("Arm") != std::string_view::npos ? look.build.shoulderSpread : look.build.hipSpread;
        bone.SetLocalPosition(position);
    }
}

// The body's surface: soft highlights, a rim of light, its own colours kept under a stage's
// tinted light, and a thin inked outline, so the figure reads against any stage.
std::shared_ptr<engine::Material> SkinMaterial(const FighterLook& look) {
    auto material = std::make_shared<engine::Material>();
    material->smoothness = look.finish.smoothness;
    material->specular = look.finish.specular;
    material->rimColour = look.Colour("rim");
    material->rimStrength = look.finish.rimStrength;
    material->rimPower = look.finish.rimPower;
    material->colourConstancy = look.finish.colourConstancy;
    material->outlineWidth = look.finish.outlineWidth * look.build.height / 1.8f;
    material->outlineColour = look.Colour("outline");
    return material;
}

std::shared_ptr<engine::Material> GlowMaterial(const FighterLook& look) {
    auto material = std::make_shared<engine::Material>();
    material->lit = false;
    material->emission = look.Colour("glow");
    material->emissionIntensity = look.finish.glowIntensity;
    return material;
}

void AddSkin(GameObject& object, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
             const std::vector<Transform*>& bones) {
    auto& renderer = object.AddComponent<engine::SkinnedMeshRenderer>();
    renderer.mesh = std::move(mesh);
    renderer.material = std::move(material);
    renderer.SetBones(bones);
}

// A look's body and glow meshes, built once and worn by every figure of that look at the
// same time (the match's fighters, the menu's figure, the portrait studio's); the last one to
// go frees them. A look read again (F5) is another look, with meshes of its own.
struct SharedBody {
    std::weak_ptr<engine::Mesh> body;
    std::weak_ptr<engine::Mesh> glow;
};

std::pair<std::shared_ptr<engine::Mesh>, std::shared_ptr<engine::Mesh>> BodyMeshesOf(const FighterLook& look,
                                                                                      const BoneOrigins& origins) {
    static std::map<const FighterLook*, SharedBody> worn;
    SharedBody& shared = worn[&look];
    std::shared_ptr<engine::Mesh> body = shared.body.lock();
    std::shared_ptr<engine::Mesh> glow = shared.glow.lock();
    if (body && glow) return {body, glow};
    FighterBodyMesh mesh = FighterBodyMesh::Build(look, origins);
    body = std::make_shared<engine::Mesh>(std::move(mesh.body));
    glow = std::make_shared<engine::Mesh>(std::move(mesh.glow));
    shared = {body, glow};
    return {body, glow};
}

// Child 1: one skinned body over every bone, its glowing accents in a child of their own,
// so hiding this node hides the whole figure. The rest pose, and so the meshes, follow from
// the look alone. A headless run, which never draws them, builds the nodes without meshes.
void AddBody(GameObject& root, const std::vector<Transform*>& bones, const FighterLook& look) {
    std::shared_ptr<engine::Mesh> bodyMesh;
    std::shared_ptr<engine::Mesh> glowMesh;
    if (!engine::Engine::Current().headless()) {
        BoneOrigins origins;
        for (std::size_t i = 0; i < bones.size(); ++i)
            origins[i] = root.transform().InverseTransformPoint(bones[i]->position());
        std::tie(bodyMesh, glowMesh) = BodyMeshesOf(look, origins);
    }
    GameObject& body = *GameObject::Create(FighterNodes::kBody, &root.transform());
    AddSkin(body, std::move(bodyMesh), SkinMaterial(look), bones);
    GameObject& glow = *GameObject::Create("Glow", &body.transform());
    AddSkin(glow, std::move(glowMesh), GlowMaterial(look), bones);
    glow.GetComponent<engine::SkinnedMeshRenderer>()->castShadows = false;
}

void AddPhysics(GameObject& root, float mass) {
    auto& bodyBox = root.AddComponent<engine::BoxCollider>();
    bodyBox.SetSize(kBodyBoxSize);
    bodyBox.SetCentre(kBodyBoxCentre);
    auto& body = root.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    body.SetFreezeRotation(glm::bvec3(true));
    body.SetFreezePosition({true, false, false});  // fighters stay on the fight line, world x = 0

    GameObject& attack = Node(FighterNodes::kAttackBox, root.transform(), FightLineOffset(0.85f, 1.1f));
    attack.SetTag("AttackBox");
    auto& attackBox = attack.AddComponent<engine::BoxCollider>();
    attackBox.SetSize(kAttackBoxSize);
    attackBox.SetTrigger(true);
    attackBox.SetEnabled(false);  // opened only by the attack clips
}

// The skill camera: the match camera's rig follows the follow node, which the main-skill
// clips move and turn; at rest it stands in front of the fighter looking back at it.
void AddSkillCamera(GameObject& root) {
    GameObject& skill = Node(FighterNodes::kCameraSkill, root.transform(), glm::vec3(0.0f));
    GameObject& follow =
        Node(FighterNodes::kCameraSkillFollow, skill.transform(), {0.0f, 1.2f, 0.0f}, YawPitch(180.0f, 8.0f));
    GameObject& reference = Node(FighterNodes::kCameraSkillReference, follow.transform(), glm::vec3(0.0f));
    auto& camera = reference.AddComponent<engine::Camera>();
    camera.projection = engine::Projection::Orthographic;
    camera.orthographicSize = 2.6f;
    camera.SetEnabled(false);  // a size to copy, never drawn
    reference.AddComponent<engine::PropertyBindings>().Bind("orthographicSize",
                                                            [&camera](float size) { camera.orthographicSize = size; });
}

// Close-up markers for the match camera. Each looks across the fighter from the camera's
// side and a little down; a camera seated on one looks at its position. Their turn about y
// is square to the fighter's forward, so the facing mirror keeps the camera where it looks.
void AddHeavyMarkers(GameObject& root) {
    struct Frame {
        float along;
        float height;
    };
    // 0 a ground finisher, 1 an air spike, 2 a launcher, 3 the teleport strike, 4 an air
    // smash and the knock-out of this fighter.
    constexpr Frame kFrames[5] = {{1.0f, 1.1f}, {1.0f, 0.7f}, {0.9f, 1.7f}, {0.9f, 0.8f}, {0.4f, 0.8f}};
    for (int index = 0; index < 5; ++index)
        for (const int facing : {1, -1}) {
            GameObject& marker = *GameObject::Create(FighterNodes::Heavy(index, facing), &root.transform());
            marker.transform().SetLocalPosition(FightLineOffset(kFrames[index].along, kFrames[index].height));
            marker.transform().SetLocalRotation(YawPitch(-90.0f, 8.0f));
        }
}

void AddEffects(GameObject& root, const FighterLook& look) {
    Transform& rootTransform = root.transform();
    FighterEffects::SmokeTrail(Node(FighterNodes::kSmokeTrail, rootTransform, {0.0f, 0.05f, 0.0f}).transform());
    FighterEffects::LandingSmoke(Node(FighterNodes::kSmokeEffect, rootTransform, {0.0f, 0.05f, 0.0f}).transform());
    FighterEffects::TeleportFlash(Node(FighterNodes::kFlashEffect, rootTransform, {0.0f, 1.0f, 0.0f}).transform(),
                                  look.Colour("glow"));
    FighterEffects::RuneCircle(Node(FighterNodes::kCircleEffect, rootTransform, {0.0f, 0.03f, 0.0f}).transform(),
                               look.Colour("glow"));

    // Hits land on the chest; a wall is struck with the back.
    GameObject& hits = Node(FighterNodes::kHitEffect, rootTransform, FightLineOffset(0.22f, 1.2f));
    FighterEffects::HitSpark(hits.transform());
    FighterEffects::WallDust(hits.transform()).transform().SetLocalPosition(FightLineOffset(-0.5f, -0.2f));

    Node(FighterNodes::kMagicFlash, rootTransform, FightLineOffset(0.45f, 1.15f));
    // Turned so the charging aura's +z is up: the fighter mirrors the aura along its own y
    // for facing -1, which then runs across the body, not upside down.
    Node(FighterNodes::kEnergyEffect, rootTransform, {0.0f, 0.02f, 0.0f}, YawPitch(0.0f, -90.0f));
}

// Where skill shots start. A shot flies along its start node's forward times its speed and
// the facing, so the nodes keep the root's own turn: the flight is then the mirror image
// for either facing.
void AddSkillOrigins(GameObject& root) {
    Node(FighterNodes::kSubSkill1, root.transform(), FightLineOffset(0.9f, 1.15f));
    GameObject& air = Node(FighterNodes::kSubSkill2, root.transform(), FightLineOffset(0.85f, 1.05f));
    Node("PositionSubSkill2Up", air.transform(), FightLineOffset(-0.25f, 0.5f));
    Node("PositionSubSkill2Down", air.transform(), FightLineOffset(-0.25f, -0.5f));
}

}  // namespace

std::string FighterNodes::Heavy(int index, int facing) {
    return "PositionHeavy" + std::to_string(index + 1) + "_" + std::to_string(facing);
}

glm::vec3 FightLineOffset(float along, float height) {
    const float turn = glm::radians(kFacingTurnDegrees);
    return {-std::sin(turn) * along, height, std::cos(turn) * along};
}

void BuildFighterRig(GameObject& root, int character, LookVariant variant) {
    const FighterLook& look = FighterLookOf(character, variant);
    GameObject& armature = HumanoidSkeleton::Build(root.transform(), {look.build.height, look.build.limbScale});
    const std::vector<Transform*> bones = Bones(armature);
    CentrePivot(armature, *bones[HumanoidSkeleton::kHips]);
    Spread(bones, look);
    AddBody(root, bones, look);
    AddPhysics(root, CharacterOf(character).movement.mass);

    Transform& rootTransform = root.transform();
    Node(FighterNodes::kLookAt, rootTransform, {0.0f, 1.15f, 0.0f});
    Node(FighterNodes::kFlyFastTarget, rootTransform, {0.0f, 0.4f, 0.0f});
    Node(FighterNodes::kTeleport, rootTransform, FightLineOffset(-1.5f, 0.6f));
    AddHeavyMarkers(root);
    AddSkillCamera(root);
    AddEffects(root, look);
    AddSkillOrigins(root);

    root.SetTag("Player");
    root.AddComponent<engine::Animator>(FighterController());
    root.AddComponent<StateRequestReset>(FighterStateRequests());
}

std::string FighterName(int character, LookVariant variant) {
    return "Character" + std::to_string(character + 1) + (variant == LookVariant::Alternate ? "Alternate" : "");
}

engine::Prefab FighterRigPrefab(int character, LookVariant variant) {
    FighterLookOf(character);  // refuse an unknown character now, not when instantiated
    return engine::Prefab(FighterName(character, variant),
                          [character, variant](GameObject& root) { BuildFighterRig(root, character, variant); });
}

}  // namespace game
