#pragma once

#include "engine/render/Overlay2D.h"
#include "engine/render/SceneView.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <memory>

namespace engine {

// Draws an Overlay2D's triangles over the finished picture.
class OverlayPass {
public:
    OverlayPass();
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    // Into the bound framebuffer, whose size is the overlay's size.
    // Returns what it drew.
    DrawTally Draw(const Overlay2D& overlay);

private:
    // Variants: the triangles as they are, a batch's outline or shadow halo, and the
    // triangles of a batch with a halo, clipped to their own part of the texture.
    ShaderOnFirstUse plain_;
    ShaderOnFirstUse outline_;
    ShaderOnFirstUse shadow_;
    ShaderOnFirstUse clipped_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    std::unique_ptr<Texture> whiteTexture_ = Texture::White();
};

}  // namespace engine
