#pragma once

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderLayers.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace engine {

// The light of one frame, in linear values ready for the shaders.
struct SceneLighting {
    glm::vec3 towardsLight{0.0f, 1.0f, 0.0f};
    glm::vec3 lightColour{0.0f};
    glm::vec3 ambientSky{0.0f};
    glm::vec3 ambientGround{0.0f};
    bool fog = false;
    glm::vec3 fogColour{0.0f};
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    float exposure = 1.0f;
    bool shadows = false;
    glm::mat4 lightViewProjection{1.0f};
    unsigned shadowTexture = 0;
    float shadowStrength = 0.0f;
    float shadowTexelWorld = 0.0f;  // size of one shadow-map texel in world units
    float shadowDepthBias = 0.0f;   // in the shadow map's depth units
};

// What one camera sees from where, this frame and the last (for motion blur).
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::mat4 previousViewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;
    glm::ivec2 size{1, 1};
    // The target keeps the screen motion of every pixel (motion blur is on): passes draw into
    // both its attachments, and see-through ones into the colour only.
    bool motion = false;
};

// One mesh to draw this frame, with where it was last frame.
struct SurfaceDraw {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Mesh> coarseMesh;  // for the outline and the shadow map; null: `mesh`
    std::shared_ptr<Material> material;
    glm::mat4 model{1.0f};
    glm::mat4 previousModel{1.0f};
    std::vector<glm::mat4> skin;  // per bone; empty for rigid meshes
    std::vector<glm::mat4> previousSkin;
    bool castShadows = true;
    bool receiveShadows = true;
    Bounds bounds;  // in the world, as drawn now (outline included)
    unsigned layers = kDefaultLayer;  // the renderer's layers, for the cameras' culling masks

    // Where the mesh is placed: by its model matrix, or a skinned body roughly where its
    // first bone is.
    const glm::mat4& placement() const { return skin.empty() ? model : skin.front(); }
    // What the outline and the shadow map draw.
    const std::shared_ptr<Mesh>& silhouetteMesh() const { return coarseMesh ? coarseMesh : mesh; }
};

// What a pass handed the GPU in a frame: on a software rasteriser every vertex is shaded and
// every triangle set up on the thread that draws.
struct DrawTally {
    int draws = 0;
    std::int64_t vertices = 0;
    std::int64_t triangles = 0;
};

struct DrawCounts {
    DrawTally shadows;   // into the shadow map
    DrawTally surfaces;  // by every camera
    DrawTally outlines;  // the inked hulls round outlined surfaces
    DrawTally overlay;   // the 2D overlay over the finished picture
};

}  // namespace engine
