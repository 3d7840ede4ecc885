#include "UIFixture.h"

#include "engine/render/Overlay2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <glm/common.hpp>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

Font& UIFont() {
    Font* font = Font::Get(false);
    if (!font) ADD_FAILURE() << "the UI font is missing from " << Font::kFolder << " (fonts-dejavu-core)";
    return *font;
}

std::vector<std::string> LineTexts(const TextLayout& layout, const std::string& text) {
    std::vector<std::string> lines;
    for (const auto& line : layout.lines()) lines.push_back(text.substr(line.byteBegin, line.byteEnd - line.byteBegin));
    return lines;
}

}  // namespace

TEST(TextLayout, BreaksAtSpacesToFitAndInsideWordsThatCannot) {
    Font& font = UIFont();
    const float wide = TextLayout(font, "alpha beta", 20, 0.0f).width();
    const struct {
        std::string text;
        float wrapWidth;
        std::vector<std::string> lines;
    } cases[] = {
        {"alpha beta gamma", 0.0f, {"alpha beta gamma"}},
        {"alpha beta gamma", wide + 1.0f, {"alpha beta ", "gamma"}},
        {"alpha\nbeta", 0.0f, {"alpha", "beta"}},
        {"alpha\n", 0.0f, {"alpha", ""}},
        {"abcdefghij", TextLayout(font, "abcde", 20, 0.0f).width() + 0.5f, {"abcde", "fghij"}},
    };
    for (const auto& c : cases) {
        const TextLayout layout(font, c.text, 20, c.wrapWidth);
        EXPECT_EQ(LineTexts(layout, c.text), c.lines) << c.text;
        EXPECT_LE(layout.width(), c.wrapWidth > 0.0f ? c.wrapWidth : 1e9f) << c.text;
        EXPECT_FLOAT_EQ(layout.height(), layout.lineHeight() * static_cast<float>(c.lines.size()));
    }
    // Trailing spaces do not widen a line.
    EXPECT_FLOAT_EQ(TextLayout(font, "alpha beta   ", 20, 0.0f).width(), wide);
}

TEST(TextLayout, CaretMovesByCharacters) {
    const std::string text = "a\xC3\xA9z";  // the middle letter has two bytes
    const TextLayout layout(UIFont(), text, 30, 0.0f);
    EXPECT_EQ(layout.CaretX(0), 0.0f);
    EXPECT_GT(layout.CaretX(1), layout.CaretX(0));
    EXPECT_GT(layout.CaretX(3), layout.CaretX(1));
    EXPECT_GT(layout.CaretX(text.size()), layout.CaretX(3));
    EXPECT_FLOAT_EQ(layout.CaretX(text.size()), layout.lines()[0].penEnd);
}

using TextPaint = UIFixture;

