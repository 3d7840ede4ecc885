/*
 * Tests what can be judged without looking at a drawn frame: the anti-aliasing setting, texture
 * bytes, the overlay's batches, image saving and the environment a window opens in. The overlay
 * tests share one path: Clear sets the window size, AddRect or AddMesh feed pieces in, then
 * batches, indices and vertices are read back. The log sink, the quality setting and the
 * environment variables belong to the whole process, so tests that change them reset them before
 * they end.
 */
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "support/HiddenWindow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

// The supported counts are 0, 2, 4 and 8: 3 falls to 2, 16 stops at 8, and 1 or a negative number
// gives none.
TEST(QualitySettings, AntiAliasingTakesTheNearestSupportedCountBelow) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {8, 8}, {16, 8}, {-3, 0}};
    for (const auto& [asked, kept] : cases) {
        QualitySettings::SetAntiAliasing(asked);
        EXPECT_EQ(QualitySettings::AntiAliasing(), kept) << asked;
    }
    QualitySettings::SetAntiAliasing(0);
}

// A picture made in code is painted once, when its pixels are first needed, and not at all
// when new pixels replace it first; a painting of the wrong size leaves it transparent.
TEST(Texture, APaintedTextureIsPaintedWhenItsPixelsAreFirstNeeded) {
    int paintings = 0;
    const auto red = [&paintings] {
        ++paintings;
        // Eight bytes, two RGBA pixels: right for the 2x1 textures below, too short for the 3x1
        // one, which needs 12.
        return std::vector<std::uint8_t>{255, 0, 0, 255, 255, 0, 0, 255};
    };
    Texture painted(2, 1, TextureFormat::RGBA8, red);
    EXPECT_EQ(paintings, 0);
    EXPECT_EQ(painted.pixels()[0], 255);
    EXPECT_EQ(painted.pixels()[4], 255);
    const std::uint8_t blue[4] = {0, 0, 255, 255};
    // Overwrites only the second pixel, bytes 4 to 7; byte 6 is its blue.
    painted.UpdateRegion(1, 0, 1, 1, blue);
    EXPECT_EQ(paintings, 1) << "painted once";
    EXPECT_EQ(painted.pixels()[0], 255) << "the painting stays where the update does not reach";
    EXPECT_EQ(painted.pixels()[6], 255);

    Texture replaced(2, 1, TextureFormat::RGBA8, red);
    const std::uint8_t white[8] = {255, 255, 255, 255, 255, 255, 255, 255};
    replaced.SetPixels(2, 1, TextureFormat::RGBA8, white);
    // Byte 1 is green, 255 in white and 0 in the red painting, so it tells which of them is there.
    EXPECT_EQ(replaced.pixels()[1], 255);
    EXPECT_EQ(paintings, 1) << "new pixels came first";

    Log::SetSink([](LogLevel, std::string_view) {});
    Texture wrong(3, 1, TextureFormat::RGBA8, red);
    EXPECT_EQ(wrong.pixels(), std::vector<std::uint8_t>(12, 0));
    Log::SetSink({});
}

// A rectangle is 4 vertices and 6 indices, so the two on `a` make one batch of 8 and 12. The clip
// splits the rectangles on `b` into two batches. The last triangle matches the second batch's
// texture and lack of clip, yet lies over the clipped rectangles added after it, so joining would
// change what is drawn on top; it opens a fourth batch.
TEST(Overlay2D, BatchesRunsThatShareTextureAndClip) {
    Texture a(1, 1, TextureFormat::RGBA8);
    Texture b(1, 1, TextureFormat::RGBA8);
    Overlay2D overlay;
    overlay.Clear({100, 50});
    overlay.AddRect({0, 0}, {1, 1}, glm::vec4(1.0f), &a);
    overlay.AddRect({0, 0}, {1, 1}, glm::vec4(1.0f), &a);
    overlay.AddRect({0, 0}, {1, 1}, glm::vec4(1.0f), &b);
    overlay.AddRect({0, 0}, {1, 1}, glm::vec4(1.0f), &b, {0, 0}, {1, 1}, ScissorRect{0, 0, 5, 5});
    overlay.AddRect({0, 0}, {1, 1}, glm::vec4(1.0f), &b, {0, 0}, {1, 1}, ScissorRect{0, 0, 5, 5});
    OverlayMesh stray;
    stray.vertices = {{{0, 0}, {0, 0}, glm::vec4(1.0f)}, {{4, 0}, {0, 0}, glm::vec4(1.0f)}, {{0, 4}, {0, 0}, glm::vec4(1.0f)}};
    stray.indices = {0, 1, 2, 0};
    overlay.AddMesh(stray, &b);  // the fourth index is dropped
    ASSERT_EQ(overlay.batches().size(), 4u);
    const std::size_t indexCounts[] = {12, 6, 12, 3};
    const std::size_t vertexCounts[] = {8, 4, 8, 3};
    std::size_t firstIndex = 0, firstVertex = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const Overlay2D::Batch& batch = overlay.batches()[i];
        EXPECT_EQ(batch.firstIndex, firstIndex) << i;
        EXPECT_EQ(batch.indexCount, indexCounts[i]) << i;
        EXPECT_EQ(batch.firstVertex, firstVertex) << i;
        EXPECT_EQ(batch.vertexCount, vertexCounts[i]) << i;
        firstIndex += indexCounts[i];
        firstVertex += vertexCounts[i];
    }
    EXPECT_EQ(overlay.indices().size(), 33u);
    EXPECT_EQ(overlay.vertices().size(), 23u);
    // Indices point into the whole overlay: the second rectangle's first corner is vertex 4.
    EXPECT_EQ(overlay.indices()[6], 4u);
    // The mesh's own index 2 is shifted by the 20 vertices before it.
    EXPECT_EQ(overlay.indices().back(), 22u);
    overlay.Clear({10, 10});
    EXPECT_TRUE(overlay.batches().empty());
    EXPECT_EQ(overlay.size(), glm::ivec2(10, 10));
}

