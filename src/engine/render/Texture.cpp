/*
 * Keeps an image on the CPU and brings its GL copy up to date only when glHandle is asked for it.
 * Changes to pixels or filter just raise a flag, and Upload sends whatever is flagged and lowers
 * it again. A texture made with a painter holds zeroed pixels until something reads, changes or
 * uploads them, at which point PaintIfAsked fills them in. These steps run from const methods,
 * hence the mutable fields.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/GpuContext.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace engine {

Texture::Texture(int width, int height, TextureFormat format, const std::uint8_t* pixels, TextureFilter filter)
    : filter_(filter) {
    SetPixels(width, height, format, pixels);
}

Texture::Texture(int width, int height, TextureFormat format, Painter paint) {
    SetPixels(width, height, format, nullptr);
    // Must follow SetPixels, which sets the buffer's size but also clears any painter.
    paint_ = std::move(paint);
}

// Leaves pixels_ empty, which is how UpdateRegion knows to refuse and Upload to send a blank image
// instead.
Texture::Texture(int width, int height, bool originAtBottom)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), originAtBottom_(originAtBottom) {}

std::unique_ptr<Texture> Texture::White() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    return std::make_unique<Texture>(1, 1, TextureFormat::RGBA8, white, TextureFilter::Nearest);
}

Texture::~Texture() {
    // GL may give the same number to another texture in a later context, so a handle is deleted
    // only in the generation that made it.
    if (handle_ && GpuContext::Current() && context_ == GpuContext::Generation()) glDeleteTextures(1, &handle_);
}

std::size_t Texture::BytesPerPixel(TextureFormat format) { return format == TextureFormat::RGBA8 ? 4 : 1; }

void Texture::SetPixels(int width, int height, TextureFormat format, const std::uint8_t* pixels) {
    if (width < 0 || height < 0) {
        Log::Error("Texture refused a size of " + std::to_string(width) + "x" + std::to_string(height));
        width = height = 0;
    }
    width_ = width;
    height_ = height;
    format_ = format;
    // Widened before multiplying, so the product is not limited to int. A 2x3 RGBA8 image takes 24
    // bytes.
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel(format);
    pixels_.assign(bytes, 0);
    if (pixels) std::memcpy(pixels_.data(), pixels, bytes);
    // A painter still waiting would otherwise run later and replace these pixels.
    paint_ = nullptr;
    pixelsChanged_ = true;
}

void Texture::PaintIfAsked() const {
    if (!paint_) return;
    std::vector<std::uint8_t> painted = paint_();
    // Cleared before the size check, so a painter that returns the wrong amount is logged once and
    // not run again; the zeros from SetPixels then stay.
    paint_ = nullptr;
    if (painted.size() != pixels_.size()) {
        Log::Error("A painted texture of " + std::to_string(width_) + "x" + std::to_string(height_) + " got " +
                   std::to_string(painted.size()) + " bytes; it stays transparent");
        return;
    }
    pixels_ = std::move(painted);
    pixelsChanged_ = true;
}

const std::vector<std::uint8_t>& Texture::pixels() const {
    PaintIfAsked();
    return pixels_;
}

void Texture::UpdateRegion(int x, int y, int width, int height, const std::uint8_t* pixels) {
    // Painting comes first, as a painter run afterwards would replace the whole buffer and lose
    // this rectangle.
    PaintIfAsked();
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > width_ || y + height > height_ || !pixels ||
        pixels_.empty()) {
        Log::Error("Texture update of " + std::to_string(width) + "x" + std::to_string(height) + " at " +
                   std::to_string(x) + "," + std::to_string(y) + " does not fit a " + std::to_string(width_) + "x" +
                   std::to_string(height_) + " texture");
        return;
    }
    const std::size_t pixelBytes = BytesPerPixel(format_);
    const std::size_t rowBytes = static_cast<std::size_t>(width) * pixelBytes;
    for (int row = 0; row < height; ++row) {
        // In a texture 10 wide with 4 bytes a pixel, x=3, y=2 and row 1 give (3 * 10 + 3) * 4 =
        // 132. The source rows are packed with no gaps.
        const std::size_t offset = (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)) * pixelBytes;
        std::memcpy(pixels_.data() + offset, pixels + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    }
    pixelsChanged_ = true;
}

void Texture::SetFilter(TextureFilter filter) {
    filter_ = filter;
    filterChanged_ = true;
}

unsigned Texture::glHandle() const {
    if (!GpuContext::Current()) return 0;
    if (context_ != GpuContext::Generation()) handle_ = 0;  // made in a context that is gone
    if (!handle_ || pixelsChanged_ || filterChanged_) Upload();
    return handle_;
}

void Texture::Upload() const {
    PaintIfAsked();
    if (!handle_) {
        glGenTextures(1, &handle_);
        context_ = GpuContext::Generation();
        // A new name has neither an image nor filter settings, so both must be sent whatever was
        // pending before.
        pixelsChanged_ = filterChanged_ = true;
    }
    // This stays bound to the active texture unit afterwards; the earlier binding is not restored.
    glBindTexture(GL_TEXTURE_2D, handle_);
    if (pixelsChanged_) {
        // Rows are packed tightly, while GL by default expects each to start on a multiple of 4
        // bytes: an R8 row 3 wide would be read as 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // GPU-only storage starts transparent, not with whatever the memory held.
        const std::vector<std::uint8_t> blank(pixels_.empty() ? static_cast<std::size_t>(width_) * height_ * 4 : 0);
        const void* data = pixels_.empty() ? blank.data() : pixels_.data();
        if (format_ == TextureFormat::R8) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width_, height_, 0, GL_RED, GL_UNSIGNED_BYTE, data);
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            // The single stored channel is read as alpha, with colour fixed at one: a byte of 255
            // samples as (1, 1, 1, 1), and 0 as (1, 1, 1, 0).
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        pixelsChanged_ = false;
    }
    if (filterChanged_) {
        const GLint mode = filter_ == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
        // GL's default minifying filter reads mipmaps, and only level 0 is given here, so the
        // texture would be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
        filterChanged_ = false;
    }
}

}  // namespace engine
