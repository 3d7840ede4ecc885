/*
 * Builds the camera's object tree from the top down: the rig, the camera object under it, that
 * object's components, then the two markers. The rig carries position and heading, while the
 * camera object carries only the height and distance inside it, so the follow and the zoom can
 * work on separate transforms.
 */
#include "game/camera/MatchCameraRig.h"

#include "engine/anim/AnimationAssetError.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraFollow.h"
#include "game/content/ContentLibrary.h"

#include <string>

namespace game {
namespace {

constexpr float kOpeningMarkerX = 6.9f;  // where the markers wait during the opening

engine::GameObject& AddMarker(const char* name, float x, engine::Transform& camera) {
    engine::GameObject* marker = engine::GameObject::Create(name, &camera);
    // The camera sits at local z -25.5, so a marker at +25.5 inside it comes back to the rig's own
    // depth, 0.
    marker->transform().SetLocalPosition({x, 0.0f, kMatchCameraDistance});
    return *marker;
}

}  // namespace

CameraFollow& BuildMatchCameraRig() {
    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    rig->transform().SetLocalPosition({0.0f, 1.9f, 0.0f});
    rig->transform().SetLocalEulerAngles({7.0f, 270.0f, 0.0f});

    engine::GameObject* cameraObject = engine::GameObject::Create("MatchCamera", &rig->transform());
    cameraObject->SetTag("MainCamera");
    auto& camera = cameraObject->AddComponent<engine::Camera>();
    camera.projection = engine::Projection::Orthographic;
    camera.orthographicSize = 3.3f;
    cameraObject->transform().SetLocalPosition({0.0f, CameraFollow::LiftFor(camera.orthographicSize), -kMatchCameraDistance});

    auto& bindings = cameraObject->AddComponent<engine::PropertyBindings>();
    // The lambda keeps a reference to the camera component, so the binding must not be called once
    // that component is gone.
    bindings.Bind("orthographicSize", [&camera](float size) { camera.orthographicSize = size; });
    try {
        cameraObject->AddComponent<engine::Animator>(engine::AnimatorController::LoadFile(AssetPath("camera/camera.controller.json")));
    } catch (const engine::AnimationAssetError& error) {
        // Only an animation asset fault is caught here; the build then goes on, and markers and
        // follow are still added.
        engine::Log::Error(std::string("match camera opening: ") + error.what());
    }

    // The follow places the markers at the view's edges once the opening has played.
    AddMarker("WallLeft", -kOpeningMarkerX, cameraObject->transform());
    // The left marker must be added first, since the markers are told apart by their child index.
    AddMarker("WallRight", kOpeningMarkerX, cameraObject->transform());
    return cameraObject->AddComponent<CameraFollow>();
}

}  // namespace game
