#pragma once

#include "engine/render/Image.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

// An offscreen framebuffer: colour attachments of the given GL internal formats and an
// optional depth buffer. Without multisampling they are textures the next pass samples;
// with it they are multisampled buffers that ResolveInto copies into a plain target.
class FrameTarget {
public:
    FrameTarget(glm::ivec2 size, std::vector<unsigned> colourFormats, bool depth, int samples = 0);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Binds for drawing with the viewport covering the whole target.
    void Bind() const;
    // Copies every attachment (and depth) into `plain`, averaging samples.
    void ResolveInto(const FrameTarget& plain) const;

    glm::ivec2 size() const { return size_; }
    int samples() const { return samples_; }
    unsigned framebuffer() const { return framebuffer_; }
    unsigned colour(int index = 0) const { return colours_[static_cast<std::size_t>(index)]; }
    unsigned depthTexture() const { return depth_; }
    // The GPU memory the attachments take, every sample counted (24-bit depth is stored in 32).
    std::size_t bytes() const;

private:
    glm::ivec2 size_;
    int samples_;
    unsigned framebuffer_ = 0;
    std::vector<unsigned> colourFormats_;
    std::vector<unsigned> colours_;  // textures, or renderbuffers when multisampled
    unsigned depth_ = 0;
};

// The pixels of a framebuffer, top row first.
Image ReadFramebuffer(unsigned framebuffer, int width, int height);

}  // namespace engine
