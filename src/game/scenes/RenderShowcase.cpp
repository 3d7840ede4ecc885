/*
 * Registers a scene that puts rendering features side by side: a fogged stage, lit and glowing
 * shapes, a skinned arm, particle effects and a second camera drawing into a texture. Registration
 * hands over a builder; when it runs, five functions create the objects, and from then on Spin and
 * Sway turn theirs by rewriting the local rotation in OnFrame. The builder functions pass nothing
 * to one another, so what lines their objects up is repeated coordinates, such as the platform's
 * top at y = 0.3. PortraitCorner draws the second camera's texture over the screen.
 */
#include "game/scenes/RenderShowcase.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <memory>

namespace game {
namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;

// Turns its object steadily about a local axis.
class Spin : public engine::Component {
public:
    // The axis may have any length but zero, which cannot be normalised and would turn the
    // rotation into NaNs.
    Spin(glm::vec3 axis, float degreesPerSecond) : axis_(glm::normalize(axis)), speed_(degreesPerSecond) {}
    void OnFrame() override {
        // Scaling by the frame's time keeps the speed the same at any frame rate: 420 degrees a
        // second is a 7 degree step at 60 frames a second.
        const glm::quat step = glm::angleAxis(glm::radians(speed_ * engine::Time::Delta()), axis_);
        // The step is multiplied on the right, so the axis is the object's own and turns with it.
        // Each step builds on the current rotation, so a turn made by other code is kept.
        transform().SetLocalRotation(transform().localRotation() * step);
    }

private:
    glm::vec3 axis_;
    float speed_;
};

// Rocks its object to and fro about a local axis, from the pose it had when created.
class Sway : public engine::Component {
public:
    // The phase is in radians and the rate in whole swings a second; a rate of 0.35 gives a swing
    // of about 2.9 seconds.
    Sway(glm::vec3 axis, float amplitudeDegrees, float cyclesPerSecond, float phase)
        : axis_(glm::normalize(axis)), amplitude_(amplitudeDegrees), rate_(cyclesPerSecond), phase_(phase) {}
    // The resting pose is read once, here. A rotation set later is lost, because OnFrame writes
    // the whole rotation from this one.
    void OnCreate() override { rest_ = transform().localRotation(); }
    void OnFrame() override {
        const float t = static_cast<float>(engine::Time::GameTime());
        // The angle comes from the game time itself rather than from a sum of steps, so it cannot
        // drift, and objects with the same rate keep their phase difference. With amplitude 16 and
        // phase 0.8, the angle at time 0 is 16 * sin(0.8), about 11.5 degrees.
        const float angle = amplitude_ * std::sin(t * rate_ * 6.2831853f + phase_);
        transform().SetLocalRotation(rest_ * glm::angleAxis(glm::radians(angle), axis_));
    }

private:
    glm::vec3 axis_;
    float amplitude_;
    float rate_;
    float phase_;
    // The identity rotation (w first), until OnCreate reads the real one.
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
};

// Shows the portrait camera's picture in the top-left corner, framed, while a renderer
// exists.
class PortraitCorner : public engine::Component {
public:
    explicit PortraitCorner(std::shared_ptr<engine::RenderTexture> portrait) : portrait_(std::move(portrait)) {}
    void OnEnable() override {
        renderer_ = engine::Renderer::Current();
        // With no renderer nothing is registered, and the null pointer tells OnDisable that there
        // is nothing to remove.
        if (!renderer_) return;
        // The painter holds its own reference to the texture, not a pointer to this component, so
        // the picture stays valid for as long as the painter is kept.
        painter_ = renderer_->AddOverlayPainter([portrait = portrait_](engine::Overlay2D& overlay) {
            // Sizes follow the overlay's height, so the picture takes the same share of any
            // screen: at a height of 1080 the side is about 238 and the margin about 29.
            const float side = static_cast<float>(overlay.size().y) * 0.22f;
            const glm::vec2 corner{side * 0.12f, side * 0.12f};
            // The frame is a larger rectangle drawn first; the picture then covers all but a
            // border of 4 on each side.
            overlay.AddRect(corner - 4.0f, corner + side + 4.0f, {0.95f, 0.78f, 0.32f, 0.95f});
            overlay.AddRect(corner, corner + side, {1.0f, 1.0f, 1.0f, 1.0f}, portrait.get());
        });
    }
    void OnDisable() override {
        // The renderer may have gone or been replaced since OnEnable. Comparing the pointers first
        // means the call is made only on the current renderer, never through a stale pointer.
        if (renderer_ && renderer_ == engine::Renderer::Current()) renderer_->RemoveOverlayPainter(painter_);
        renderer_ = nullptr;
    }

private:
    std::shared_ptr<engine::RenderTexture> portrait_;
    engine::Renderer* renderer_ = nullptr;
    // Has a meaning only while renderer_ is set.
    int painter_ = 0;
};

// The rim colour is always set but the rim strength is 0 unless asked for; a caller wanting
// another tint overwrites rimColour afterwards, as the gold material does.
std::shared_ptr<Material> MakeMaterial(glm::vec3 colour, float smoothness, float rim = 0.0f) {
    auto material = std::make_shared<Material>();
    material->baseColour = glm::vec4(colour, 1.0f);
    material->smoothness = smoothness;
    material->rimStrength = rim;
    material->rimColour = {0.65f, 0.8f, 1.0f};
    return material;
}

// The position is local to `parent` when one is given. The material is shared, not copied: shapes
// given the same pointer, such as the pillars, all change when it is edited.
GameObject* AddShape(const char* name, Mesh mesh, std::shared_ptr<Material> material, glm::vec3 position,
                     engine::Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform().SetLocalPosition(position);
    object->AddComponent<engine::MeshRenderer>(std::make_shared<Mesh>(std::move(mesh)), std::move(material));
    return object;
}

// A crystal built from its corners: an elongated octahedron with flat facets.
Mesh CrystalMesh() {
    const glm::vec3 tip{0.0f, 0.7f, 0.0f};
    const glm::vec3 foot{0.0f, -0.7f, 0.0f};
    const glm::vec3 ring[4] = {{0.35f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.35f}, {-0.35f, 0.0f, 0.0f}, {0.0f, 0.0f, -0.35f}};
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Each facet gets three vertices of its own, 24 in all for the eight facets, because corners
    // shared between facets could carry only one normal and the edges would shade smooth. The
    // normal follows the order of the corners, so the caller must list them so that it points
    // outwards.
    auto facet = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        const glm::vec3 normal = glm::normalize(glm::cross(b - a, c - a));
        for (const glm::vec3& p : {a, b, c}) {
            // Taken before the vertex is added, so the size is that vertex's own index.
            indices.push_back(static_cast<std::uint32_t>(vertices.size()));
            vertices.push_back({p, normal, {0.5f, 0.5f}});
        }
    };
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 a = ring[i];
        // The remainder closes the ring: the last side runs from corner 3 back to corner 0.
        const glm::vec3 b = ring[(i + 1) % 4];
        // The two ring corners swap places between the upper and lower facet to keep both normals
        // outward. For i = 0 the upper normal is (2/3, 1/3, 2/3) and the lower one (2/3, -1/3,
        // 2/3).
        facet(tip, b, a);
        facet(foot, a, b);
    }
    Mesh mesh(std::move(vertices), std::move(indices));
    return mesh;
}

