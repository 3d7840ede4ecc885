/*
 * Checks the search for the last opaque rectangle that hides the whole window, which lets
 * everything under it be dropped and its colour be used as the clear. Each test sizes an overlay
 * to the window, adds shapes in drawing order and calls FindCover. The result holds a clear colour
 * and a smaller overlay with what still has to be drawn. The order of the Add calls matters:
 * shapes before the cover vanish and shapes after it stay.
 */
#include "engine/render/OverlayCover.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

using namespace engine;

namespace {

// Pixel centres run from 0.5 to 99.5 across and from 0.5 to 49.5 down, which decides the near
// misses in the cases below.
constexpr glm::ivec2 kWindow{100, 50};
constexpr glm::vec4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};

// Triangles from `count` corners, three a triangle, none shared.
void AddCorners(Overlay2D& overlay, const Vertex2D* corners, std::size_t count, const OverlayEffect& effect = {}) {
    OverlayMesh mesh;
    mesh.vertices.assign(corners, corners + count);
    // Indices simply count up, so equal corners stay separate vertices and the triangles need not
    // look like the ones AddRect makes.
    for (std::uint32_t i = 0; i < count; ++i) mesh.indices.push_back(i);
    overlay.AddMesh(mesh, nullptr, std::nullopt, effect);
}

// Two triangles on the corners of [min, max] leaving out the corners `outFirst` and
// `outSecond` (0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left).
void AddTrianglePair(Overlay2D& overlay, glm::vec2 min, glm::vec2 max, int outFirst, int outSecond) {
    // Leaving out 1 and 3 gives two halves that meet on the diagonal from corner 0 to corner 2.
    // Leaving out 0 and 1 makes both triangles share the bottom edge, with a wedge open at the
    // top.
    const glm::vec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
    std::vector<Vertex2D> vertices;
    for (int out : {outFirst, outSecond})
        for (int corner = 0; corner < 4; ++corner)
            if (corner != out) vertices.push_back({corners[corner], {0.0f, 0.0f}, kBlack});
    AddCorners(overlay, vertices.data(), vertices.size());
}

}  // namespace

// A cover has to hold each pixel centre strictly inside. A rectangle from 0.4 to 99.6 does, while
// one that ends at 99.5 has its edge right on the last column's centre and is turned down.
TEST(OverlayCover, OnlyAPlainOpaqueRectangleOverEveryPixelCovers) {
    // The textured case keeps this texture's address through its capture, so it is declared before
    // the cases and outlives them.
    Texture texture(1, 1, TextureFormat::RGBA8);
    struct Case {
        std::string name;
        std::function<void(Overlay2D&)> add;
        bool covers;
    };
    const Case cases[] = {
        {"the window exactly", [](Overlay2D& o) { o.AddRect({0, 0}, {100, 50}, kBlack); }, true},
        {"past every edge", [](Overlay2D& o) { o.AddRect({-20, -5}, {130, 60}, kBlack); }, true},
        {"every pixel centre inside", [](Overlay2D& o) { o.AddRect({0.4f, 0.4f}, {99.6f, 49.6f}, kBlack); }, true},
        {"the other diagonal", [](Overlay2D& o) { AddTrianglePair(o, {0, 0}, {100, 50}, 1, 3); }, true},
        {"a clip round the whole window",
         [](Overlay2D& o) { o.AddRect({0, 0}, {100, 50}, kBlack, nullptr, {0, 0}, {1, 1}, ScissorRect{0, 0, 100, 50}); },
         true},
        {"the last column left out", [](Overlay2D& o) { o.AddRect({0, 0}, {99.5f, 50}, kBlack); }, false},
        {"the first row left out", [](Overlay2D& o) { o.AddRect({0, 0.5f}, {100, 50}, kBlack); }, false},
        {"the first column left out", [](Overlay2D& o) { o.AddRect({0.5f, 0}, {100, 50}, kBlack); }, false},
        {"the last row left out", [](Overlay2D& o) { o.AddRect({0, 0}, {100, 49.5f}, kBlack); }, false},
        {"nearly opaque", [](Overlay2D& o) { o.AddRect({0, 0}, {100, 50}, {0.0f, 0.0f, 0.0f, 0.99f}); }, false},
        {"textured", [&](Overlay2D& o) { o.AddRect({0, 0}, {100, 50}, kBlack, &texture); }, false},
        {"clipped",
         [](Overlay2D& o) { o.AddRect({0, 0}, {100, 50}, kBlack, nullptr, {0, 0}, {1, 1}, ScissorRect{0, 0, 100, 49}); },
         false},
        {"with a halo",
         [](Overlay2D& o) {
             // The corners make a plain black rectangle over the whole window, so the shadow
             // effect alone is the reason it is no cover.
             const Vertex2D corners[6] = {{{0, 0}, {}, kBlack},   {{100, 0}, {}, kBlack}, {{100, 50}, {}, kBlack},
                                          {{0, 0}, {}, kBlack},   {{100, 50}, {}, kBlack}, {{0, 50}, {}, kBlack}};
             AddCorners(o, corners, 6, {OverlayEffect::Kind::Shadow, kBlack, 2.0f});
         },
         false},
        {"halves leaving a gap", [](Overlay2D& o) { AddTrianglePair(o, {0, 0}, {100, 50}, 0, 1); }, false},
        {"one half twice", [](Overlay2D& o) { AddTrianglePair(o, {0, 0}, {100, 50}, 0, 0); }, false},
        {"two rectangles side by side",
         [](Overlay2D& o) {
             // Together these hide every pixel, but a cover has to be a single rectangle, so
             // neither half counts.
             o.AddRect({0, 0}, {50, 50}, kBlack);
             o.AddRect({50, 0}, {100, 50}, kBlack);
         },
         false},
    };
    for (const Case& c : cases) {
        Overlay2D overlay;
        // Gives the overlay the window size that covers are measured against.
        overlay.Clear(kWindow);
        c.add(overlay);
        EXPECT_EQ(FindCover(overlay).has_value(), c.covers) << c.name;
    }
}

