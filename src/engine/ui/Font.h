#pragma once

#include "engine/ui/Rect.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture;

// A TrueType face and the atlas its glyphs are drawn into as they are first needed.
// Sizes are in pixels per em.
class Font {
public:
    static constexpr const char* kFolder = "/usr/share/fonts/truetype/dejavu/";

    // The UI's two faces (DejaVu Sans and its bold), loaded on first use. Null, after one
    // logged error that names the missing file, when the font cannot be read.
    static Font* Get(bool bold);
    // Between frames, grows an atlas that is more than half full, and lets one that filled up
    // at its largest during the last frame start again empty.
    static void StartFrame();

    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font();

    struct Glyph {
        Rect box;  // pixels from the pen on the baseline, y up; empty for blanks
        glm::vec2 uvMin{0.0f};
        glm::vec2 uvMax{0.0f};
    };
    // Rasterises into the atlas on first use.
    const Glyph& GetGlyph(char32_t codePoint, int pixelSize);

    float Advance(char32_t codePoint, int pixelSize) const;
    float Kerning(char32_t left, char32_t right, int pixelSize) const;
    float Ascent(int pixelSize) const;
    float LineHeight(int pixelSize) const;  // ascent, descent and line gap

    // The glyphs drawn so far. It starts small and doubles as it fills, up to its largest
    // size, where it starts again empty once full. Growing makes a new texture: take it
    // again for each draw, not once for good.
    const Texture& atlas() const { return *atlas_; }
    static constexpr int kFirstAtlasSize = 512;
    static constexpr int kLargestAtlasSize = 2048;
    // Changes whenever the atlas grows or starts again, so glyphs placed before must be
    // placed anew.
    unsigned atlasGeneration() const { return atlasGeneration_; }

private:
    struct Face;
    Font(std::unique_ptr<Face> face);
    void ResetAtlas();
    void GrowAtlas();
    // Where a glyph of this size goes, growing the atlas if it must; false when it is full.
    bool Place(int width, int height, glm::ivec2& corner);

    std::unique_ptr<Face> face_;
    std::unique_ptr<Texture> atlas_;
    std::vector<std::unique_ptr<Texture>> retiredAtlases_;  // outgrown this frame, drawn from until its end
    std::unordered_map<unsigned long long, Glyph> glyphs_;
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
    bool overflowed_ = false;
    unsigned atlasGeneration_ = 0;
};

}  // namespace engine
