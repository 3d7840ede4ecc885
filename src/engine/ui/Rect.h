#pragma once

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle. UI rectangles use screen pixels or canvas units with the
// origin at the bottom-left corner and y up.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    Rect Intersect(const Rect& other) const {
        Rect result{glm::max(min, other.min), glm::min(max, other.max)};
        result.max = glm::max(result.max, result.min);
        return result;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine
