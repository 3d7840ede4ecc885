#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class TextureFormat {
    RGBA8,  // 4 bytes a pixel: red, green, blue, alpha (straight, not premultiplied)
    R8,     // 1 byte a pixel, drawn as white with that byte as alpha (glyph coverage, masks)
};

enum class TextureFilter { Linear, Nearest };

// An image the GPU can sample. The pixels live on the CPU and go to the GPU when a draw
// first needs them, so textures can be made and changed in headless runs as well.
// Rows are given top row first; texture coordinate (0, 0) is the top-left pixel.
class Texture {
public:
    Texture() = default;
    // `pixels` may be null: the texture starts fully transparent.
    Texture(int width, int height, TextureFormat format, const std::uint8_t* pixels = nullptr,
            TextureFilter filter = TextureFilter::Linear);
    // Pixels that `paint` makes the first time they are needed (drawn, read or changed), for
    // pictures made in code that may never be shown; `paint` returns every pixel, rows of
    // this format top row first.
    using Painter = std::function<std::vector<std::uint8_t>()>;
    Texture(int width, int height, TextureFormat format, Painter paint);
    virtual ~Texture();
    // One opaque white pixel: what a draw samples where it has no texture of its own.
    static std::unique_ptr<Texture> White();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Replaces size, format and every pixel.
    void SetPixels(int width, int height, TextureFormat format, const std::uint8_t* pixels);
    // Overwrites a rectangle (top-left x, y) with rows of this texture's format; a rectangle
    // that leaves the texture is refused and logged.
    void UpdateRegion(int x, int y, int width, int height, const std::uint8_t* pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    TextureFormat format() const { return format_; }
    TextureFilter filter() const { return filter_; }
    void SetFilter(TextureFilter filter);
    const std::vector<std::uint8_t>& pixels() const;

    // The GL texture name, uploading pending changes first. Only for code that draws with
    // the current GL context; 0 when there is no context (headless runs).
    unsigned glHandle() const;
    // True when the GL image is stored bottom row first (render targets); samplers flip v.
    bool originAtBottom() const { return originAtBottom_; }

protected:
    // For render targets: GPU-only storage of the given size, drawn into by the GPU.
    Texture(int width, int height, bool originAtBottom);

private:
    static std::size_t BytesPerPixel(TextureFormat format);
    void PaintIfAsked() const;
    void Upload() const;

    int width_ = 0;
    int height_ = 0;
    TextureFormat format_ = TextureFormat::RGBA8;
    TextureFilter filter_ = TextureFilter::Linear;
    mutable std::vector<std::uint8_t> pixels_;
    mutable Painter paint_;  // until the pixels are first needed
    bool originAtBottom_ = false;
    mutable unsigned handle_ = 0;
    mutable unsigned context_ = 0;  // the GpuContext generation the handle belongs to
    mutable bool pixelsChanged_ = true;
    mutable bool filterChanged_ = true;
};

}  // namespace engine
