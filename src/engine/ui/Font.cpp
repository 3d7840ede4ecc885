#include "engine/ui/Font.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine {
namespace {
constexpr int kAtlasSize = 2048;
constexpr int kPadding = 1;

unsigned long long GlyphKey(char32_t codePoint, int pixelSize) {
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

struct Font::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    int ascent = 0;
    int descent = 0;
    int lineGap = 0;

    float Scale(int pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize)); }
};

Font::Font(std::unique_ptr<Face> face)
    : face_(std::move(face)), atlas_(std::make_unique<Texture>(kAtlasSize, kAtlasSize, TextureFormat::R8)) {}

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
    for (Font* font : {LoadedFaces().regular, LoadedFaces().bold})
        if (font && font->overflowed_) font->ResetAtlas();
}

void Font::ResetAtlas() {
    Log::Info("UI font atlas full; starting it again");
    glyphs_.clear();
    ++atlasGeneration_;
    atlas_->SetPixels(kAtlasSize, kAtlasSize, TextureFormat::R8, nullptr);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    overflowed_ = false;
}

const Font::Glyph& Font::GetGlyph(char32_t codePoint, int pixelSize) {
    const unsigned long long key = GlyphKey(codePoint, pixelSize);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    const float scale = face_->Scale(pixelSize);
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetCodepointBitmapBox(&face_->info, static_cast<int>(codePoint), scale, scale, &x0, &y0, &x1, &y1);
    const int width = x1 - x0;
    const int height = y1 - y0;
    Glyph glyph;
    if (width > 0 && height > 0) {
        if (shelfX_ + width + kPadding > kAtlasSize) {
            shelfX_ = 0;
            shelfY_ += shelfHeight_ + kPadding;
            shelfHeight_ = 0;
        }
        if (shelfY_ + height + kPadding > kAtlasSize || width + kPadding > kAtlasSize) {
            overflowed_ = true;  // drawn blank this frame; the atlas starts again next frame
            return glyphs_[key] = glyph;
        }
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height);
        stbtt_MakeCodepointBitmap(&face_->info, pixels.data(), width, height, width, scale, scale,
                                  static_cast<int>(codePoint));
        atlas_->UpdateRegion(shelfX_, shelfY_, width, height, pixels.data());
        // stb_truetype's boxes run y down from the baseline.
        glyph.box = {{static_cast<float>(x0), static_cast<float>(-y1)}, {static_cast<float>(x1), static_cast<float>(-y0)}};
        glyph.uvMin = glm::vec2(shelfX_, shelfY_) / static_cast<float>(kAtlasSize);
        glyph.uvMax = glm::vec2(shelfX_ + width, shelfY_ + height) / static_cast<float>(kAtlasSize);
        shelfX_ += width + kPadding;
        shelfHeight_ = std::max(shelfHeight_, height);
    }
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
    return static_cast<float>(face_->ascent - face_->descent + face_->lineGap) * face_->Scale(pixelSize);
}

}  // namespace engine
