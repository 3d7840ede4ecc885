#include "engine/ui/UIMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <numbers>

namespace engine {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kSoftRim = 1.0f;  // pixels

// Texture coordinates and colour of any point of a sprite drawn over a rectangle.
struct SpriteShader {
    const Sprite& sprite;
    Rect rect;
    glm::vec4 colour;

    Vertex2D At(glm::vec2 point, float alpha = 1.0f) const {
        const glm::vec2 size = glm::max(rect.size(), glm::vec2(1e-6f));
        const float fx = (point.x - rect.min.x) / size.x;
        const float fy = (rect.max.y - point.y) / size.y;  // 0 at the top edge
        glm::vec4 shade = colour;
        if (sprite.gradient) {
            const float t = glm::clamp(sprite.gradient->vertical ? fy : fx, 0.0f, 1.0f);
            shade *= glm::mix(sprite.gradient->start, sprite.gradient->end, t);
        }
        shade.a *= alpha;
        const glm::vec2 uv = glm::mix(sprite.uvMin, sprite.uvMax, glm::vec2(fx, fy));
        return {point, uv, shade};
    }
};

// Outward normals at the corners of a closed outline, for the soft rim.
std::vector<glm::vec2> CornerNormals(const std::vector<glm::vec2>& outline) {
    const std::size_t n = outline.size();
    std::vector<glm::vec2> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 prev = outline[i] - outline[(i + n - 1) % n];
        const glm::vec2 next = outline[(i + 1) % n] - outline[i];
        // Outlines run anticlockwise, so outward is to the right of each edge.
        const glm::vec2 sum = glm::vec2(prev.y, -prev.x) / std::max(glm::length(prev), 1e-6f) +
                              glm::vec2(next.y, -next.x) / std::max(glm::length(next), 1e-6f);
        normals[i] = sum / std::max(glm::length(sum), 1e-6f);
    }
    return normals;
}

// Appends corners to a mesh and joins them into triangles by their place among those added.
class MeshWriter {
public:
    explicit MeshWriter(OverlayMesh& mesh) : mesh_(mesh), base_(static_cast<std::uint32_t>(mesh.vertices.size())) {}
    void Corner(const Vertex2D& vertex) { mesh_.vertices.push_back(vertex); }
    void Triangle(std::size_t a, std::size_t b, std::size_t c) {
        mesh_.indices.insert(mesh_.indices.end(), {At(a), At(b), At(c)});
    }
    // The quad from edge a0-a1 to edge b0-b1.
    void Quad(std::size_t a0, std::size_t a1, std::size_t b0, std::size_t b1) {
        Triangle(a0, a1, b1);
        Triangle(a0, b1, b0);
    }

private:
    std::uint32_t At(std::size_t corner) const { return base_ + static_cast<std::uint32_t>(corner); }

    OverlayMesh& mesh_;
    std::uint32_t base_;
};

void AddRectangle(OverlayMesh& out, const Rect& rect, const SpriteShader& shader) {
    MeshWriter mesh(out);
    mesh.Corner(shader.At(rect.min));
    mesh.Corner(shader.At({rect.max.x, rect.min.y}));
    mesh.Corner(shader.At(rect.max));
    mesh.Corner(shader.At({rect.min.x, rect.max.y}));
    mesh.Quad(0, 1, 3, 2);
}

// A convex outline filled from its centre, with a soft rim outside it.
void AddFan(OverlayMesh& out, const std::vector<glm::vec2>& outline, const SpriteShader& shader) {
    glm::vec2 centre(0.0f);
    for (const glm::vec2& point : outline) centre += point;
    centre /= static_cast<float>(outline.size());
    const std::size_t n = outline.size();
    const std::vector<glm::vec2> normals = CornerNormals(outline);
    // The centre, the outline's corners from 1, the rim's from 1 + n.
    MeshWriter mesh(out);
    mesh.Corner(shader.At(centre));
    for (const glm::vec2& point : outline) mesh.Corner(shader.At(point));
    for (std::size_t i = 0; i < n; ++i) mesh.Corner(shader.At(outline[i] + normals[i] * kSoftRim, 0.0f));
    for (std::size_t i = 0; i < n; ++i) mesh.Triangle(0, 1 + i, 1 + (i + 1) % n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        mesh.Quad(1 + i, 1 + j, 1 + n + i, 1 + n + j);
    }
}

