#include "engine/render/RenderTexture.h"

#include "engine/render/FrameTarget.h"
#include "engine/render/GpuContext.h"

#include <epoxy/gl.h>

namespace engine {

RenderTexture::RenderTexture(int width, int height) : Texture(width, height, true) {}

RenderTexture::~RenderTexture() {
    if (!GpuContext::Current()) return;
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

unsigned RenderTexture::Framebuffer() const {
    if (!framebuffer_ && GpuContext::Current()) {
        const unsigned colour = glHandle();
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    }
    return framebuffer_;
}

Image RenderTexture::ReadPixels() const {
    if (!GpuContext::Current() || !framebuffer_) return {};
    return ReadFramebuffer(framebuffer_, width(), height());
}

}  // namespace engine
