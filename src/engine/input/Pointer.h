#pragma once

#include <glm/vec2.hpp>

namespace engine {

// The mouse or one finger. Positions are window pixels, origin at the top left, y down.
struct Pointer {
    int id = 0;
    bool isMouse = false;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};  // where it last went down
    glm::vec2 delta{0.0f};          // moved this frame
    bool held = false;              // down now
    bool pressed = false;           // went down this frame
    bool released = false;          // came up this frame
};

}  // namespace engine
