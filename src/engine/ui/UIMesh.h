#pragma once

#include "engine/render/Overlay2D.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"

namespace engine {

// Triangles of one UI element in screen pixels (y up), sharing their corners, with texture
// coordinates and colours. Fills cut it afterwards, so any shape can be filled.
class UIMesh {
public:
    // The sprite's shape over `rect`. `pixelsPerUnit` turns the sprite's canvas-unit sizes
    // into pixels. Curved edges get a one-pixel soft rim.
    void AddSprite(const Sprite& sprite, const Rect& rect, glm::vec4 colour, float pixelsPerUnit);
    // A textured rectangle; uvMin goes to the top-left corner.
    void AddQuad(const Rect& rect, glm::vec4 colour, glm::vec2 uvMin = {0.0f, 0.0f}, glm::vec2 uvMax = {1.0f, 1.0f});
    // The same grown by `reach` pixels on every side, its texture coordinates growing with
    // it, each corner naming the texture's part [uvMin, uvMax] as its own (room for an
    // overlay effect around a glyph).
    void AddReachingQuad(const Rect& rect, glm::vec4 colour, glm::vec2 uvMin, glm::vec2 uvMax, float reach);

    // Keeps the part of the mesh left of `amount` of the rectangle's width (right of it
    // when `fromRight`).
    void ClipHorizontal(const Rect& rect, float amount, bool fromRight);
    // Keeps the sector of `amount` of a full turn about the rectangle's centre, starting
    // at the top and going clockwise (anticlockwise when asked).
    void ClipRadial(const Rect& rect, float amount, bool anticlockwise);

    const OverlayMesh& mesh() const { return mesh_; }
    bool empty() const { return mesh_.empty(); }

private:
    OverlayMesh mesh_;
};

}  // namespace engine