// The band between two outlines with the same number of corners, soft on both edges.
void AddBand(OverlayMesh& out, const std::vector<glm::vec2>& outer, const std::vector<glm::vec2>& inner,
             const SpriteShader& shader) {
    const std::size_t n = outer.size();
    const std::vector<glm::vec2> outerNormals = CornerNormals(outer);
    const std::vector<glm::vec2> innerNormals = CornerNormals(inner);
    // The outer corners from 0, the inner from n, the outer rim's from 2n, the inner rim's from 3n.
    MeshWriter mesh(out);
    for (const glm::vec2& point : outer) mesh.Corner(shader.At(point));
    for (const glm::vec2& point : inner) mesh.Corner(shader.At(point));
    for (std::size_t i = 0; i < n; ++i) mesh.Corner(shader.At(outer[i] + outerNormals[i] * kSoftRim, 0.0f));
    for (std::size_t i = 0; i < n; ++i) mesh.Corner(shader.At(inner[i] - innerNormals[i] * kSoftRim, 0.0f));
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        mesh.Quad(i, j, n + i, n + j);
        mesh.Quad(i, j, 2 * n + i, 2 * n + j);
        mesh.Quad(n + i, n + j, 3 * n + i, 3 * n + j);
    }
}

// Curves are cut into straight edges that stray from them by at most this (pixels), well
// inside the soft rim: a large circle needs few more edges than a small one.
constexpr float kCurveTolerance = 0.2f;

// The angle an edge may span on a circle of `radius` pixels.
float EdgeAngle(float radius) {
    if (radius <= kCurveTolerance) return kPi;
    return 2.0f * std::acos(1.0f - kCurveTolerance / radius);
}