void BuildStage() {
    // The sky: a ball around everything, darkening upwards from the fog at the horizon.
    auto sky = std::make_shared<Material>();
    sky->baseColour = {0.2f, 0.23f, 0.34f, 1.0f};
    sky->pattern = engine::TexturePattern::Gradient;
    sky->patternColour = {0.03f, 0.04f, 0.1f, 1.0f};
    sky->lit = false;
    // The dome lies far beyond the fog's end at 60, so with fog on it would show only the flat fog
    // colour and lose its gradient.
    sky->fog = false;
    // The camera is inside the ball and sees the back of its faces.
    sky->doubleSided = true;
    GameObject* dome = AddShape("Sky", Mesh::Sphere(300.0f, 32, 16), sky, {0.0f, 0.0f, 0.0f});
    dome->GetComponent<engine::MeshRenderer>()->castShadows = false;

    auto ground = MakeMaterial({0.30f, 0.29f, 0.33f}, 0.15f);
    ground->pattern = engine::TexturePattern::Checker;
    ground->patternSpace = engine::PatternSpace::World;
    ground->patternColour = {0.24f, 0.23f, 0.27f, 1.0f};
    ground->patternScale = 0.5f;
    // Wide enough to fade into the fog before it ends; too wide to be worth a shadow.
    GameObject* floor = AddShape("Ground", Mesh::Plane({300.0f, 300.0f}), ground, {0.0f, 0.0f, 0.0f});
    floor->GetComponent<engine::MeshRenderer>()->castShadows = false;

    auto platform = MakeMaterial({0.55f, 0.52f, 0.50f}, 0.3f);
    platform->pattern = engine::TexturePattern::Noise;
    platform->patternSpace = engine::PatternSpace::World;
    platform->patternColour = {0.45f, 0.42f, 0.42f, 1.0f};
    platform->patternScale = 3.0f;
    // Centred at half its height, the platform spans y = 0 to 0.3. The shapes, arm and aura are
    // placed by that top, so changing its height means moving them too.
    AddShape("Platform", Mesh::Box({10.0f, 0.3f, 5.0f}), platform, {0.0f, 0.15f, 0.0f});

    auto neon = std::make_shared<Material>();
    neon->baseColour = {0.1f, 0.3f, 0.4f, 1.0f};
    neon->emission = {0.25f, 0.85f, 1.0f};
    neon->emissionIntensity = 3.0f;
    // The platform's long sides are at z = -2.5 and 2.5. A strip 0.06 thick centred at 2.52 sinks
    // 0.01 into the side and stands out 0.05, which leaves no gap and no faces in the same plane.
    AddShape("EdgeFront", Mesh::Box({10.1f, 0.06f, 0.06f}), neon, {0.0f, 0.3f, -2.52f});
    AddShape("EdgeBack", Mesh::Box({10.1f, 0.06f, 0.06f}), neon, {0.0f, 0.3f, 2.52f});

    // Pillars at growing distance show the fog.
    auto stone = MakeMaterial({0.42f, 0.40f, 0.46f}, 0.2f);
    for (int i = 0; i < 6; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // The pillars alternate left and right, moving outwards and back: the first is at x = -7,
        // z = 4 and the last at x = 12, z = 39. From the main camera that is about 15 to 50 units
        // away, inside the fog's range of 12 to 60.
        AddShape("Pillar", Mesh::Cylinder(0.5f, 7.0f), stone, {side * (7.0f + i), 3.5f, 4.0f + 7.0f * i});
    }
}