// Triangles wholly outside the window or the clip rectangle are left out with the corners
// only they use; one that reaches into view is kept whole, for the scissor to cut.
TEST(Overlay2D, LeavesOutTrianglesOutOfSight) {
    // Three triangles in a row, 10 pixels apart, sharing no corners: x 0-8, 10-18, 20-28.
    OverlayMesh row;
    for (float x : {0.0f, 10.0f, 20.0f}) {
        const auto first = static_cast<std::uint32_t>(row.vertices.size());
        for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(8, 0), glm::vec2(0, 8)})
            row.vertices.push_back({corner + glm::vec2(x, 10.0f), {0, 0}, glm::vec4(1.0f)});
        row.indices.insert(row.indices.end(), {first, first + 1, first + 2});
    }
    const struct {
        glm::ivec2 window;
        std::optional<ScissorRect> scissor;
        std::vector<float> keptLeftEdges;  // the x of each kept triangle's first corner
    } cases[] = {
        {{100, 100}, std::nullopt, {0, 10, 20}},
        {{100, 100}, ScissorRect{0, 0, 100, 100}, {0, 10, 20}},
        {{15, 100}, std::nullopt, {0, 10}},                   // the window ends inside the second
        {{10, 100}, std::nullopt, {0}},                       // the second only touches its edge
        {{100, 100}, ScissorRect{12, 0, 30, 100}, {10, 20}},  // the clip starts inside the second
        {{100, 100}, ScissorRect{19, 0, 30, 100}, {20}},      // the clip starts between them
        {{100, 100}, ScissorRect{0, 20, 100, 30}, {}},        // the clip is below them all
        {{100, 9}, std::nullopt, {}},                         // the window ends above them
    };
    for (const auto& c : cases) {
        Overlay2D overlay;
        overlay.Clear(c.window);
        overlay.AddMesh(row, nullptr, c.scissor);
        std::string what = "window " + std::to_string(c.window.x) + "x" + std::to_string(c.window.y);
        if (c.scissor) what += " clip from " + std::to_string(c.scissor->x) + "," + std::to_string(c.scissor->y);
        // Ends the test on a mismatch, because the loop below reads 3 indices per expected
        // triangle and would run past the end of a shorter list.
        ASSERT_EQ(overlay.indices().size(), 3 * c.keptLeftEdges.size()) << what;
        EXPECT_EQ(overlay.vertices().size(), 3 * c.keptLeftEdges.size()) << what;
        EXPECT_EQ(overlay.batches().size(), c.keptLeftEdges.empty() ? 0u : 1u) << what;
        for (std::size_t t = 0; t < c.keptLeftEdges.size(); ++t) {
            // Indices must follow the dropped vertices: with the first triangle gone, the mesh's
            // 3, 4 and 5 have to point among the 6 vertices that remain. Comparing positions
            // through them catches an index left unshifted.
            const std::uint32_t* corners = &overlay.indices()[3 * t];
            EXPECT_EQ(overlay.vertices()[corners[0]].position, glm::vec2(c.keptLeftEdges[t], 10.0f)) << what;
            EXPECT_EQ(overlay.vertices()[corners[1]].position, glm::vec2(c.keptLeftEdges[t] + 8.0f, 10.0f)) << what;
            EXPECT_EQ(overlay.vertices()[corners[2]].position, glm::vec2(c.keptLeftEdges[t], 18.0f)) << what;
        }
        if (!overlay.batches().empty()) {
            EXPECT_EQ(overlay.batches()[0].vertexCount, overlay.vertices().size()) << what;
        }
    }
}

