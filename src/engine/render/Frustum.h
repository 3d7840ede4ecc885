#pragma once

#include "engine/render/Mesh.h"

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The six planes round what a view-projection matrix shows (clip depth from -1 to 1),
// facing inwards: what a camera or the light's shadow view can see, so what lies wholly
// outside is not drawn.
class Frustum {
public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the box lies wholly behind one of the planes. A box beside a corner
    // may pass although nothing of it shows, which costs a draw, never a missing surface.
    bool Overlaps(const Bounds& box) const;

private:
    std::array<glm::vec4, 6> planes_{};  // xyz the inward normal, w the offset
};

}  // namespace engine