void BuildShapes() {
    GameObject* cube = AddShape("RedCube", Mesh::Box(glm::vec3(1.0f)), MakeMaterial({0.85f, 0.16f, 0.14f}, 0.45f, 0.6f),
                                {-3.4f, 0.85f, -0.3f});
    cube->AddComponent<Spin>(glm::vec3(0.0f, 1.0f, 0.0f), 25.0f);
    AddShape("BlueSphere", Mesh::Sphere(0.55f), MakeMaterial({0.14f, 0.34f, 0.85f}, 0.85f, 0.5f), {-1.9f, 0.85f, 0.2f});
    auto gold = MakeMaterial({0.95f, 0.68f, 0.22f}, 0.7f, 0.9f);
    gold->rimColour = {1.0f, 0.85f, 0.55f};
    // The portrait camera, the aura and the orb's pivot are all placed around this capsule at x =
    // 0, z = 0, but by their own numbers; moving it means moving them.
    AddShape("Fighter", Mesh::Capsule(0.38f, 1.8f), gold, {0.0f, 1.2f, 0.0f});
    AddShape("GreenCylinder", Mesh::Cylinder(0.4f, 1.1f), MakeMaterial({0.2f, 0.7f, 0.35f}, 0.4f, 0.4f),
             {1.8f, 0.85f, 0.3f});
    AddShape("OrangeCone", Mesh::Cone(0.5f, 1.2f), MakeMaterial({0.95f, 0.45f, 0.12f}, 0.35f, 0.4f),
             {3.4f, 0.3f, -0.4f});
    auto rock = MakeMaterial({0.46f, 0.42f, 0.38f}, 0.1f);
    rock->pattern = engine::TexturePattern::Noise;
    rock->patternColour = {0.25f, 0.22f, 0.2f, 1.0f};
    rock->patternScale = 6.0f;
    GameObject* boulder = AddShape("Boulder", Mesh::Sphere(0.9f), rock, {-3.0f, 0.9f, 1.8f});
    // Flattened to 0.7, the ball reaches 0.63 below its centre, to y = 0.27, so it sits slightly
    // sunk into the platform instead of touching it at a point.
    boulder->transform().SetLocalScale({1.3f, 0.7f, 1.0f});

    auto glow = std::make_shared<Material>();
    glow->baseColour = {0.5f, 0.1f, 0.6f, 1.0f};
    glow->emission = {0.95f, 0.3f, 1.0f};
    glow->emissionIntensity = 2.5f;
    glow->smoothness = 0.9f;
    GameObject* crystal = AddShape("Crystal", CrystalMesh(), glow, {1.2f, 2.6f, 1.4f});
    crystal->AddComponent<Spin>(glm::vec3(0.0f, 1.0f, 0.0f), 70.0f);

    // A glowing orb circling fast enough to smear under motion blur.
    GameObject* pivot = GameObject::Create("OrbPivot");
    pivot->transform().SetLocalPosition({0.0f, 1.4f, 0.0f});
    // Only the pivot turns; the orb is its child, 1.1 out along x, and is carried round in a
    // circle of that radius. A lap takes about 0.86 seconds.
    pivot->AddComponent<Spin>(glm::vec3(0.0f, 1.0f, 0.0f), 420.0f);
    auto orb = std::make_shared<Material>();
    orb->baseColour = {1.0f, 0.9f, 0.6f, 1.0f};
    orb->emission = {1.0f, 0.75f, 0.35f};
    orb->emissionIntensity = 6.0f;
    orb->lit = false;
    GameObject* orbObject = AddShape("Orb", Mesh::Sphere(0.14f), orb, {1.1f, 0.0f, 0.0f}, &pivot->transform());
    orbObject->GetComponent<engine::MeshRenderer>()->castShadows = false;
}