// Pieces join an earlier batch of their kind only past pieces they do not overlap, and a
// halo's batch only takes pieces clear of its own; the batches then list the pieces in the
// order they draw. Each piece is a 10x10 square at x = 20 * column, its number in its red.
TEST(Overlay2D, PiecesJoinAnEarlierBatchOnlyPastWhatTheyDoNotCover) {
    Texture a(1, 1, TextureFormat::RGBA8);
    const OverlayEffect outline{OverlayEffect::Kind::Outline, {0, 0, 0, 1}, 2.0f};
    const OverlayEffect redOutline{OverlayEffect::Kind::Outline, {1, 0, 0, 1}, 2.0f};
    struct Piece {
        const Texture* texture;
        float column;
        OverlayEffect effect;
    };
    // In the fourth case pieces 0, 1 and 2 lie on one another, so three batches open. Piece 3 at x
    // = 20 is clear of piece 2 and joins piece 1; piece 4 at x = 40 could join either batch on `a`
    // and takes the later. Column 1.25 means x from 25 to 35, over the square at 20 to 30; column
    // 0.5 means 10 to 20, which only touches its neighbours.
    const struct {
        const char* what;
        std::vector<Piece> pieces;
        std::vector<std::vector<int>> batches;  // piece numbers, batch by batch
    } cases[] = {
        {"past a piece it does not cover", {{&a, 0, {}}, {nullptr, 1, {}}, {&a, 2, {}}}, {{0, 2}, {1}}},
        {"not past a piece it covers", {{&a, 0, {}}, {nullptr, 1, {}}, {&a, 1.25f, {}}}, {{0}, {1}, {2}}},
        {"over its own batch's piece", {{&a, 0, {}}, {nullptr, 1, {}}, {&a, 0.25f, {}}}, {{0, 2}, {1}}},
        {"the latest batch of its kind", {{&a, 0, {}}, {nullptr, 0, {}}, {&a, 0, {}}, {nullptr, 1, {}}, {&a, 2, {}}},
         {{0}, {1, 3}, {2, 4}}},
        {"a halo's batch, clear of it", {{&a, 0, outline}, {nullptr, 1, {}}, {&a, 2, outline}}, {{0, 2}, {1}}},
        {"a halo's batch, over it", {{&a, 0, outline}, {nullptr, 2, {}}, {&a, 0.25f, outline}}, {{0}, {1}, {2}}},
        {"another halo", {{&a, 0, outline}, {&a, 2, redOutline}, {&a, 4, outline}}, {{0, 2}, {1}}},
        {"squares that only touch", {{&a, 0, {}}, {nullptr, 0.5f, {}}, {&a, 1, {}}}, {{0, 2}, {1}}},
    };
    for (const auto& c : cases) {
        Overlay2D overlay;
        // Wide enough for the furthest square, column 4 at x = 80 to 90, so none is left out as
        // out of sight.
        overlay.Clear({200, 100});
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            const Piece& piece = c.pieces[i];
            // Red carries the piece number through batching, so a piece can be recognised wherever
            // its vertices end up.
            const glm::vec4 colour(static_cast<float>(i), 1.0f, 1.0f, 1.0f);
            const float x = 20.0f * piece.column;
            OverlayMesh square;
            square.vertices = {{{x, 0}, {0, 0}, colour}, {{x + 10, 0}, {1, 0}, colour}, {{x + 10, 10}, {1, 1}, colour},
                               {{x, 10}, {0, 1}, colour}};
            square.indices = {0, 1, 2, 0, 2, 3};
            overlay.AddMesh(square, piece.texture, std::nullopt, piece.effect);
        }
        std::vector<std::vector<int>> batches;
        for (const Overlay2D::Batch& batch : overlay.batches()) {
            std::vector<int> numbers;
            // A square has 6 indices, so stepping by 6 lands on the first corner of each piece in
            // the batch.
            for (std::size_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 6) {
                const std::uint32_t corner = overlay.indices()[i];
                // A piece that joins an earlier batch must have its vertices inside that batch's
                // range too, not only its indices.
                EXPECT_GE(corner, batch.firstVertex) << c.what;
                EXPECT_LT(corner, batch.firstVertex + batch.vertexCount) << c.what;
                numbers.push_back(static_cast<int>(overlay.vertices()[corner].colour.r));
            }
            batches.push_back(numbers);
        }
        EXPECT_EQ(batches, c.batches) << c.what;
    }
}

