#pragma once

#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <optional>

namespace engine {

class Overlay2D;
class Texture;
class UILayout;
class UIMesh;

// Turns the laid-out UI into overlay triangles: screen pixels with y up become window
// pixels with y down, clip rectangles become scissor rectangles.
class UIPainter {
public:
    explicit UIPainter(Overlay2D& overlay);

    void PaintLayout(const UILayout& layout);
    void Add(const UIMesh& mesh, const Texture* texture, const std::optional<Rect>& clip);

private:
    glm::vec2 ToWindow(glm::vec2 point) const;

    Overlay2D& overlay_;
    glm::vec2 screenSize_;
    glm::vec2 windowPerScreen_;
};

}  // namespace engine
