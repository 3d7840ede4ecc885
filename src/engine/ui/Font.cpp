/*
 * Rasterises glyphs on demand into one atlas texture per font and reports metrics in pixels.
 * GetGlyph looks in glyphs_ and, on a miss, asks Place for room and draws the bitmap there. Place
 * fills rows (shelves) from left to right and calls GrowAtlas when neither the current row nor a
 * new one has room. At the largest size it fails, overflowed_ is set, and the next StartFrame
 * empties the atlas. Growing and emptying both raise atlasGeneration_, which tells holders of old
 * texture corners to fetch them again.
 */
#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <utility>

namespace engine {
namespace {
// Blank pixels left after each glyph, so that filtered sampling at its edge does not pick up a
// neighbour.
constexpr int kPadding = 1;

unsigned long long GlyphKey(char32_t codePoint, int pixelSize) {
    // The size takes the low 16 bits: 'A' (65) at 32 pixels is 65 * 65536 + 32 = 4259872.
    return (static_cast<unsigned long long>(codePoint) << 16) | static_cast<unsigned>(pixelSize & 0xFFFF);
}

struct Faces {
    Font* regular = nullptr;
    Font* bold = nullptr;
    bool regularTried = false;
    bool boldTried = false;
};

Faces& LoadedFaces() {
    static Faces faces;
    return faces;
}
}  // namespace

// stbtt_fontinfo points into data, so the bytes must stay in place and live as long as info; Font
// keeps both in one heap-allocated Face.
struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;

    float Scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize)); }
};

Font::Font(std::unique_ptr<Face> face)
    : face_(std::move(face)), atlas_(std::make_unique<Texture>(kFirstAtlasSize, kFirstAtlasSize, TextureFormat::R8)) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open the font file " + path;
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    face->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    const int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (face->data.empty() || offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        error = "not a TrueType font: " + path;
        return nullptr;
    }
    stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
    return std::unique_ptr<Font>(new Font(std::move(face)));
}

Font* Font::Get(bool bold) {
    Faces& faces = LoadedFaces();
    Font*& font = bold ? faces.bold : faces.regular;
    bool& tried = bold ? faces.boldTried : faces.regularTried;
    if (!tried) {
        // Set before loading, so a missing font is tried and logged once, not at every call.
        tried = true;
        std::string error;
        // Kept for the whole run on purpose: the atlas must not outlive the GL context
        // at exit, and the process ends anyway.
        font = Load(std::string(kFolder) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"), error).release();
        if (!font) Log::Error("UI texts cannot be drawn: " + error + " (the package fonts-dejavu-core provides it)");
    }
    return font;
}

void Font::StartFrame() {
    for (Font* font : {LoadedFaces().regular, LoadedFaces().bold}) {
        if (!font) continue;
        // Freed before GrowAtlas below can retire another, which then lasts until the next
        // StartFrame.
        font->retiredAtlases_.clear();
        // The growth test below goes by used rows: at 512 pixels it passes once the current shelf
        // starts past 256.
        if (font->overflowed_) font->ResetAtlas();
        // Grown here, before any text is drawn, rather than by a glyph that finds no room.
        else if (font->shelfY_ * 2 > font->atlas_->height() && font->atlas_->width() < kLargestAtlasSize)
            font->GrowAtlas();
    }
}

void Font::ResetAtlas() {
    Log::Info("UI font atlas full; starting it again");
    glyphs_.clear();
    ++atlasGeneration_;
    atlas_->SetPixels(atlas_->width(), atlas_->height(), TextureFormat::R8, nullptr);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    overflowed_ = false;
}

// A new atlas twice the size, the glyphs so far in its top-left quarter. The old one stays
// until the next frame starts: texts painted before the growth in this frame still draw
// from it, with the corners they were given.
void Font::GrowAtlas() {
    const int before = atlas_->width();
    const int after = before * 2;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(after) * static_cast<std::size_t>(after), 0);
    for (int row = 0; row < before; ++row)
        std::copy_n(atlas_->pixels().begin() + static_cast<std::ptrdiff_t>(row) * before, before,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row) * after);
    retiredAtlases_.push_back(std::exchange(atlas_, std::make_unique<Texture>(after, after, TextureFormat::R8, pixels.data())));
    // The same pixel is now half as far along: pixel 256 was at 256 / 512 = 0.5 and is now at 256
    // / 1024 = 0.25.
    for (auto& [key, glyph] : glyphs_) {
        glyph.uvMin *= 0.5f;
        glyph.uvMax *= 0.5f;
    }
    ++atlasGeneration_;
}

