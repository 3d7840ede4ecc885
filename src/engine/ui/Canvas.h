#pragma once

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

namespace engine {

// The root of a UI tree drawn over the screen. Layout happens in canvas units: the
// reference resolution is scaled to the screen by matching its width (0), its height (1)
// or a blend of both, so a layout made for 1920x1080 keeps its proportions on any screen.
// The canvas covers the whole screen; a rect transform on its own object is not used.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 1.0f;
    int sortOrder = 0;  // higher draws later and takes pointers first

    float scaleFactor() const;  // screen pixels per canvas unit
    glm::vec2 size() const;     // the screen in canvas units
    UIFrame frame() const;
    bool isRoot() const;  // a canvas below another one is a plain node of it

    // The picture's size in pixels; UI screen positions run from (0, 0) at its bottom-left.
    static glm::vec2 ScreenSize();
    // Pointer positions (window coordinates, y down) to screen pixels (y up), and back.
    static glm::vec2 ScreenFromWindow(glm::vec2 windowPoint);
    static glm::vec2 WindowFromScreen(glm::vec2 screenPoint);
    static constexpr glm::vec2 kReferenceSize{1920.0f, 1080.0f};
    // The frame of nodes that are not under a canvas.
    static UIFrame ReferenceFrame() { return {{{0.0f, 0.0f}, kReferenceSize}, {0.0f, 0.0f}, {1.0f, 1.0f}}; }
};

}  // namespace engine
