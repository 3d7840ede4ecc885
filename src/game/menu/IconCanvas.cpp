/*
 * Rasterises icons on the CPU from distance functions. A caller combines the distance helpers into
 * a shape, and Fill samples it at pixel centres, turns distance into coverage and blends the paint
 * over the shared premultiplied buffer, so the order of calls is the order of layers. Solid and
 * Glow are built from Fill, and Rgba converts the result to bytes without changing the canvas. The
 * helpers keep no state.
 */
#include "game/menu/IconCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <glm/trigonometric.hpp>

namespace game::icons {
namespace {

constexpr glm::vec4 kInk{0.04f, 0.04f, 0.09f, 1.0f};

glm::vec4 Mix(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// The cast comes before the multiplication so the pixel count is computed as std::size_t, not int.
// The canvas starts fully transparent.
IconCanvas::IconCanvas(int pixels) : size_(pixels), pixels_(static_cast<std::size_t>(pixels) * pixels, glm::vec4(0.0f)) {}

void IconCanvas::Fill(const Shape& shape, const Paint& paint) {
    const float unitsPerPixel = 2.0f / static_cast<float>(size_);
    // Rows count downwards while y points up, hence the flip: on a 64 pixel canvas the centre of
    // the top left pixel, (0.5, 0.5), maps to (-0.984, 0.984).
    const auto pointAt = [&](float column, float row) {
        return glm::vec2{column * unitsPerPixel - 1.0f, 1.0f - row * unitsPerPixel};
    };
    // A distance never overstates how far the shape is, so a block whose centre lies
    // further from it than the block's corners can be skipped whole.
    constexpr int kBlock = 8;
    // Half the diagonal of an 8 pixel block is about 5.66 pixels; the extra pixel leaves room for
    // the soft edge, which reaches half a pixel beyond the outline.
    const float blockReach = (kBlock * 0.7072f + 1.0f) * unitsPerPixel;
    for (int blockRow = 0; blockRow < size_; blockRow += kBlock)
        for (int blockColumn = 0; blockColumn < size_; blockColumn += kBlock) {
            if (shape(pointAt(blockColumn + kBlock * 0.5f, blockRow + kBlock * 0.5f)) > blockReach) continue;
            for (int row = blockRow; row < std::min(blockRow + kBlock, size_); ++row)
                for (int column = blockColumn; column < std::min(blockColumn + kBlock, size_); ++column) {
                    const glm::vec2 p = pointAt(column + 0.5f, row + 0.5f);
                    // Half a pixel of soft edge on either side of the outline.
                    const float coverage = std::clamp(0.5f - shape(p) / unitsPerPixel, 0.0f, 1.0f);
                    if (coverage <= 0.0f) continue;
                    const glm::vec4 colour = paint(p);
                    const float alpha = colour.a * coverage;
                    glm::vec4& under = pixels_[static_cast<std::size_t>(row) * size_ + column];
                    // Premultiplied "over" blending: the new layer is weighted by its alpha and
                    // the old one keeps the rest. At alpha 0.25 the pixel below keeps 0.75 of its
                    // value.
                    under = glm::vec4(glm::vec3(colour) * alpha, alpha) + under * (1.0f - alpha);
                }
        }
}

void IconCanvas::Fill(const Shape& shape, glm::vec4 colour) {
    Fill(shape, [colour](glm::vec2) { return colour; });
}

// The ink goes down first, grown by `outline`, and the body then covers all but that rim. The
// gradient follows canvas height, not the shape's: a shape from y 0.5 to -0.5 only uses the mix
// from 0.25 to 0.75.
void IconCanvas::Solid(const Shape& shape, glm::vec4 light, glm::vec4 dark, float outline) {
    Fill([&](glm::vec2 p) { return shape(p) - outline; }, kInk);
    Fill(shape, [light, dark](glm::vec2 p) { return Mix(light, dark, (1.0f - p.y) * 0.5f); });
    // The shine: the shape's upper part, a little inside its edge.
    Fill([&](glm::vec2 p) { return Intersection(shape(p) + 0.07f, -shape(p + glm::vec2(0.05f, 0.16f))); },
         glm::vec4(1.0f, 1.0f, 1.0f, 0.28f));
}

void IconCanvas::Glow(glm::vec2 centre, float radius, glm::vec4 colour) {
    Fill([=](glm::vec2 p) { return Circle(p, centre, radius); },
         [=](glm::vec2 p) {
             const float fade = 1.0f - glm::length(p - centre) / radius;
             return glm::vec4(glm::vec3(colour), colour.a * fade);
         });
}

std::vector<std::uint8_t> IconCanvas::Rgba() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 4);
    for (const glm::vec4& pixel : pixels_) {
        // Undoes the premultiplication, with a guard against dividing by zero on untouched pixels:
        // red 0.25 at alpha 0.5 becomes 0.5, stored as 128.
        const glm::vec3 straight = pixel.a > 0.0f ? glm::vec3(pixel) / pixel.a : glm::vec3(0.0f);
        for (const float channel : {straight.r, straight.g, straight.b, pixel.a})
            bytes.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)));
    }
    return bytes;
}

float Circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// Scaling by the smaller radius keeps the result from overstating the distance outside, as Fill's
// block skip requires. With radii (0.5, 0.25), a point at (1, 0) from the centre gives 0.25 where
// the true distance is 0.5. Both radii must be above zero.
float Ellipse(glm::vec2 p, glm::vec2 centre, glm::vec2 radii) {
    const glm::vec2 q = (p - centre) / radii;
    return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

float Box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float rounding) {
    // `half` includes the rounding, so q is measured from a box shrunk by it. With half (0.5, 0.3)
    // and rounding 0.1, a point 0.7 to the right gives q (0.3, -0.2) and distance 0.2.
    const glm::vec2 q = glm::abs(p - centre) - half + glm::vec2(rounding);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - rounding;
}

float Capsule(glm::vec2 p, glm::vec2 a, glm::vec2 b, float radius) {
    const glm::vec2 pa = p - a;
    const glm::vec2 ba = b - a;
    // Clamping h picks the nearest point between the two ends, which makes the caps round. The
    // ends must differ, or this divides by zero.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// The distance to the nearest edge, negative inside (an even-odd crossing count).
float Polygon(glm::vec2 p, std::span<const glm::vec2> points) {
    // Distances stay squared until the return, so one square root is enough. At least one point is
    // required.
    float nearest = glm::dot(p - points[0], p - points[0]);
    float sign = 1.0f;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const glm::vec2 edge = points[j] - points[i];
        const glm::vec2 w = p - points[i];
        const glm::vec2 b = w - edge * std::clamp(glm::dot(w, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        nearest = std::min(nearest, glm::dot(b, b));
        const bool above = p.y >= points[i].y;
        const bool belowNext = p.y < points[j].y;
        const bool leftOfEdge = edge.x * w.y > edge.y * w.x;
        // An edge to the right of p that crosses its height flips the sign. Pairing >= with <
        // counts a corner exactly at that height once, not twice.
        if ((above && belowNext && leftOfEdge) || (!above && !belowNext && !leftOfEdge)) sign = -sign;
    }
    return sign * std::sqrt(nearest);
}

float Heart(glm::vec2 p, glm::vec2 tip, float height) {
    // The unit heart runs from its tip at the origin to about 1.0 high.
    glm::vec2 q = (p - tip) / height;
    q.x = std::abs(q.x);
    float distance;
    if (q.y + q.x > 1.0f) {
        // Upper right lobe: a circle about (0.25, 0.75) through the notch at (0, 1).
        distance = glm::length(q - glm::vec2(0.25f, 0.75f)) - std::sqrt(2.0f) / 4.0f;
    } else {
        const float toTop = glm::dot(q - glm::vec2(0.0f, 1.0f), q - glm::vec2(0.0f, 1.0f));
        const glm::vec2 diagonal = q - 0.5f * std::max(q.x + q.y, 0.0f);
        // Below the lobe the nearest edge is the notch or the line y = x. For q (0, 0.5) the
        // squares are 0.25 and 0.125, giving -0.354, inside.
        distance = std::sqrt(std::min(toTop, glm::dot(diagonal, diagonal))) * (q.x - q.y > 0.0f ? 1.0f : -1.0f);
    }
    return distance * height;
}

float Star(glm::vec2 p, glm::vec2 centre, int points, float outer, float inner) {
    constexpr int kMostPoints = 12;
    std::array<glm::vec2, kMostPoints * 2> corners;
    // The clamp keeps the corners within the array. Five tips give ten corners 36 degrees apart,
    // outer ones at even indices.
    const int count = std::clamp(points, 2, kMostPoints) * 2;
    for (int i = 0; i < count; ++i) {
        const float angle = glm::radians(90.0f + 360.0f * static_cast<float>(i) / static_cast<float>(count));
        const float radius = i % 2 == 0 ? outer : inner;
        corners[static_cast<std::size_t>(i)] = centre + radius * glm::vec2(std::cos(angle), std::sin(angle));
    }
    return Polygon(p, std::span<const glm::vec2>(corners.data(), static_cast<std::size_t>(count)));
}

glm::vec2 Turned(glm::vec2 p, glm::vec2 centre, float degrees) {
    // The point turns the opposite way so that the shape appears to turn anticlockwise: at 90
    // degrees about the origin, (0, 1) samples the shape at (1, 0).
    const float angle = glm::radians(-degrees);
    const glm::vec2 d = p - centre;
    return centre + glm::vec2(d.x * std::cos(angle) - d.y * std::sin(angle), d.x * std::sin(angle) + d.y * std::cos(angle));
}

// Distances taken at the returned point are in the unscaled frame; multiply them by `factor` for
// canvas units, above all when it is below 1, where they would otherwise overstate.
glm::vec2 Scaled(glm::vec2 p, glm::vec2 centre, float factor) { return centre + (p - centre) / factor; }

}  // namespace game::icons
