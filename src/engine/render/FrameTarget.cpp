/*
 * Allocates the offscreen framebuffers that passes draw into and reads finished pixels back to
 * memory. The constructor picks plain textures or multisampled renderbuffers from the sample
 * count, and the destructor and the resolve rely on that same choice later. A multisampled target
 * is drawn first, then resolved into a plain one whose textures can be sampled. These functions
 * change GL's framebuffer bindings and do not put the earlier ones back, so a caller binds what it
 * needs afterwards.
 */
#include "engine/render/FrameTarget.h"

#include "engine/render/GpuContext.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <glm/common.hpp>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Formats and channel layouts the passes use.
GLenum BaseFormat(unsigned internalFormat) {
    // The format has to form a legal pair with the pixel type chosen in the constructor even
    // though no pixels are uploaded. RGBA8 and RGBA16F take the default.
    switch (internalFormat) {
    case GL_R8:
    case GL_R16F: return GL_RED;
    case GL_RG16F: return GL_RG;
    case GL_R11F_G11F_B10F: return GL_RGB;
    default: return GL_RGBA;
    }
}

// A format of another size needs its own case here, or bytes() miscounts it as four.
std::size_t BytesPerPixel(unsigned internalFormat) {
    switch (internalFormat) {
    case GL_R8: return 1;
    case GL_R16F: return 2;
    case GL_RGBA16F: return 8;
    default: return 4;  // RGBA8, RG16F, R11F_G11F_B10F
    }
}

unsigned MakeTexture(glm::ivec2 size, unsigned internalFormat, GLenum format, GLenum type) {
    unsigned texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The null pointer reserves storage without filling it, so the contents are undefined until a
    // pass clears or draws.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), size.x, size.y, 0, format, type, nullptr);
    // Depth is read unfiltered, since a blend of two depths across an edge belongs to neither
    // surface.
    const GLint filter = format == GL_DEPTH_COMPONENT ? GL_NEAREST : GL_LINEAR;
    // GL's default minifying filter expects mipmaps; with level 0 alone the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

unsigned MakeRenderbuffer(glm::ivec2 size, unsigned internalFormat, int samples) {
    unsigned buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalFormat, size.x, size.y);
    return buffer;
}

}  // namespace

// Leaves the new framebuffer bound. Each side is raised to at least one pixel, so a minimised
// 0x720 request becomes 1x720 instead of an incomplete attachment.
FrameTarget::FrameTarget(glm::ivec2 size, std::vector<unsigned> colourFormats, bool depth, int samples)
    : size_(glm::max(size, glm::ivec2(1))), samples_(samples), colourFormats_(colourFormats) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    std::vector<GLenum> drawBuffers;
    for (std::size_t i = 0; i < colourFormats.size(); ++i) {
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        if (samples_ > 0) {
            colours_.push_back(MakeRenderbuffer(size_, colourFormats[i], samples_));
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, colours_.back());
        } else {
            const GLenum type = colourFormats[i] == GL_R8 || colourFormats[i] == GL_RGBA8 ? GL_UNSIGNED_BYTE : GL_HALF_FLOAT;
            colours_.push_back(MakeTexture(size_, colourFormats[i], BaseFormat(colourFormats[i]), type));
            glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, colours_.back(), 0);
        }
        drawBuffers.push_back(attachment);
    }
    // A new framebuffer draws to its first colour attachment only, so the others must be listed.
    // With no colour formats the list is empty and only depth is written.
    glDrawBuffers(static_cast<GLsizei>(drawBuffers.size()), drawBuffers.data());
    if (depth) {
        // Depth takes the same sample count as the colours, because GL treats mixed counts as
        // incomplete.
        if (samples_ > 0) {
            depth_ = MakeRenderbuffer(size_, GL_DEPTH_COMPONENT24, samples_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        } else {
            depth_ = MakeTexture(size_, GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
        }
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("offscreen framebuffer of " + std::to_string(size_.x) + "x" + std::to_string(size_.y) +
                                 " with " + std::to_string(samples_) + " samples is incomplete (status " +
                                 std::to_string(status) + ")");
}

FrameTarget::~FrameTarget() {
    // GL calls need a current context.
    if (!GpuContext::Current()) return;
    glDeleteFramebuffers(1, &framebuffer_);
    // Textures and renderbuffers are numbered separately, so the delete call must match the kind
    // that was made.
    if (samples_ > 0) {
        glDeleteRenderbuffers(static_cast<GLsizei>(colours_.size()), colours_.data());
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    } else {
        glDeleteTextures(static_cast<GLsizei>(colours_.size()), colours_.data());
        if (depth_) glDeleteTextures(1, &depth_);
    }
}

// For example, a 1920x1080 RGBA16F target with depth and 4 samples takes (8 + 4) * 1920 * 1080 * 4
// = 99,532,800 bytes. Zero samples still store one value a pixel, hence the max.
std::size_t FrameTarget::bytes() const {
    std::size_t perPixel = depth_ ? 4 : 0;
    for (unsigned format : colourFormats_) perPixel += BytesPerPixel(format);
    return perPixel * static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) *
           static_cast<std::size_t>(std::max(samples_, 1));
}

void FrameTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

// Both targets should have the same size, as a multisampled blit cannot scale. Attachments pair up
// by index, and extra ones on either side are left alone.
void FrameTarget::ResolveInto(const FrameTarget& plain) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, plain.framebuffer_);
    for (std::size_t i = 0; i < colours_.size() && i < plain.colours_.size(); ++i) {
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        glReadBuffer(attachment);
        // A blit writes its one read buffer to every enabled draw buffer, so each pass enables
        // just the matching attachment.
        glDrawBuffers(1, &attachment);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, plain.size_.x, plain.size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    if (depth_ && plain.depth_)
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, plain.size_.x, plain.size_.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Restore drawing into every attachment of the plain target.
    std::vector<GLenum> all;
    for (std::size_t i = 0; i < plain.colours_.size(); ++i) all.push_back(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i));
    glDrawBuffers(static_cast<GLsizei>(all.size()), all.data());
    // The read buffer belongs to the framebuffer bound for reading, which is this target, not the
    // plain one.
    glReadBuffer(GL_COLOR_ATTACHMENT0);
}

Image ReadFramebuffer(unsigned framebuffer, int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL rows run bottom to top.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> row(rowBytes);
    // Swaps rows from the outside in. With 5 rows, 0 and 4 then 1 and 3 trade places, and the
    // middle row stays.
    for (int y = 0; y < height / 2; ++y) {
        std::uint8_t* top = image.rgba.data() + static_cast<std::size_t>(y) * rowBytes;
        std::uint8_t* bottom = image.rgba.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        std::memcpy(row.data(), top, rowBytes);
        std::memcpy(top, bottom, rowBytes);
        std::memcpy(bottom, row.data(), rowBytes);
    }
    return image;
}

}  // namespace engine