TEST_F(TextPaint, AlignmentPlacesTheGlyphsAndAnOutlineReachesPastThem) {
    ASSERT_NE(Font::Get(false), nullptr);
    GameObject& label = Node("Label", nullptr, {500.0f, 500.0f}, {400.0f, 100.0f});
    Text& text = label.AddComponent<Text>();
    text.SetText("Hi");
    text.fontSize = 40.0f;
    Overlay2D overlay;
    auto paint = [&overlay] {
        overlay.Clear({1920, 1080});
        UIPainter(overlay).PaintLayout(UILayout::Build());
        return Corners(overlay);
    };
    // "Hi" at 40 is under 100 pixels wide; the box spans x 300 to 700.
    const struct {
        HorizontalAlign align;
        glm::vec2 left, right;  // ranges for the glyphs' left and right edges
    } cases[] = {
        {HorizontalAlign::Left, {300.0f, 310.0f}, {300.0f, 400.0f}},
        {HorizontalAlign::Center, {440.0f, 500.0f}, {500.0f, 560.0f}},
        {HorizontalAlign::Right, {600.0f, 700.0f}, {690.0f, 700.0f}},
    };
    for (const auto& c : cases) {
        text.horizontalAlign = c.align;
        const auto vertices = paint();
        ASSERT_EQ(vertices.size(), 12u);  // two glyph quads
        float left = 1e9f, right = -1e9f;
        for (const Vertex2D& vertex : vertices) {
            left = std::min(left, vertex.position.x);
            right = std::max(right, vertex.position.x);
        }
        const std::string what = "alignment " + std::to_string(static_cast<int>(c.align));
        EXPECT_GE(left, c.left.x) << what;
        EXPECT_LE(left, c.left.y) << what;
        EXPECT_GE(right, c.right.x) << what;
        EXPECT_LE(right, c.right.y) << what;
    }
    const auto plain = paint();
    text.effect = TextEffect::Outline;
    text.effectColor = {0, 0, 0, 1};
    text.effectDistance = 3.0f;
    const auto outlined = paint();
    // The same two quads, grown for the halo the overlay draws from them, which knows
    // the glyphs' own parts of the atlas.
    ASSERT_EQ(outlined.size(), plain.size());
    ASSERT_EQ(overlay.batches().size(), 1u);
    const OverlayEffect& halo = overlay.batches()[0].effect;
    EXPECT_EQ(halo.kind, OverlayEffect::Kind::Outline);
    EXPECT_EQ(halo.colour, glm::vec4(0, 0, 0, 1));
    EXPECT_FLOAT_EQ(halo.distance, 3.0f);  // the canvas is the screen's size
    for (std::size_t i = 0; i < plain.size(); ++i) {
        EXPECT_EQ(outlined[i].colour, glm::vec4(1, 1, 1, 1));
        EXPECT_EQ(glm::abs(outlined[i].position - plain[i].position), glm::vec2(4.0f)) << i;  // 3 and a pixel
        const glm::vec2 uvMin(outlined[i].uvBox.x, outlined[i].uvBox.y);
        const glm::vec2 uvMax(outlined[i].uvBox.z, outlined[i].uvBox.w);
        EXPECT_TRUE(plain[i].uv == uvMin || plain[i].uv == uvMax || plain[i].uv == glm::vec2(uvMin.x, uvMax.y) ||
                    plain[i].uv == glm::vec2(uvMax.x, uvMin.y))
            << "corner " << i << " keeps the glyph's own texture corner as its box";
    }
}

// A text whose scale changes every frame (a count that pops, a banner that grows) draws its
// glyphs from a few sizes, so the atlas never fills and starts again; at rest on a canvas
// scaled to a smaller screen it is drawn at its exact size, and scaled, at its scaled size.
TEST_F(TextPaint, AnAnimatedScaleReusesAFewGlyphSizesAndKeepsTheTextsSize) {
    SetScreen(1280, 720);  // the canvas at two thirds
    Font* font = Font::Get(true);
    ASSERT_NE(font, nullptr);
    GameObject& pop = Node("Pop", nullptr, {960.0f, 540.0f}, {1200.0f, 400.0f});
    GameObject& label = Node("Count", &pop, {600.0f, 200.0f}, {1200.0f, 400.0f});
    Text& text = label.AddComponent<Text>();
    text.bold = true;
    text.fontSize = 110.0f;
    text.SetText("0123456789 HITS");
    Overlay2D overlay;
    // The height of the painted "0", the first glyph.
    const auto paintedHeight = [&overlay] {
        overlay.Clear({1280, 720});
        UIPainter(overlay).PaintLayout(UILayout::Build());
        const std::vector<Vertex2D> corners = Corners(overlay);
        float low = 1e9f, high = -1e9f;
        for (std::size_t i = 0; i < 6; ++i) {
            low = std::min(low, corners[i].position.y);
            high = std::max(high, corners[i].position.y);
        }
        return high - low;
    };
    const int restSize = 73;  // 110 at two thirds
    const float restHeight = font->GetGlyph(U'0', restSize).box.size().y;
    EXPECT_FLOAT_EQ(paintedHeight(), restHeight);

    const unsigned generation = font->atlasGeneration();
    for (int frame = 0; frame <= 300; ++frame) {
        const float scale = 0.4f + 1.6f * static_cast<float>(frame) / 300.0f;
        pop.transform().SetLocalScale({scale, scale, 1.0f});
        // Within the rounding of two glyph boxes to whole pixels.
        ASSERT_NEAR(paintedHeight(), restHeight * scale, 1.0f + 1.5f * scale) << "at scale " << scale;
    }
    // Growing from its first size to its largest changes the generation twice at most; a
    // text drawn at every size would fill it and start it again, over and over.
    EXPECT_LE(font->atlasGeneration() - generation, 2u) << "the atlas filled and started again";

    // Past 128 pixels the glyphs are drawn scaled up from that size, not into the atlas at
    // their own: the painted "0" at twice its rest size (146 pixels) takes a 128-pixel glyph.
    float uvLow = 1e9f, uvHigh = -1e9f;
    for (std::size_t i = 0; i < 6; ++i) {
        uvLow = std::min(uvLow, overlay.vertices()[i].uv.y);
        uvHigh = std::max(uvHigh, overlay.vertices()[i].uv.y);
    }
    const float atlasRows = (uvHigh - uvLow) * static_cast<float>(font->atlas().height());
    EXPECT_NEAR(atlasRows, font->GetGlyph(U'0', 128).box.size().y, 0.5f);
}

