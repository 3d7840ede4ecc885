/*
 * Maps points between world space, a 0-to-1 viewport and pixels, and builds the view and
 * projection matrices behind those mappings. The Camera point methods each build a
 * CameraProjection, which multiplies and inverts the matrices once in its constructor; code
 * mapping many points can keep one instead. Such an object is a snapshot and does not follow later
 * changes to the camera. In viewport and screen points, z is the distance along the camera's
 * forward axis in world units, not a depth-buffer value.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine {

Camera* Camera::Main() {
    for (Camera* camera : Engine::Current().Active<Camera>())
        if (camera->gameObject().CompareTag("MainCamera")) return camera;
    return nullptr;
}

// Adding 0.5 before the cast rounds to the nearest pixel: 1281 wide at viewport width 0.5 gives
// 641. The minimum of 1 keeps aspect() and ScreenPointToRay() from dividing by zero.
glm::ivec2 Camera::pixelSize() const {
    const glm::ivec2 full = target ? glm::ivec2(target->width(), target->height()) : Screen::Size();
    const glm::ivec2 size{static_cast<int>(static_cast<float>(full.x) * viewport.width + 0.5f),
                          static_cast<int>(static_cast<float>(full.y) * viewport.height + 0.5f)};
    return glm::max(size, glm::ivec2(1));
}

float Camera::aspect() const {
    const glm::ivec2 size = pixelSize();
    return static_cast<float>(size.x) / static_cast<float>(size.y);
}

glm::mat4 Camera::ViewMatrix() const {
    // Our axes are left-handed (+x right, +y up, +z forward), so view space is too.
    const glm::vec3 eye = transform().position();
    return glm::lookAtLH(eye, eye + transform().forward(), transform().up());
}

glm::mat4 Camera::ProjectionMatrix() const { return ProjectionMatrix(aspect()); }

glm::mat4 Camera::ProjectionMatrix(float aspectRatio) const { return ProjectionMatrix(aspectRatio, farClip); }

glm::mat4 Camera::ProjectionMatrix(float aspectRatio, float farDistance) const {
    if (projection == Projection::Orthographic) {
        // Half the visible height: 5 with an aspect ratio of 2 shows an area 20 wide and 10 high.
        const float h = orthographicSize;
        const float w = h * aspectRatio;
        return glm::orthoLH_NO(-w, w, -h, h, nearClip, farDistance);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspectRatio, nearClip, farDistance);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return CameraProjection(*this).WorldToViewportPoint(world);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const glm::vec2 size = pixelSize();
    return {v.x * size.x, v.y * size.y, v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewportPoint) const {
    return CameraProjection(*this).ViewportToWorldPoint(viewportPoint);
}

// The pixel counts from the viewport's own corner, since no viewport offset is subtracted. The ray
// starts on the near plane, not at the eye.
Ray Camera::ScreenPointToRay(const glm::vec2& pixel) const {
    const glm::vec2 size = pixelSize();
    const glm::vec2 v = pixel / size;
    const CameraProjection mapping(*this);
    const glm::vec3 nearPoint = mapping.ViewportToWorldPoint({v.x, v.y, nearClip});
    const glm::vec3 farPoint = mapping.ViewportToWorldPoint({v.x, v.y, farClip});
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

// inverse_ is computed from viewProjection_, so the class must declare viewProjection_ first.
CameraProjection::CameraProjection(const Camera& camera)
    : viewProjection_(camera.ProjectionMatrix() * camera.ViewMatrix()),
      inverse_(glm::inverse(viewProjection_)),
      eye_(camera.transform().position()),
      forward_(camera.transform().forward()) {}

glm::vec3 CameraProjection::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const float distance = glm::dot(world - eye_, forward_);
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

glm::vec3 CameraProjection::ViewportToWorldPoint(const glm::vec3& viewportPoint) const {
    const glm::vec2 ndc{viewportPoint.x * 2.0f - 1.0f, viewportPoint.y * 2.0f - 1.0f};
    // Depths -1 and 1 are the near and far planes, matching the _NO projections above.
    const glm::vec4 nearPoint = inverse_ * glm::vec4(ndc, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse_ * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    // Walk the pixel's line of sight to the plane `z` in front of the camera.
    const float da = glm::dot(a - eye_, forward_);
    const float db = glm::dot(b - eye_, forward_);
    // With planes at 1 and 101, z = 51 gives t = 0.5. t is not clamped, so z may lie outside the
    // clip range.
    const float t = db != da ? (viewportPoint.z - da) / (db - da) : 0.0f;
    return a + (b - a) * t;
}

}  // namespace engine
