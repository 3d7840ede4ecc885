/*
 * Builds a stage's sun, fog and ambient light, and the sky behind it. BuildAtmosphere drives it
 * all: it measures how far the camera stands from the fight line, shifts the fog by that distance,
 * and hangs the sky sheet and an optional disc far down the negative x axis. The match camera
 * should exist before the call, since both the fog distance and the clear colour depend on it.
 */
#include "game/content/stages/StageAtmosphere.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/camera/MatchCameraRig.h"
#include "game/content/stages/StageHighlightFollower.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

namespace game {
namespace {

constexpr float kSkyDepth = 120.0f;
constexpr float kSkyHalfWidth = 260.0f;

// A headless run, which never draws the sky, keeps the object without its mesh.
engine::GameObject* AddBackdrop(const char* name, engine::Mesh mesh, float brightness) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // The object and its follower are made either way, so callers can use the returned pointer in
    // a headless run too.
    if (!engine::Engine::Current().headless()) {
        auto material = std::make_shared<engine::Material>();
        material->baseColour = glm::vec4(glm::vec3(brightness), 1.0f);
        material->lit = false;
        material->fog = false;  // the sky is what the fog fades towards
        auto& renderer =
            object->AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)), material);
        renderer.castShadows = false;
        renderer.receiveShadows = false;
    }
    object->AddComponent<StageHighlightFollower>();
    return object;
}

void AddSky(const std::vector<GradientStop>& stops) {
    // Stops are given as seen on screen; the sheet stands far back, so sink them to match.
    std::vector<GradientStop> sunk;
    // Each height is converted for the sheet's own depth, so a stop keeps the screen height it was
    // given.
    for (const GradientStop& stop : stops) sunk.push_back({WorldYSeenAt(stop.y, kSkyDepth), stop.colour});
    AddBackdrop("Sky", GradientSheet(kSkyHalfWidth, sunk), 1.0f)->transform().SetLocalPosition({-kSkyDepth, 0.0f, 0.0f});
}

void AddSkyDisc(const StageAtmosphere& atmosphere) {
    // Five units nearer than the sheet, which would otherwise cover the disc. Its height is worked
    // out for this depth, 115, and not for the sheet's 120.
    const float depth = kSkyDepth - 5.0f;
    engine::Mesh disc;
    disc.Append(engine::Mesh::Sphere(atmosphere.discRadius, 32, 16),
                Place({-depth, WorldYSeenAt(atmosphere.discScreenHeight, depth), atmosphere.discZ}),
                atmosphere.discColour);
    AddBackdrop("SkyDisc", std::move(disc), atmosphere.discGlow);
}

}  // namespace

// Follows the view ray from the camera to the plane x = 0, where the fight line lies. A camera at
// x = 10 with forward.x = -0.8 gives 10 / 0.8 = 12.5.
float CameraDistanceToFightLine() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return kMatchCameraDistance;
    const glm::vec3 position = camera->transform().position();
    const glm::vec3 forward = camera->transform().forward();
    // This also keeps the division below away from zero and its result positive.
    if (forward.x > -0.1f || position.x <= 0.0f) return kMatchCameraDistance;  // not the match view
    return position.x / -forward.x;
}

void BuildAtmosphere(const StageAtmosphere& atmosphere) {
    engine::GameObject* sun = engine::GameObject::Create("Sun");
    // The direction must not be zero, as it could not be normalised; ReadAtmosphere refuses such a
    // value.
    sun->transform().LookAt(glm::normalize(atmosphere.sunTravel));
    auto& light = sun->AddComponent<engine::Light>();
    light.colour = atmosphere.sunColour;
    light.intensity = atmosphere.sunIntensity;
    light.shadowStrength = atmosphere.shadowStrength;
    light.shadowDistance = 60.0f;

    const float cameraDistance = CameraDistanceToFightLine();
    engine::GameObject* air = engine::GameObject::Create("Environment");
    auto& environment = air->AddComponent<engine::Environment>();
    environment.ambientSky = atmosphere.ambientSky;
    environment.ambientGround = atmosphere.ambientGround;
    environment.ambientIntensity = atmosphere.ambientIntensity;
    environment.fog = true;
    environment.fogColour = atmosphere.fogColour;
    // The stage gives fog distances from the fight line, so the camera's distance is added. With
    // the camera 12 away, a start of 10 becomes 22.
    environment.fogStart = cameraDistance + atmosphere.fogStart;
    environment.fogEnd = cameraDistance + atmosphere.fogEnd;
    environment.exposure = atmosphere.exposure;

    AddSky(atmosphere.sky);
    if (atmosphere.discRadius > 0.0f) AddSkyDisc(atmosphere);
    // The stops run from bottom to top, so the last one is the top colour. The check for an empty
    // sky must come before back().
    if (engine::Camera* camera = engine::Camera::Main(); camera && !atmosphere.sky.empty())
        camera->clearColour = atmosphere.sky.back().colour;
}

}  // namespace game