// The atlas starts small and doubles as glyphs fill it: every glyph keeps its picture where
// its box says it is, through each growth, none overlaps another, and at its largest a full
// atlas refuses new glyphs (drawn blank) rather than overwriting old ones.
TEST(FontAtlas, GrowsAndKeepsEveryGlyphWhereItsBoxSays) {
    std::string error;
    const std::unique_ptr<Font> font = Font::Load(std::string(Font::kFolder) + "DejaVuSans.ttf", error);
    ASSERT_NE(font, nullptr) << error;
    ASSERT_EQ(font->atlas().width(), Font::kFirstAtlasSize);

    struct Drawn {
        char32_t codePoint;
        int pixelSize;
        std::vector<std::uint8_t> picture;  // its rectangle of the atlas, rows top first
    };
    // The glyph's rectangle in the atlas as it stands, from its box's texture corners.
    const auto pictureOf = [&font](const Font::Glyph& glyph) {
        const Texture& atlas = font->atlas();
        const glm::ivec2 low = glm::ivec2(glm::round(glyph.uvMin * static_cast<float>(atlas.width())));
        const glm::ivec2 high = glm::ivec2(glm::round(glyph.uvMax * static_cast<float>(atlas.width())));
        std::vector<std::uint8_t> picture;
        for (int y = low.y; y < high.y; ++y)
            for (int x = low.x; x < high.x; ++x) picture.push_back(atlas.pixels()[static_cast<std::size_t>(y * atlas.width() + x)]);
        return picture;
    };
    std::vector<Drawn> drawn;
    std::vector<int> sizesSeen = {font->atlas().width()};
    const Texture& first = font->atlas();
    const Font::Glyph early = font->GetGlyph(U'A', 90);
    bool refused = false;
    for (int pixelSize = 90; pixelSize < 130 && !refused; ++pixelSize)
        for (char32_t c = U'!'; c <= U'~' && !refused; ++c) {
            const Font::Glyph& glyph = font->GetGlyph(c, pixelSize);
            if (glyph.box.size().x <= 0.0f) {
                refused = true;
                break;
            }
            drawn.push_back({c, pixelSize, pictureOf(glyph)});
            if (font->atlas().width() != sizesSeen.back()) sizesSeen.push_back(font->atlas().width());
        }
    EXPECT_EQ(sizesSeen, (std::vector<int>{512, 1024, 2048}));
    // A text painted before the growth in the same frame still draws from the first atlas,
    // with the corners it was given: that texture is kept, unchanged, until the frame ends.
    ASSERT_EQ(first.width(), Font::kFirstAtlasSize);
    const glm::ivec2 low = glm::ivec2(glm::round(early.uvMin * 512.0f));
    const glm::ivec2 high = glm::ivec2(glm::round(early.uvMax * 512.0f));
    int covered = 0;
    for (int y = low.y; y < high.y; ++y)
        for (int x = low.x; x < high.x; ++x) covered += first.pixels()[static_cast<std::size_t>(y * 512 + x)] > 128;
    EXPECT_GT(covered, (high.x - low.x) * (high.y - low.y) / 5) << "the first atlas still holds the A";
    EXPECT_TRUE(refused) << "the largest atlas filled";
    EXPECT_EQ(font->atlasGeneration(), 2u);

    std::vector<glm::ivec4> rectangles;
    for (const Drawn& glyph : drawn) {
        const Font::Glyph& now = font->GetGlyph(glyph.codePoint, glyph.pixelSize);
        ASSERT_EQ(pictureOf(now), glyph.picture) << "glyph " << static_cast<int>(glyph.codePoint) << " at " << glyph.pixelSize;
        const float size = static_cast<float>(font->atlas().width());
        rectangles.push_back(glm::ivec4(glm::round(glm::vec4(now.uvMin, now.uvMax) * size)));
    }
    for (std::size_t a = 0; a < rectangles.size(); ++a)
        for (std::size_t b = a + 1; b < rectangles.size(); ++b) {
            const glm::ivec4 p = rectangles[a], q = rectangles[b];
            ASSERT_TRUE(p.z <= q.x || q.z <= p.x || p.w <= q.y || q.w <= p.y) << "glyphs " << a << " and " << b << " overlap";
        }
}

