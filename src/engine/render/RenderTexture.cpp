/*
 * Gives a texture a framebuffer, made when first asked for and made again once the GL context
 * generation has changed, since names from an old context mean nothing in a new one.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/FrameTarget.h"
#include "engine/render/GpuContext.h"

#include <epoxy/gl.h>

namespace engine {

RenderTexture::RenderTexture(int width, int height) : Texture(width, height, true) {}

RenderTexture::~RenderTexture() {
    if (HasPicture()) glDeleteFramebuffers(1, &framebuffer_);
}

bool RenderTexture::HasPicture() const {
    return framebuffer_ && GpuContext::Current() && framebufferContext_ == GpuContext::Generation();
}

unsigned RenderTexture::Framebuffer() const {
    if (!HasPicture() && GpuContext::Current()) {
        const unsigned colour = glHandle();
        glGenFramebuffers(1, &framebuffer_);
        framebufferContext_ = GpuContext::Generation();
        // A new framebuffer is left bound on return, while an existing one is returned without a
        // bind, so callers must bind it themselves.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    }
    return framebuffer_;
}

Image RenderTexture::ReadPixels() const {
    if (!HasPicture()) return {};
    return ReadFramebuffer(framebuffer_, width(), height());
}

}  // namespace engine
