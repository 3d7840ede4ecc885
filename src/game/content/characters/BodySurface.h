#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace game {

// Triangles being gathered for one skinned mesh.
struct SkinnedGeometry {
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;

    engine::Mesh ToMesh() && { return engine::Mesh(std::move(vertices), std::move(indices)); }
};

// Which bones a point of a fighter's body follows: `first`, blended towards `second` by
// `weight` (HumanoidSkeleton indices).
struct BoneBlend {
    int first = 0;
    int second = 0;
    float weight = 0.0f;

    static BoneBlend Of(int bone) { return {bone, bone, 0.0f}; }
    static BoneBlend Between(int from, int to, float weight) { return {from, to, weight}; }
};

// A surface sampled on a grid of rows (along its length) and columns (around it), each
// point with its colour and bones. Every row has a centre inside the surface, which says
// which side is out. A row whose points all coincide is a pole that closes the surface.
struct SurfaceGrid {
    int columns = 0;
    bool closedAround = true;  // the last column joins the first
    std::vector<glm::vec3> centres;  // one a row
    std::vector<glm::vec3> points;   // rows × columns
    std::vector<glm::vec4> colours;
    std::vector<BoneBlend> skin;
    bool facesInward = false;  // the inside of a garment: normals point at the centres

    int rows() const { return columns > 0 ? static_cast<int>(points.size()) / columns : 0; }
    std::size_t At(int row, int column) const { return static_cast<std::size_t>(row * columns + column); }
    void AddRow(const glm::vec3& centre, const std::vector<glm::vec3>& rowPoints, const glm::vec4& colour,
                const BoneBlend& bones);
};

// One cross-section of a loft: a rounded ring in the plane of `side` and `ahead` about
// `centre`, `width` to either side, `front` ahead and `back` behind. Squareness 2 is an
// ellipse; larger is boxier.
struct Ring {
    glm::vec3 centre{0.0f};
    glm::vec3 side{1.0f, 0.0f, 0.0f};
    glm::vec3 ahead{0.0f, 0.0f, 1.0f};
    float width = 0.0f;
    float front = 0.0f;
    float back = 0.0f;
    float squareness = 2.0f;
    glm::vec4 colour{1.0f};
    BoneBlend bones;
    // An opening of `gap` radians either side of the angle `gapAt`; 0 closes the ring. A loft
    // with an opening in any ring is open there all along (an open front, a skirt's panel).
    float gap = 0.0f;
    float gapAt = 0.0f;

    // The point at `angle` radians round the ring: 0 straight ahead, a quarter turn on `side`.
    glm::vec3 PointAt(float angle) const;
    // The ring grown (or, below 0, shrunk) by `amount` all round.
    Ring Grown(float amount) const;
};

// A tube through the rings, `columns` points round each.
SurfaceGrid Loft(const std::vector<Ring>& rings, int columns);

// Appends the grid as smooth skinned triangles facing out (or in, for `facesInward`).
void AppendSurface(SkinnedGeometry& mesh, const SurfaceGrid& grid);

// A garment of some thickness: the rings' outside, their inside `thickness` further in in
// `lining`, and the strips that join them along every open edge, so a hem or an open front
// shows cloth, not a hole.
void AppendShell(SkinnedGeometry& mesh, const std::vector<Ring>& rings, int columns, float thickness,
                 const glm::vec4& lining, const std::function<void(SurfaceGrid&)>& adjust = {});

// A closed rounded blob through `rings`, with poles at either end.
void AppendBlob(SkinnedGeometry& mesh, std::vector<Ring> rings, int columns);

// The rings of an egg-like solid about `centre` with half extents `radii` (x the side, y
// along `up`, z ahead), `count` rings from bottom to top, poles included.
std::vector<Ring> EllipsoidRings(const glm::vec3& centre, const glm::vec3& radii, int count, const glm::vec4& colour,
                                 const BoneBlend& bones, const glm::vec3& side = {1.0f, 0.0f, 0.0f},
                                 const glm::vec3& up = {0.0f, 1.0f, 0.0f}, float squareness = 2.0f);

// A strand along `path` (hair, ribbons, spikes, a crest): rings square to the path with
// `side` as their across direction, `width(t)` and `depth(t)` for t from 0 at the start to 1
// at the end; a width of 0 at an end closes it. `out` picks which way the rings' `ahead`
// faces; `depthBehind` is the share of the depth on the other side.
struct Strand {
    std::vector<glm::vec3> path;
    glm::vec3 side{1.0f, 0.0f, 0.0f};
    glm::vec3 out{0.0f, 0.0f, 1.0f};
    std::function<float(float)> width;
    std::function<float(float)> depth;
    float depthBehind = 1.0f;
    int rings = 10;
    glm::vec4 colour{1.0f};
    std::function<BoneBlend(float t, const glm::vec3& at)> bones;
};
std::vector<Ring> StrandRings(const Strand& strand);

// Cross-sections given at key stations along a length and smoothly interpolated between.
struct ProfileKey {
    float station = 0.0f;
    float width = 0.0f;
    float front = 0.0f;
    float back = 0.0f;
    float shift = 0.0f;  // the centre moved ahead
};
class Profile {
public:
    explicit Profile(std::vector<ProfileKey> keys);
    ProfileKey At(float station) const;
    float first() const { return keys_.front().station; }
    float last() const { return keys_.back().station; }
    const std::vector<ProfileKey>& keys() const { return keys_; }

private:
    std::vector<ProfileKey> keys_;
};

// Stations from `from` to `to`: the profile's keys between them, `between` more between
// each pair, and each seam twice (just before and just after it) so a colour or a size can
// change there at once.
std::vector<float> Stations(const Profile& profile, float from, float to, int between, std::vector<float> seams = {});

// A catmull-rom point of a path at t from 0 to 1 (through every point of it).
glm::vec3 PathAt(const std::vector<glm::vec3>& path, float t);

// Smooth 0..1 ramp between two values (either order of edges is allowed).
float Ramp(float from, float to, float value);

}  // namespace game
