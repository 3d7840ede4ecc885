#pragma once

#include "engine/render/Overlay2D.h"
#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <optional>

namespace engine {

class Texture;
class UILayout;
class UIMesh;

// Turns the laid-out UI into overlay triangles: screen pixels with y up become window
// pixels with y down, clip rectangles become scissor rectangles.
class UIPainter {
public:
    explicit UIPainter(Overlay2D& overlay);

    void PaintLayout(const UILayout& layout);

    // How screen pixels become window pixels in this painting.
    struct Mapping {
        glm::vec2 screenSize{0.0f};
        glm::vec2 windowPerScreen{1.0f};
        bool operator==(const Mapping&) const = default;
    };
    const Mapping& mapping() const { return mapping_; }

    // The mesh's triangles in window pixels, leaving out those that are wholly transparent
    // and the corners only they used.
    OverlayMesh ToWindow(const UIMesh& mesh) const;
    void Add(const OverlayMesh& windowMesh, const Texture* texture, const std::optional<Rect>& clip,
             const OverlayEffect& effect = {});

private:
    glm::vec2 WindowPoint(glm::vec2 screenPoint) const;

    Overlay2D& overlay_;
    Mapping mapping_;
};

// The triangles a visual painted last, in window pixels, with what they were made from. A
// visual paints from them for as long as neither its inputs nor the painter's mapping change,
// so an unchanged widget is neither laid out nor shaped again.
template <class Inputs>
class PaintCache {
public:
    bool Holds(const Inputs& inputs, const UIPainter& painter) const {
        return filled_ && inputs == inputs_ && painter.mapping() == mapping_;
    }
    void Fill(const Inputs& inputs, const UIPainter& painter, OverlayMesh windowMesh) {
        inputs_ = inputs;
        mapping_ = painter.mapping();
        mesh_ = std::move(windowMesh);
        filled_ = true;
    }
    const OverlayMesh& mesh() const { return mesh_; }

private:
    Inputs inputs_{};
    UIPainter::Mapping mapping_;
    OverlayMesh mesh_;
    bool filled_ = false;
};

}  // namespace engine
