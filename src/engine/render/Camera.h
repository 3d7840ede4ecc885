#pragma once

#include "engine/core/Component.h"
#include "engine/render/RenderLayers.h"
#include "engine/render/RenderTexture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>

namespace engine {

class Environment;
class Light;

enum class Projection { Perspective, Orthographic };

// A normalised rectangle of the target: (0, 0) is the bottom-left corner, (1, 1) the
// top-right.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

// Looks along its object's forward (+z) with +y up and draws into its viewport of the
// screen or of `target`. Cameras draw in order of `depth`, lowest first; each one clears
// its viewport to `clearColour` first.
class Camera : public Component {
public:
    Projection projection = Projection::Perspective;
    float fieldOfView = 60.0f;      // vertical, degrees
    float orthographicSize = 5.0f;  // half the view's height in world units
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    glm::vec4 clearColour{0.19f, 0.30f, 0.47f, 1.0f};  // alpha reaches render textures
    ViewportRect viewport;
    float depth = 0.0f;
    std::shared_ptr<RenderTexture> target;  // null draws to the screen
    unsigned cullingMask = kDefaultLayer;  // the layers of the meshes this camera draws
    // A light of the camera's own, used instead of the scene's sun, ambient light and fog
    // (and without shadows), so what it draws looks the same wherever it stands: a portrait
    // studio. They are read, not searched for: keep them on an inactive object, or the scene
    // takes them for its own. Without `environment` the default ambient light applies.
    const Light* light = nullptr;
    const Environment* environment = nullptr;

    // The first active camera tagged "MainCamera".
    static Camera* Main();

    // Pixel size of what the camera draws into: its viewport of the target or screen.
    glm::ivec2 pixelSize() const;
    float aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ProjectionMatrix(float aspect, float farDistance) const;

    // Screen points are pixels of the camera's viewport from its bottom-left corner, y up,
    // as UI positions are; z is the distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    // x, y from 0 to 1 across the viewport from its bottom-left corner; z as above.
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    Ray ScreenPointToRay(const glm::vec2& pixel) const;
};

// A camera's view and projection as they stand, worked out once (the inverse included) for
// several points; a point maps as through the camera's own functions.
class CameraProjection {
public:
    explicit CameraProjection(const Camera& camera);

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewportPoint) const;

private:
    glm::mat4 viewProjection_;
    glm::mat4 inverse_;
    glm::vec3 eye_;
    glm::vec3 forward_;
};

}  // namespace engine