TEST(Texture, RegionUpdatesStayInsideTheTexture) {
    std::vector<std::string> errors;
    // The lambda holds a reference to `errors`, so the sink has to be cleared before the test
    // returns.
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    Texture atlas(4, 4, TextureFormat::R8);
    const std::uint8_t glyph[4] = {1, 2, 3, 4};
    atlas.UpdateRegion(2, 1, 2, 2, glyph);
    EXPECT_EQ(atlas.pixels()[1 * 4 + 2], 1);
    EXPECT_EQ(atlas.pixels()[1 * 4 + 3], 2);
    EXPECT_EQ(atlas.pixels()[2 * 4 + 2], 3);
    EXPECT_EQ(atlas.pixels()[2 * 4 + 3], 4);
    EXPECT_TRUE(errors.empty());
    const std::vector<std::uint8_t> before = atlas.pixels();
    // In a 4x4 texture a 2x2 region at (3, 0) runs one column over, at (0, 3) one row over, and at
    // (-1, 0) starts outside. Each is refused whole with one error, rather than cut to fit.
    for (glm::ivec2 at : {glm::ivec2(3, 0), glm::ivec2(0, 3), glm::ivec2(-1, 0)}) atlas.UpdateRegion(at.x, at.y, 2, 2, glyph);
    EXPECT_EQ(atlas.pixels(), before);
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_EQ(atlas.glHandle(), 0u) << "no GL context in this test";
    Log::SetSink({});
}

TEST(Image, SavingToAMissingFolderSaysWhere) {
    Image image;
    image.width = image.height = 1;
    image.rgba = {1, 2, 3, 255};
    std::string error;
    EXPECT_FALSE(image.SavePng("/nonexistent-folder/shot.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
    // Here the image is the reason for the refusal: it has no pixels to save.
    EXPECT_FALSE(Image{}.SavePng("/tmp/never.png", error));
    EXPECT_EQ(image.At(0, 0), glm::u8vec4(1, 2, 3, 255));
    EXPECT_EQ(image.At(5, 0), glm::u8vec4(0)) << "outside reads as nothing";
}

// Saves and clears the variables that tell programs where the display is.
class NoDisplay {
public:
    NoDisplay() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // Copied, since the pointer from getenv may not survive the unsetenv below. A variable
            // that was not set is kept as nullopt, apart from one set to an empty string.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    // `saved_` runs parallel to `kNames`. Variables that were not set stay unset rather than
    // coming back empty.
    ~NoDisplay() {
        for (std::size_t i = 0; i < saved_.size(); ++i)
            if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
    }

private:
    // SDL_VIDEODRIVER is cleared too, as it can make SDL use a driver that needs no display.
    static constexpr const char* kNames[3] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
    std::vector<std::optional<std::string>> saved_;
};

TEST(Window, WithoutADisplaySaysWhatIsMissing) {
    // Declared before Open so the variables are gone when it looks for a display; they return when
    // the test's scope ends.
    const NoDisplay noDisplay;
    std::string error;
    EXPECT_EQ(Window::Open({}, error), nullptr);
    for (const char* word : {"DISPLAY", "WAYLAND_DISPLAY"})
        EXPECT_NE(error.find(word), std::string::npos) << word << " missing from: " << error;
}

// The window asks Mesa for its threaded GL, but a player who set the variable keeps it.
TEST(Window, AsksForThreadedGlUnlessThePlayerChose) {
    const char* before = std::getenv("mesa_glthread");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    for (const auto& [chosen, expected] : {std::pair<const char*, const char*>{nullptr, "true"}, {"false", "false"}}) {
        if (chosen) setenv("mesa_glthread", chosen, 1);
        else unsetenv("mesa_glthread");
        // Opened only after the variable is set or cleared, since opening is what may fill it in.
        const test_support::HiddenWindow hidden({64, 64});
        const char* now = std::getenv("mesa_glthread");
        const std::string after = now ? now : "(unset)";
        // Restored before the skip and the check, so the skip's early return cannot leave this
        // case's value behind; `after` already holds its own copy.
        if (saved) setenv("mesa_glthread", saved->c_str(), 1);
        else unsetenv("mesa_glthread");
        if (!hidden.open()) GTEST_SKIP() << hidden.error;
        EXPECT_EQ(after, expected) << "chosen before: " << (chosen ? chosen : "(unset)");
    }
}