bool Font::Place(int width, int height, glm::ivec2& corner) {
    for (;;) {
        const int size = atlas_->width();
        // The shelf may still get taller for this glyph, as nothing has been placed below it yet.
        const bool fitsShelf = shelfX_ + width + kPadding <= size && shelfY_ + height + kPadding <= size;
        const int nextShelf = shelfY_ + shelfHeight_ + kPadding;
        if (fitsShelf) {
            corner = {shelfX_, shelfY_};
            shelfX_ += width + kPadding;
            shelfHeight_ = std::max(shelfHeight_, height);
            return true;
        }
        // In a 512 atlas with shelfX_ 500, shelfY_ 0 and shelfHeight_ 20, a glyph 15 wide needs
        // 500 + 15 + 1 = 516, so it goes to (0, 21) instead.
        if (shelfX_ > 0 && width + kPadding <= size && nextShelf + height + kPadding <= size) {
            shelfX_ = 0;
            shelfY_ = nextShelf;
            shelfHeight_ = 0;
            continue;
        }
        if (size >= kLargestAtlasSize) return false;
        GrowAtlas();
    }
}

const Font::Glyph& Font::GetGlyph(char32_t codePoint, int pixelSize) {
    const unsigned long long key = GlyphKey(codePoint, pixelSize);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    const float scale = face_->Scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // y runs down here: y0 = -12 and y1 = 3 give a height of 15, and the glyph's box turns them
    // into -3 to 12.
    stbtt_GetCodepointBitmapBox(&face_->info, static_cast<int>(codePoint), scale, scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int height = y1 - y0;
    Glyph glyph;
    if (width > 0 && height > 0) {
        glm::ivec2 corner{0};
        if (!Place(width, height, corner)) {
            overflowed_ = true;  // drawn blank this frame; the atlas starts again next frame
            // The blank is cached too, so Place is not tried again for this key until ResetAtlas
            // clears the map.
            return glyphs_[key] = glyph;
        }
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height);
        stbtt_MakeCodepointBitmap(&face_->info, pixels.data(), width, height, width, scale, scale,
                                  static_cast<int>(codePoint));
        atlas_->UpdateRegion(corner.x, corner.y, width, height, pixels.data());
        // stb_truetype's boxes run y down from the baseline.
        glyph.box = {{static_cast<float>(x0), static_cast<float>(-y1)}, {static_cast<float>(x1), static_cast<float>(-y0)}};
        // Read after Place, which may have swapped in a larger atlas.
        const float size = static_cast<float>(atlas_->width());
        glyph.uvMin = glm::vec2(corner) / size;
        glyph.uvMax = glm::vec2(corner + glm::ivec2(width, height)) / size;
    }
    // Later insertions leave the reference valid, as unordered_map guarantees, but GrowAtlas
    // rewrites its corners and ResetAtlas destroys the glyph.
    return glyphs_[key] = glyph;
}

float Font::Advance(char32_t codePoint, int pixelSize) const {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(codePoint), &advance, &bearing);
    return static_cast<float>(advance) * face_->Scale(pixelSize);
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) const {
    return static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(left), static_cast<int>(right))) *
           face_->Scale(pixelSize);
}

float Font::Ascent(int pixelSize) const { return static_cast<float>(face_->ascent) * face_->Scale(pixelSize); }

float Font::LineHeight(int pixelSize) const {
    // stb_truetype's descent is normally negative, so subtracting it adds the depth below the
    // baseline.
    return static_cast<float>(face_->ascent - face_->descent + face_->lineGap) * face_->Scale(pixelSize);
}

}  // namespace engine
