/*
 * Converts between window coordinates, screen pixels and canvas units. scaleFactor() supplies the
 * ratio that size() and frame() divide the screen by, and it is worked out anew on each call, so a
 * resized screen needs no notice. The window conversions depend on the screen and the window
 * alone, not on a canvas.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <cmath>

namespace engine {

float Canvas::scaleFactor() const {
    const glm::vec2 screen = ScreenSize();
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
        return 1.0f;
    // Blending in log space keeps a half-way blend fair to both axes.
    const float match = glm::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    // A 3840x1080 screen on a 1920x1080 reference has logs 1 and 0; a match of 0.5 gives 2^0.5,
    // about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::size() const { return ScreenSize() / scaleFactor(); }

UIFrame Canvas::frame() const {
    const float scale = scaleFactor();
    return {{{0.0f, 0.0f}, ScreenSize() / scale}, {0.0f, 0.0f}, {scale, scale}, scale};
}

bool Canvas::isRoot() const {
    for (const Transform* node = transform().parent(); node; node = node->parent())
        if (node->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

glm::vec2 Canvas::ScreenSize() { return glm::vec2(Screen::Size()); }

namespace {
// Window coordinates can be coarser than pixels (high-density displays).
glm::vec2 PixelsPerWindowUnit() {
    const glm::vec2 window = Input::Exists() ? glm::vec2(Input::Current().windowSize()) : Canvas::ScreenSize();
    // The floor of 1 avoids dividing by zero when the window reports no size.
    return Canvas::ScreenSize() / glm::max(window, glm::vec2(1.0f));
}
}  // namespace

glm::vec2 Canvas::ScreenFromWindow(glm::vec2 windowPoint) {
    const glm::vec2 pixels = windowPoint * PixelsPerWindowUnit();
    return {pixels.x, ScreenSize().y - pixels.y};
}

glm::vec2 Canvas::WindowFromScreen(glm::vec2 screenPoint) {
    return glm::vec2(screenPoint.x, ScreenSize().y - screenPoint.y) / PixelsPerWindowUnit();
}

}  // namespace engine
