#include "engine/ui/UIMesh.h"

#include <algorithm>
#include <cmath>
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

void AddQuadStrip(std::vector<Vertex2D>& out, const Vertex2D& a0, const Vertex2D& a1, const Vertex2D& b0,
                  const Vertex2D& b1) {
    out.insert(out.end(), {a0, a1, b1, a0, b1, b0});
}

void AddRectangle(std::vector<Vertex2D>& out, const Rect& rect, const SpriteShader& shader) {
    const Vertex2D bottomLeft = shader.At(rect.min);
    const Vertex2D bottomRight = shader.At({rect.max.x, rect.min.y});
    const Vertex2D topRight = shader.At(rect.max);
    const Vertex2D topLeft = shader.At({rect.min.x, rect.max.y});
    out.insert(out.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

// A convex outline filled from its centre, with a soft rim outside it.
void AddFan(std::vector<Vertex2D>& out, const std::vector<glm::vec2>& outline, const SpriteShader& shader) {
    glm::vec2 centre(0.0f);
    for (const glm::vec2& point : outline) centre += point;
    centre /= static_cast<float>(outline.size());
    const Vertex2D middle = shader.At(centre);
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) out.insert(out.end(), {middle, shader.At(outline[i]), shader.At(outline[(i + 1) % n])});
    const std::vector<glm::vec2> normals = CornerNormals(outline);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        AddQuadStrip(out, shader.At(outline[i]), shader.At(outline[j]), shader.At(outline[i] + normals[i] * kSoftRim, 0.0f),
                     shader.At(outline[j] + normals[j] * kSoftRim, 0.0f));
    }
}

// The band between two outlines with the same number of corners, soft on both edges.
void AddBand(std::vector<Vertex2D>& out, const std::vector<glm::vec2>& outer, const std::vector<glm::vec2>& inner,
             const SpriteShader& shader) {
    const std::size_t n = outer.size();
    const std::vector<glm::vec2> outerNormals = CornerNormals(outer);
    const std::vector<glm::vec2> innerNormals = CornerNormals(inner);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        AddQuadStrip(out, shader.At(outer[i]), shader.At(outer[j]), shader.At(inner[i]), shader.At(inner[j]));
        AddQuadStrip(out, shader.At(outer[i]), shader.At(outer[j]), shader.At(outer[i] + outerNormals[i] * kSoftRim, 0.0f),
                     shader.At(outer[j] + outerNormals[j] * kSoftRim, 0.0f));
        AddQuadStrip(out, shader.At(inner[i]), shader.At(inner[j]), shader.At(inner[i] - innerNormals[i] * kSoftRim, 0.0f),
                     shader.At(inner[j] - innerNormals[j] * kSoftRim, 0.0f));
    }
}

// Corners of the ellipse inside `rect`, anticlockwise, fine enough to look round.
std::vector<glm::vec2> Ellipse(glm::vec2 centre, glm::vec2 radii) {
    const float longest = std::max(radii.x, radii.y);
    const int corners = std::clamp(static_cast<int>(2.0f * kPi * longest / 4.0f), 16, 128);
    std::vector<glm::vec2> outline;
    outline.reserve(corners);
    for (int i = 0; i < corners; ++i) {
        const float angle = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(corners);
        outline.push_back(centre + radii * glm::vec2(std::cos(angle), std::sin(angle)));
    }
    return outline;
}

