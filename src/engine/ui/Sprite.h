#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>

namespace engine {

class Texture;

enum class SpriteShape { Rectangle, RoundedRectangle, Circle, Ring };

// Colour across a shape: `start` at the top (vertical) or the left (horizontal) edge.
struct ShapeGradient {
    glm::vec4 start{1.0f};
    glm::vec4 end{1.0f};
    bool vertical = true;
    bool operator==(const ShapeGradient&) const = default;
};

// What an image draws: a shape made on the fly, optionally shaded by a gradient and
// textured (a render texture, for example). Circles and rings fill the ellipse inside the
// image's rectangle. Sizes are in canvas units.
struct Sprite {
    SpriteShape shape = SpriteShape::Rectangle;
    float cornerRadius = 0.0f;  // rounded rectangle
    float thickness = 0.0f;     // ring width
    std::optional<ShapeGradient> gradient;
    const Texture* texture = nullptr;  // not owned; must outlive the image that shows it
    glm::vec2 uvMin{0.0f};  // texture coordinates of the top-left and bottom-right corners
    glm::vec2 uvMax{1.0f};
    bool operator==(const Sprite&) const = default;
};

}  // namespace engine
