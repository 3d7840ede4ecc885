#pragma once

#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

// A picture a Camera draws into (set it as the camera's target). It is a Texture, so UI
// images can show it; it keeps the last picture drawn after its camera stops rendering.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture() override;

    // The picture as it stands; empty when nothing has been drawn yet or without GL.
    Image ReadPixels() const;
    // Whether a camera has drawn into it in the current GL context: a picture worth keeping.
    bool HasPicture() const;

    // The GL framebuffer drawing into this texture, made on first use; for the renderer.
    unsigned Framebuffer() const;

private:
    mutable unsigned framebuffer_ = 0;
    mutable unsigned framebufferContext_ = 0;  // the GpuContext generation it was made in
};

}  // namespace engine