std::vector<glm::vec2> RoundedRectangle(const Rect& rect, float radius) {
    const int steps = std::clamp(static_cast<int>(std::ceil(radius / 2.0f)), 2, 16);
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

void ClipTriangles(const std::vector<Vertex2D>& triangles, const std::vector<HalfPlane>& planes,
                   std::vector<Vertex2D>& out) {
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        std::vector<Vertex2D> polygon{triangles[i], triangles[i + 1], triangles[i + 2]};
        for (const HalfPlane& plane : planes) {
            polygon = ClipPolygon(polygon, plane.normal, plane.limit);
            if (polygon.size() < 3) break;
        }
        for (std::size_t k = 1; polygon.size() >= 3 && k + 1 < polygon.size(); ++k)
            out.insert(out.end(), {polygon[0], polygon[k], polygon[k + 1]});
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
        AddRectangle(vertices_, rect, shader);
        break;
    case SpriteShape::RoundedRectangle: {
        const float radius = std::min({sprite.cornerRadius * pixelsPerUnit, size.x * 0.5f, size.y * 0.5f});
        if (radius < 0.5f) AddRectangle(vertices_, rect, shader);
        else AddFan(vertices_, RoundedRectangle(rect, radius), shader);
        break;
    }
    case SpriteShape::Circle:
        AddFan(vertices_, Ellipse(centre, size * 0.5f), shader);
        break;
    case SpriteShape::Ring: {
        const glm::vec2 outerRadii = size * 0.5f;
        const glm::vec2 innerRadii = glm::max(outerRadii - glm::vec2(sprite.thickness * pixelsPerUnit), glm::vec2(0.0f));
        const std::vector<glm::vec2> outer = Ellipse(centre, outerRadii);
        std::vector<glm::vec2> inner = outer;
        for (std::size_t i = 0; i < outer.size(); ++i)
            inner[i] = centre + (outer[i] - centre) * innerRadii / glm::max(outerRadii, glm::vec2(1e-6f));
        AddBand(vertices_, outer, inner, shader);
        break;
    }
    }
}

void UIMesh::AddQuad(const Rect& rect, glm::vec4 colour, glm::vec2 uvMin, glm::vec2 uvMax) {
    const Vertex2D topLeft{{rect.min.x, rect.max.y}, uvMin, colour};
    const Vertex2D topRight{rect.max, {uvMax.x, uvMin.y}, colour};
    const Vertex2D bottomRight{{rect.max.x, rect.min.y}, uvMax, colour};
    const Vertex2D bottomLeft{rect.min, {uvMin.x, uvMax.y}, colour};
    vertices_.insert(vertices_.end(), {bottomLeft, bottomRight, topRight, bottomLeft, topRight, topLeft});
}

void UIMesh::ClipHorizontal(const Rect& rect, float amount, bool fromRight) {
    amount = glm::clamp(amount, 0.0f, 1.0f);
    if (amount >= 1.0f) return;
    std::vector<Vertex2D> kept;
    if (amount > 0.0f) {
        const float width = rect.size().x;
        const HalfPlane plane = fromRight ? HalfPlane{{-1.0f, 0.0f}, -(rect.max.x - amount * width)}
                                          : HalfPlane{{1.0f, 0.0f}, rect.min.x + amount * width};
        ClipTriangles(vertices_, {plane}, kept);
    }
    vertices_ = std::move(kept);
}

void UIMesh::ClipRadial(const Rect& rect, float amount, bool anticlockwise) {
    amount = glm::clamp(amount, 0.0f, 1.0f);
    if (amount >= 1.0f) return;
    std::vector<Vertex2D> kept;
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
        ClipTriangles(vertices_, PlanesOf({centre, along(from), along(to)}), kept);
    }
    vertices_ = std::move(kept);
}

void UIMesh::AddReachingQuad(const Rect& rect, glm::vec4 colour, glm::vec2 uvMin, glm::vec2 uvMax, float reach) {
    const glm::vec2 uvPerPixel = (uvMax - uvMin) / glm::max(rect.size(), glm::vec2(1e-6f));
    const std::size_t first = vertices_.size();
    AddQuad({rect.min - reach, rect.max + reach}, colour, uvMin - reach * uvPerPixel, uvMax + reach * uvPerPixel);
    for (std::size_t i = first; i < vertices_.size(); ++i) vertices_[i].uvBox = {uvMin, uvMax};
}

}  // namespace engine