TEST(OverlayCover, KeepsTheLastCoverAndAllThatFollowsIt) {
    Texture glyphs(1, 1, TextureFormat::RGBA8);
    const glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    const glm::vec4 blue{0.1f, 0.2f, 0.6f, 1.0f};
    // With the red rectangle's six indices ahead of it in the batch, this triangle makes the blue
    // one start at index 9. A search stepping six indices at a time from the batch's start would
    // miss it.
    const Vertex2D lone[3] = {{{5, 5}, {}, grey}, {{9, 5}, {}, grey}, {{9, 9}, {}, grey}};
    Overlay2D overlay;
    overlay.Clear(kWindow);
    overlay.AddRect({10, 10}, {20, 20}, grey, &glyphs);  // under both covers
    overlay.AddRect({0, 0}, {100, 50}, red);               // an earlier cover
    AddCorners(overlay, lone, 3);                          // one triangle: the next cover starts mid-pair
    overlay.AddRect({0, 0}, {100, 50}, blue);              // the last cover, in the same batch
    overlay.AddRect({30, 30}, {40, 40}, grey);             // over it, same batch
    overlay.AddRect({60, 10}, {70, 20}, grey, &glyphs);    // over it, a batch of its own
    // The four untextured shapes in the middle join into one batch, between the two that use the
    // glyph texture.
    ASSERT_EQ(overlay.batches().size(), 3u);

    const std::optional<OverlayCover> cover = FindCover(overlay);
    ASSERT_TRUE(cover.has_value());
    EXPECT_EQ(cover->clearColour, blue) << "the last cover, not the red one, drawn as the clear";
    const Overlay2D& shown = cover->shown;
    EXPECT_EQ(shown.size(), kWindow);
    // The first batch lies wholly under the cover and goes. The middle one is cut down to what
    // follows the blue rectangle, and the last stays whole.
    ASSERT_EQ(shown.batches().size(), 2u);
    EXPECT_EQ(shown.batches()[0].texture, nullptr);
    EXPECT_EQ(shown.batches()[0].indexCount, 6u) << "the rectangle over the cover";
    EXPECT_EQ(shown.batches()[1].texture, &glyphs);
    EXPECT_EQ(shown.batches()[1].indexCount, 6u);
    ASSERT_EQ(shown.vertices().size(), 8u) << "the two rectangles' corners, and none of the covers'";
    EXPECT_EQ(shown.vertices()[0].position, glm::vec2(30, 30));
    // Each rectangle has four corners of its own, so the second one starts at vertex 4 once the
    // dropped vertices are gone.
    EXPECT_EQ(shown.vertices()[4].position, glm::vec2(60, 10));
}

// A cover that shades from one colour to another cannot be a clear: it is drawn, over black.
TEST(OverlayCover, ACoverOfManyColoursIsDrawn) {
    // The top corners are black and the bottom ones white, all of them opaque, so the shape still
    // hides the window but has no single colour to clear with.
    const Vertex2D corners[6] = {{{0, 0}, {}, kBlack},          {{100, 0}, {}, kBlack},
                                 {{100, 50}, {}, glm::vec4(1)}, {{0, 0}, {}, kBlack},
                                 {{100, 50}, {}, glm::vec4(1)}, {{0, 50}, {}, glm::vec4(1)}};
    Overlay2D overlay;
    overlay.Clear(kWindow);
    AddCorners(overlay, corners, 6);
    overlay.AddRect({30, 30}, {40, 40}, kBlack);
    const std::optional<OverlayCover> cover = FindCover(overlay);
    ASSERT_TRUE(cover.has_value());
    EXPECT_EQ(cover->clearColour, kBlack);
    // Six separate corners from the cover and four from the rectangle make 10.
    ASSERT_EQ(cover->shown.vertices().size(), 10u) << "the cover, which starts its batch, and the rectangle over it";
    EXPECT_EQ(cover->shown.vertices()[2].colour, glm::vec4(1));
}