// Corners of the ellipse inside `rect`, anticlockwise, fine enough to look round.
std::vector<glm::vec2> Ellipse(glm::vec2 centre, glm::vec2 radii) {
    const float longest = std::max(radii.x, radii.y);
    const int corners = std::clamp(static_cast<int>(std::ceil(2.0f * kPi / EdgeAngle(longest))), 8, 128);
    std::vector<glm::vec2> outline;
    outline.reserve(corners);
    for (int i = 0; i < corners; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(corners);
        outline.push_back(centre + radii * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return outline;
}

std::vector<glm::vec2> RoundedRectangle(const Rect& rect, float radius) {
    const int steps = std::clamp(static_cast<int>(std::ceil(0.5f * kPi / EdgeAngle(radius))), 1, 16);
    const glm::vec2 centres[4] = {{rect.max.x - radius, rect.min.y + radius},
                                  {rect.max.x - radius, rect.max.y - radius},
                                  {rect.min.x + radius, rect.max.y - radius},
                                  {rect.min.x + radius, rect.min.y + radius}};
    std::vector<glm::vec2> outline;
    for (int corner = 0; corner < 4; ++corner) {
        const float start = -0.5f * kPi + 0.5f * kPi * static_cast<float>(corner);
        for (int i = 0; i <= steps; ++i) {
            const float angle = start + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(steps);
            outline.push_back(centres[corner] + radius * glm::vec2(std::cos(angle), std::sin(angle)));
        }
    }
    return outline;
}

Vertex2D Lerp(const Vertex2D& a, const Vertex2D& b, float t) {
    return {glm::mix(a.position, b.position, t), glm::mix(a.uv, b.uv, t), glm::mix(a.colour, b.colour, t)};
}

// Sutherland-Hodgman: the part of a convex polygon on the inner side of a line.
std::vector<Vertex2D> ClipPolygon(const std::vector<Vertex2D>& polygon, glm::vec2 normal, float limit) {
    std::vector<Vertex2D> kept;
    const std::size_t n = polygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vertex2D& a = polygon[i];
        const Vertex2D& b = polygon[(i + 1) % n];
        const float da = glm::dot(normal, a.position) - limit;
        const float db = glm::dot(normal, b.position) - limit;
        if (da <= 0.0f) kept.push_back(a);
        if ((da < 0.0f && db > 0.0f) || (da > 0.0f && db < 0.0f)) kept.push_back(Lerp(a, b, da / (da - db)));
    }
    return kept;
}

struct HalfPlane {
    glm::vec2 normal;  // points out of the kept side
    float limit;
};

// The parts of the mesh's triangles inside every plane, into `out`. A triangle wholly inside
// keeps sharing its corners (`kept` maps the mesh's corners to those already in `out`); a
// cut one becomes a fan of corners of its own.
void ClipTriangles(const OverlayMesh& mesh, const std::vector<HalfPlane>& planes, OverlayMesh& out,
                   std::vector<std::uint32_t>& kept) {
    constexpr std::uint32_t kNotKept = ~0u;
    kept.resize(mesh.vertices.size(), kNotKept);
    const auto inside = [&planes](const Vertex2D& vertex) {
        for (const HalfPlane& plane : planes)
            if (glm::dot(plane.normal, vertex.position) > plane.limit) return false;
        return true;
    };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const std::uint32_t* corners = &mesh.indices[i];
        if (inside(mesh.vertices[corners[0]]) && inside(mesh.vertices[corners[1]]) && inside(mesh.vertices[corners[2]])) {
            for (int k = 0; k < 3; ++k) {
                std::uint32_t& index = kept[corners[k]];
                if (index == kNotKept) {
                    index = static_cast<std::uint32_t>(out.vertices.size());
                    out.vertices.push_back(mesh.vertices[corners[k]]);
                }
                out.indices.push_back(index);
            }
            continue;
        }
        std::vector<Vertex2D> polygon{mesh.vertices[corners[0]], mesh.vertices[corners[1]], mesh.vertices[corners[2]]};
        for (const HalfPlane& plane : planes) {
            polygon = ClipPolygon(polygon, plane.normal, plane.limit);
            if (polygon.size() < 3) break;
        }
        if (polygon.size() < 3) continue;
        const auto first = static_cast<std::uint32_t>(out.vertices.size());
        out.vertices.insert(out.vertices.end(), polygon.begin(), polygon.end());
        for (std::uint32_t k = 1; k + 1 < polygon.size(); ++k) out.indices.insert(out.indices.end(), {first, first + k, first + k + 1});
    }
}

// The half-planes whose intersection is a convex polygon given corner by corner.
std::vector<HalfPlane> PlanesOf(const std::vector<glm::vec2>& corners) {
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 a = corners[i];
        const glm::vec2 b = corners[(i + 1) % corners.size()];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    const float winding = twiceArea >= 0.0f ? 1.0f : -1.0f;
    std::vector<HalfPlane> planes;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 a = corners[i];
        const glm::vec2 edge = corners[(i + 1) % corners.size()] - a;
        const glm::vec2 outward = winding * glm::vec2(edge.y, -edge.x);
        planes.push_back({outward, glm::dot(outward, a)});
    }
    return planes;
}
}  // namespace

void UIMesh::AddSprite(const Sprite& sprite, const Rect& rect, glm::vec4 colour, float pixelsPerUnit) {
    const SpriteShader shader{sprite, rect, colour};
    const glm::vec2 size = rect.size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const glm::vec2 centre = rect.center();
    switch (sprite.shape) {
    case SpriteShape::Rectangle:
        AddRectangle(mesh_, rect, shader);
        break;
    case SpriteShape::RoundedRectangle: {
        const float radius = std::min({sprite.cornerRadius * pixelsPerUnit, size.x * 0.5f, size.y * 0.5f});
        if (radius < 0.5f) AddRectangle(mesh_, rect, shader);
        else AddFan(mesh_, RoundedRectangle(rect, radius), shader);
        break;
    }
    case SpriteShape::Circle:
        AddFan(mesh_, Ellipse(centre, size * 0.5f), shader);
        break;
    case SpriteShape::Ring: {
        const glm::vec2 outerRadii = size * 0.5f;
        const glm::vec2 innerRadii = glm::max(outerRadii - glm::vec2(sprite.thickness * pixelsPerUnit), glm::vec2(0.0f));
        const std::vector<glm::vec2> outer = Ellipse(centre, outerRadii);
        std::vector<glm::vec2> inner = outer;
        for (std::size_t i = 0; i < outer.size(); ++i)
            inner[i] = centre + (outer[i] - centre) * innerRadii / glm::max(outerRadii, glm::vec2(1e-6f));
        AddBand(mesh_, outer, inner, shader);
        break;
    }
    }
}

