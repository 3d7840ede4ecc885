#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "game/camera/MatchCameraRig.h"

// The match camera as the gameplay scene poses it: a rig turned to (7, 270, 0) over the
// fight line, the orthographic camera behind it looking along -x.
inline engine::Camera& AddMatchCamera(float rigZ = 0.0f, float size = 4.0f) {
    engine::GameObject* rig = engine::GameObject::Create("CameraRig");
    rig->transform().SetLocalPosition({0.0f, 1.9f, rigZ});
    rig->transform().SetLocalEulerAngles({7.0f, 270.0f, 0.0f});
    engine::GameObject* object = engine::GameObject::Create("Camera", &rig->transform());
    object->SetTag("MainCamera");
    object->transform().SetLocalPosition({0.0f, 0.8f, -game::kMatchCameraDistance});
    auto& camera = object->AddComponent<engine::Camera>();
    camera.projection = engine::Projection::Orthographic;
    camera.orthographicSize = size;
    return camera;
}