// Glyphs that cannot show cost nothing: a wholly transparent text paints none, a faded one
// all of them; inside a list, the glyphs wholly outside it are left out and the rest keep
// the list's clip, so a glyph across its edge is still cut there.
TEST_F(TextPaint, GlyphsThatCannotShowAreLeftOut) {
    ASSERT_NE(Font::Get(false), nullptr);
    GameObject& list = Node("List", nullptr, {500.0f, 500.0f}, {100.0f, 100.0f});  // x 450 to 550
    auto& scroll = list.AddComponent<ScrollList>();
    GameObject& label = Node("Label", &list, {150.0f, 50.0f}, {300.0f, 100.0f});  // x 450 to 750
    Text& text = label.AddComponent<Text>();
    text.SetText("MMMMMM");
    text.fontSize = 40.0f;
    text.horizontalAlign = HorizontalAlign::Left;
    Overlay2D overlay;
    // The left edge of each glyph quad painted, in drawing order.
    const auto paintedGlyphs = [&overlay] {
        overlay.Clear({1920, 1080});
        UIPainter(overlay).PaintLayout(UILayout::Build());
        const std::vector<Vertex2D> corners = Corners(overlay);
        std::vector<float> lefts;
        for (std::size_t quad = 0; quad + 5 < corners.size(); quad += 6) {
            float left = 1e9f;
            for (std::size_t i = quad; i < quad + 6; ++i) left = std::min(left, corners[i].position.x);
            lefts.push_back(left);
        }
        return lefts;
    };

    scroll.SetEnabled(false);
    const struct {
        float alpha;
        std::size_t glyphs;
    } fades[] = {{1.0f, 6}, {0.01f, 6}, {0.0f, 0}};
    for (const auto& fade : fades) {
        text.color.a = fade.alpha;
        EXPECT_EQ(paintedGlyphs().size(), fade.glyphs) << "alpha " << fade.alpha;
    }
    text.color.a = 1.0f;
    const std::vector<float> whole = paintedGlyphs();
    ASSERT_EQ(whole.size(), 6u);
    ASSERT_GT(whole.back(), 560.0f) << "the text reaches well past the list";

    scroll.SetEnabled(true);
    std::vector<float> expected;
    for (const float left : whole)
        if (left < 550.0f) expected.push_back(left);
    ASSERT_GE(expected.size(), 2u);
    EXPECT_EQ(paintedGlyphs(), expected);
    ASSERT_EQ(overlay.batches().size(), 1u);
    ASSERT_TRUE(overlay.batches()[0].scissor.has_value());
    EXPECT_EQ(overlay.batches()[0].scissor->x, 450);
    EXPECT_EQ(overlay.batches()[0].scissor->width, 100);
}
