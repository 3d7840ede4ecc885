#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

// Small pictures painted in code from signed distances: each shape says how far a point is
// outside it (negative inside), which gives smooth edges at any size without textures.
namespace game::icons {

// A square picture whose points run from (-1, -1) at the bottom left to (1, 1) at the top
// right, layered back to front.
class IconCanvas {
public:
    using Shape = std::function<float(glm::vec2)>;
    using Paint = std::function<glm::vec4(glm::vec2)>;

    explicit IconCanvas(int pixels);

    void Fill(const Shape& shape, const Paint& paint);
    void Fill(const Shape& shape, glm::vec4 colour);
    // A shape with an ink outline, a top-to-bottom gradient and a soft shine at the top.
    void Solid(const Shape& shape, glm::vec4 light, glm::vec4 dark, float outline = 0.045f);
    // A round glow of `colour` fading out from `centre` to `radius`.
    void Glow(glm::vec2 centre, float radius, glm::vec4 colour);

    int size() const { return size_; }
    // Straight (not premultiplied) RGBA bytes, top row first.
    std::vector<std::uint8_t> Rgba() const;

private:
    int size_;
    std::vector<glm::vec4> pixels_;  // premultiplied, top row first
};

// Distances of the shapes the icons are made of.
float Circle(glm::vec2 p, glm::vec2 centre, float radius);
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii);  // close to the true distance near the edge
float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float rounding = 0.0f);
float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius);
float Polygon(glm::vec2 p, std::span<const glm::vec2> points);
// A heart whose bottom tip is at `tip`, `height` tall.
float Heart(glm::vec2 p, glm::vec2 tip, float height);
// A star of `points` tips between radius `outer` and `inner`, one tip straight up.
float Star(glm::vec2 p, glm::vec2 centre, int points, float outer, float inner);

// `p` seen from a frame turned by `degrees` anticlockwise about `centre`.
glm::vec2 Turned(glm::vec2 p, glm::vec2 centre, float degrees);
// A point scaled about `centre`: shapes drawn at `p` appear `factor` times as big.
glm::vec2 Scaled(glm::vec2 p, glm::vec2 centre, float factor);

inline float Union(float a, float b) { return a < b ? a : b; }
inline float Intersection(float a, float b) { return a > b ? a : b; }
inline float Cut(float shape, float hole) { return Intersection(shape, -hole); }
// A band `width` wide along the shape's edge.
inline float Outline(float shape, float width) { return (shape < 0 ? -shape : shape) - width * 0.5f; }

}  // namespace game::icons