void UIMesh::AddQuad(const Rect& rect, glm::vec4 colour, glm::vec2 uvMin, glm::vec2 uvMax) {
    const Vertex2D topLeft{{rect.min.x, rect.max.y}, uvMin, colour};
    const Vertex2D topRight{rect.max, {uvMax.x, uvMin.y}, colour};
    const Vertex2D bottomRight{{rect.max.x, rect.min.y}, uvMax, colour};
    const Vertex2D bottomLeft{rect.min, {uvMin.x, uvMax.y}, colour};
    MeshWriter mesh(mesh_);
    for (const Vertex2D& corner : {bottomLeft, bottomRight, topRight, topLeft}) mesh.Corner(corner);
    mesh.Quad(0, 1, 3, 2);
}

void UIMesh::ClipHorizontal(const Rect& rect, float amount, bool fromRight) {
    amount = glm::clamp(amount, 0.0f, 1.0f);
    if (amount >= 1.0f) return;
    OverlayMesh clipped;
    if (amount > 0.0f) {
        const float width = rect.size().x;
        const HalfPlane plane = fromRight ? HalfPlane{{-1.0f, 0.0f}, -(rect.max.x - amount * width)}
                                          : HalfPlane{{1.0f, 0.0f}, rect.min.x + amount * width};
        std::vector<std::uint32_t> kept;
        ClipTriangles(mesh_, {plane}, clipped, kept);
    }
    mesh_ = std::move(clipped);
}

void UIMesh::ClipRadial(const Rect& rect, float amount, bool anticlockwise) {
    amount = glm::clamp(amount, 0.0f, 1.0f);
    if (amount >= 1.0f) return;
    OverlayMesh clipped;
    std::vector<std::uint32_t> kept;
    // The sector is cut into wedges of at most a quarter turn, each a convex triangle
    // reaching well past the rectangle.
    const float turn = amount * 2.0f * kPi;
    const int wedges = std::max(1, static_cast<int>(std::ceil(turn / (0.5f * kPi))));
    const glm::vec2 centre = rect.center();
    const float reach = 2.0f * glm::length(rect.size()) + 1.0f;
    const float side = anticlockwise ? -1.0f : 1.0f;
    auto along = [&](float angle) { return centre + reach * glm::vec2(side * std::sin(angle), std::cos(angle)); };
    for (int i = 0; amount > 0.0f && i < wedges; ++i) {
        const float from = turn * static_cast<float>(i) / static_cast<float>(wedges);
        const float to = turn * static_cast<float>(i + 1) / static_cast<float>(wedges);
        ClipTriangles(mesh_, PlanesOf({centre, along(from), along(to)}), clipped, kept);
    }
    mesh_ = std::move(clipped);
}

void UIMesh::AddReachingQuad(const Rect& rect, glm::vec4 colour, glm::vec2 uvMin, glm::vec2 uvMax, float reach) {
    const glm::vec2 uvPerPixel = (uvMax - uvMin) / glm::max(rect.size(), glm::vec2(1e-6f));
    const std::size_t first = mesh_.vertices.size();
    AddQuad({rect.min - reach, rect.max + reach}, colour, uvMin - reach * uvPerPixel, uvMax + reach * uvPerPixel);
    for (std::size_t i = first; i < mesh_.vertices.size(); ++i) mesh_.vertices[i].uvBox = {uvMin, uvMax};
}

}  // namespace engine
