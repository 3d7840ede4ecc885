#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Size of the picture on screen in pixels: the window's drawable size in windowed runs,
// the requested window size in headless runs, so layout and camera maths agree.
class Screen {
public:
    static glm::ivec2 Size();
    static void SetSize(glm::ivec2 size);  // sizes below 1 pixel are raised to 1
    static float Aspect();
};

}  // namespace engine