// An arm of four segments, one skinned mesh over a chain of swaying bones.
void BuildSkinnedArm() {
    GameObject* root = GameObject::Create("Arm");
    root->transform().SetLocalPosition({4.3f, 0.3f, 1.4f});
    std::vector<engine::Transform*> bones;
    engine::Transform* parent = &root->transform();
    // Each bone is a child of the one before, so the sways add up along the arm. The phases are
    // 0.8 apart, so the peaks do not coincide: the last bone leans at most about 41 degrees, not 4
    // * 16 = 64.
    for (int i = 0; i < 4; ++i) {
        GameObject* bone = GameObject::Create("Bone" + std::to_string(i), parent);
        bone->transform().SetLocalPosition({0.0f, i == 0 ? 0.0f : 0.55f, 0.0f});
        bone->AddComponent<Sway>(glm::vec3(0.0f, 0.0f, 1.0f), 16.0f, 0.35f, 0.8f * static_cast<float>(i));
        bones.push_back(&bone->transform());
        parent = &bone->transform();
    }
    Mesh body;
    for (std::uint32_t i = 0; i < 4; ++i) {
        // The arm tapers from a radius of 0.22 at the base to 0.115 at the last segment.
        const float radius = 0.22f - 0.035f * static_cast<float>(i);
        // The segments are laid out straight up, as the bones stand before any sway. Segment i is
        // centred half a bone length above bone i: for i = 2 the bone is at 1.1 and the centre at
        // 1.375. At 0.62 long and 0.55 apart, the capsules overlap, which hides the joints when
        // they bend. The last argument ties the segment to its bone, so it must match the order of
        // `bones`.
        body.Append(Mesh::Capsule(radius, 0.62f, 16), glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.275f + 0.55f * static_cast<float>(i), 0.0f)),
                    glm::vec4(1.0f), i);
    }
    GameObject* skin = GameObject::Create("ArmBody", &root->transform());
    auto& renderer = skin->AddComponent<engine::SkinnedMeshRenderer>();
    renderer.mesh = std::make_shared<Mesh>(std::move(body));
    renderer.material = MakeMaterial({0.32f, 0.75f, 0.78f}, 0.6f, 0.7f);
    // Sway turns the bones only in OnFrame, so here they still stand straight, in line with the
    // mesh.
    renderer.SetBones(bones);
}

void BuildEffects() {
    // Sparks bursting from the crystal again and again, with a flash as a child system.
    GameObject* sparksObject = GameObject::Create("Sparks");
    // The same position as the crystal in BuildShapes; the two must be moved together.
    sparksObject->transform().SetLocalPosition({1.2f, 2.6f, 1.4f});
    auto& sparks = sparksObject->AddComponent<engine::ParticleSystem>();
    sparks.duration = 0.9f;
    sparks.looping = true;
    sparks.rateOverTime = 20.0f;
    sparks.bursts = {{0.0f, 50}};
    sparks.shape = engine::EmitterShape::Sphere;
    sparks.radius = 0.2f;
    sparks.startSpeed = {2.5f, 7.0f};
    sparks.startLifetime = {0.4f, 1.0f};
    sparks.startSize = {0.05f, 0.09f};
    sparks.gravity = 0.6f;
    sparks.drag = 1.2f;
    sparks.space = engine::SimulationSpace::World;
    sparks.renderMode = engine::ParticleRenderMode::Stretched;
    sparks.lengthScale = 0.06f;
    sparks.startColour = {{1.0f, 0.85f, 0.45f, 1.0f}, {1.0f, 0.55f, 0.2f, 1.0f}};
    sparks.colourOverLife.keys = {{0.0f, glm::vec4(1.0f)}, {0.6f, {1.0f, 0.6f, 0.4f, 0.9f}}, {1.0f, {1.0f, 0.2f, 0.1f, 0.0f}}};
    sparks.brightness = 6.0f;

    GameObject* flashObject = GameObject::Create("Flash", &sparksObject->transform());
    auto& flash = flashObject->AddComponent<engine::ParticleSystem>();
    // The same duration as the sparks, with the burst also at time 0, so both loops stay in step
    // and a flash goes with each burst.
    flash.duration = 0.9f;
    flash.looping = true;
    flash.rateOverTime = 0.0f;
    flash.bursts = {{0.0f, 1}};
    flash.startSpeed = {0.0f, 0.0f};
    flash.startLifetime = {0.25f, 0.25f};
    flash.startSize = {2.2f, 2.2f};
    flash.sizeOverLife.keys = {{0.0f, 0.4f}, {1.0f, 1.2f}};
    flash.startColour = {{1.0f, 0.6f, 1.0f, 1.0f}, {1.0f, 0.6f, 1.0f, 1.0f}};
    flash.colourOverLife.keys = {{0.0f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    flash.brightness = 3.0f;

    // A charging aura rising around the fighter's feet.
    GameObject* auraObject = GameObject::Create("Aura");
    auraObject->transform().SetLocalPosition({0.0f, 0.32f, 0.0f});
    auraObject->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // rings emit in the xy plane, +z up
    auto& aura = auraObject->AddComponent<engine::ParticleSystem>();
    aura.looping = true;
    aura.rateOverTime = 70.0f;
    aura.shape = engine::EmitterShape::Circle;
    aura.radius = 0.55f;
    aura.startSpeed = {0.0f, 0.0f};
    // The particles start without speed; negative gravity alone lifts them, slowly at first and
    // then faster.
    aura.gravity = -0.12f;
    aura.startLifetime = {0.7f, 1.2f};
    aura.startSize = {0.12f, 0.22f};
    aura.sizeOverLife.keys = {{0.0f, 1.0f}, {1.0f, 0.0f}};
    aura.startColour = {{0.35f, 0.85f, 1.0f, 1.0f}, {0.6f, 0.95f, 1.0f, 1.0f}};
    // Alpha starts and ends at 0, so particles neither pop in nor vanish at once.
    aura.colourOverLife.keys = {{0.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}, {0.2f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
    aura.brightness = 4.0f;

    // Smoke drifting from the cone's tip, blended rather than glowing.
    GameObject* smokeObject = GameObject::Create("Smoke");
    // The cone stands at y = 0.3 and is 1.2 high, so this is 0.05 above its tip.
    smokeObject->transform().SetLocalPosition({3.4f, 1.55f, -0.4f});
    smokeObject->transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    auto& smoke = smokeObject->AddComponent<engine::ParticleSystem>();
    smoke.looping = true;
    smoke.rateOverTime = 18.0f;
    smoke.angle = 12.0f;
    smoke.startSpeed = {0.5f, 0.9f};
    smoke.startLifetime = {1.8f, 2.6f};
    smoke.startSize = {0.45f, 0.7f};
    smoke.sizeOverLife.keys = {{0.0f, 0.6f}, {1.0f, 2.2f}};
    smoke.angularVelocity = {-40.0f, 40.0f};
    smoke.blend = engine::ParticleBlend::Alpha;
    smoke.space = engine::SimulationSpace::World;
    smoke.startColour = {{0.62f, 0.62f, 0.68f, 0.85f}, {0.48f, 0.48f, 0.54f, 0.75f}};
    smoke.colourOverLife.keys = {{0.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}, {0.15f, glm::vec4(1.0f)}, {1.0f, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)}};
}

void BuildLightAndCameras() {
    GameObject* environmentObject = GameObject::Create("Environment");
    auto& environment = environmentObject->AddComponent<engine::Environment>();
    environment.ambientSky = {0.45f, 0.55f, 0.8f};
    environment.ambientGround = {0.35f, 0.27f, 0.24f};
    environment.ambientIntensity = 0.55f;
    environment.fog = true;
    environment.fogColour = {0.15f, 0.18f, 0.27f};  // the sky at the horizon, after tone mapping
    environment.fogStart = 12.0f;
    environment.fogEnd = 60.0f;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalPosition({-6.0f, 9.0f, -5.0f});
    // The aim is worked out from the position, so the position has to be set first; changing it
    // changes the direction of the light.
    sun->transform().LookAt({0.0f, 0.0f, 0.0f});
    auto& light = sun->AddComponent<engine::Light>();
    light.colour = {1.0f, 0.9f, 0.78f};
    light.intensity = 1.6f;
    light.shadowDistance = 25.0f;

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0.0f, 2.8f, -9.0f});
    cameraObject->transform().LookAt({0.0f, 1.1f, 0.0f});
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.fieldOfView = 45.0f;
    camera.clearColour = {0.12f, 0.15f, 0.24f, 1.0f};

    auto& volume = cameraObject->AddComponent<engine::PostProcessVolume>();
    volume.vignette.enabled = true;
    volume.ambientOcclusion.enabled = true;
    volume.bloom.enabled = true;
    volume.depthOfField.enabled = true;
    // The distance from this camera to the point it looks at is about 9.16, so the fighter is in
    // focus. Moving the camera calls for a new value.
    volume.depthOfField.focusDistance = 9.2f;
    volume.depthOfField.focalLength = 135.0f;
    volume.depthOfField.aperture = 2.4f;
    volume.motionBlur.enabled = true;
    volume.motionBlur.intensity = 1.0f;
    volume.chromaticAberration.enabled = true;

    // The fighter's portrait, drawn into a texture and shown in the corner.
    auto portrait = std::make_shared<engine::RenderTexture>(256, 256);
    GameObject* portraitObject = GameObject::Create("Portrait Camera");
    portraitObject->transform().SetLocalPosition({0.0f, 1.6f, -3.4f});
    portraitObject->transform().LookAt({0.0f, 1.25f, 0.0f});
    auto& portraitCamera = portraitObject->AddComponent<engine::Camera>();
    portraitCamera.fieldOfView = 40.0f;
    portraitCamera.clearColour = {0.22f, 0.2f, 0.32f, 1.0f};
    // The camera and PortraitCorner hold the same texture: what one draws, the other shows.
    portraitCamera.target = portrait;
    portraitCamera.depth = -1.0f;
    portraitObject->AddComponent<PortraitCorner>(portrait);
}

}  // namespace

void RegisterRenderShowcase(engine::SceneManager& scenes) {
    scenes.Register("RenderShowcase", [](engine::Scene&) {
        BuildLightAndCameras();
        BuildStage();
        BuildShapes();
        BuildSkinnedArm();
        BuildEffects();
    });
}

}  // namespace game
