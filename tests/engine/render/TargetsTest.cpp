/*
 * Renders whole frames and reads the pixels back to check render textures, overlay painters, saved
 * screenshots and the skipping of a scene that is fully covered. Each test sets up cameras and
 * meshes through the fixture, calls Render, and samples points well inside the shapes so that
 * edges do not matter. Overlay painters are callbacks run during Render; they stay registered
 * across frames until removed by the id they were given.
 */
#include "RenderFixture.h"

#include "engine/render/Mesh.h"
#include "engine/render/Overlay2D.h"
#include "engine/render/RenderTexture.h"
#include "support/TempPath.h"

#include <cstdio>
#include <fstream>

using namespace engine;
using namespace render_test;
using Targets = render_test::RenderFixture;

namespace {
// Compares red, green and blue only; alpha is ignored and has to be checked on its own. The wide
// default tolerance is for meshes drawn by a camera, while flat overlay colours are checked with 2
// or 3.
bool Near(glm::u8vec4 c, glm::ivec3 expected, int tolerance = 40) {
    return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
           std::abs(c.b - expected.b) <= tolerance;
}
}  // namespace

// A camera drawing into a texture: red above, green below, on a clear of see-through blue.
TEST_F(Targets, RenderTextureHoldsWhatItsCameraSaw) {
    auto portrait = std::make_shared<RenderTexture>(64, 64);
    Camera& camera = AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f});
    camera.target = portrait;
    // The boxes span y 0.2 to 1.0 and -1.0 to -0.2, so a gap lies across the middle of the
    // picture. The samples at rows 20 and 44 sit on either side of the middle row 32, and row 0 is
    // the top.
    AddMesh("Top", Mesh::Box({1.0f, 0.8f, 1.0f}), Flat({1.0f, 0.0f, 0.0f}), {0.0f, 0.6f, 0.0f});
    AddMesh("Bottom", Mesh::Box({1.0f, 0.8f, 1.0f}), Flat({0.0f, 1.0f, 0.0f}), {0.0f, -0.6f, 0.0f});
    // The only camera draws into the texture, so the screen must stay black even though the scene
    // has meshes in it.
    const Image screen = Render();
    EXPECT_TRUE(Near(screen.At(kSize.x / 2, kSize.y / 2), {0, 0, 0}, 4)) << "nothing drawn on screen";

    Image picture = portrait->ReadPixels();
    ASSERT_EQ(picture.width, 64);
    EXPECT_TRUE(Near(picture.At(32, 20), {255, 0, 0}));
    EXPECT_TRUE(Near(picture.At(32, 44), {0, 255, 0}));
    EXPECT_TRUE(Near(picture.At(2, 2), {0, 0, 255}));
    // Unlike the screen's picture, a render texture keeps what its camera covered.
    EXPECT_EQ(picture.At(2, 2).a, 0);
    EXPECT_EQ(picture.At(32, 20).a, 255);

    // The picture stays after its camera is put away.
    camera.gameObject().SetActive(false);
    FindFirstComponent<MeshRenderer>()->gameObject().SetActive(false);
    // No active camera draws into the texture in this frame, so the pixels read next must be those
    // left by the first one.
    Render();
    picture = portrait->ReadPixels();
    EXPECT_TRUE(Near(picture.At(32, 20), {255, 0, 0}));

    // Shown through the overlay, it is the right way up.
    const int id = theRenderer().AddOverlayPainter([&](Overlay2D& overlay) {
        // The 64 pixel picture is stretched over 128 window pixels, so every coordinate doubles:
        // the red sample at (32, 20) is looked for at (64, 40) and the green one at (32, 44) at
        // (64, 88).
        overlay.AddRect({0.0f, 0.0f}, {128.0f, 128.0f}, glm::vec4(1.0f), portrait.get());
    });
    const Image shown = Render();
    theRenderer().RemoveOverlayPainter(id);
    EXPECT_TRUE(Near(shown.At(64, 40), {255, 0, 0}));
    EXPECT_TRUE(Near(shown.At(64, 88), {0, 255, 0}));
    EXPECT_TRUE(Near(Render().At(64, 40), {0, 0, 0}, 4)) << "painter removed";
}

TEST_F(Targets, OverlayDrawsInWindowPixelsWithTexturesAndClipping) {
    AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    // Two rows of two opaque texels: white, black, then black, white. Nearest filtering keeps the
    // texels from blending, so each covers a plain 20 by 20 pixel block of the 40 pixel rectangle
    // drawn with it.
    const std::uint8_t checker[4 * 4] = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255};
    Texture texture(2, 2, TextureFormat::RGBA8, checker, TextureFilter::Nearest);
    // One texel of coverage 128 out of 255. Drawn in white over the black background it gives a
    // grey of about 128, where a mask read as a red colour would leave green and blue at other
    // values.
    const std::uint8_t coverage[1] = {128};
    Texture mask(1, 1, TextureFormat::R8, coverage);
    const int id = theRenderer().AddOverlayPainter([&](Overlay2D& overlay) {
        EXPECT_EQ(overlay.size(), kSize);
        overlay.AddRect({10.0f, 10.0f}, {30.0f, 20.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
        overlay.AddRect({100.0f, 100.0f}, {140.0f, 140.0f}, glm::vec4(1.0f), &texture);
        // The rectangle reaches x 260, but the scissor starts at 200 and is 30 wide, so drawing
        // stops at 230. Of the two samples, 215 is inside the scissor and 245 is inside the
        // rectangle only.
        overlay.AddRect({200.0f, 10.0f}, {260.0f, 70.0f}, {0.0f, 1.0f, 0.0f, 1.0f}, nullptr, {0, 0}, {1, 1},
                        ScissorRect{200, 10, 30, 60});
        overlay.AddRect({10.0f, 200.0f}, {40.0f, 230.0f}, glm::vec4(1.0f), &mask);
    });
    const Image image = Render();
    // The painter refers to the textures and to this test's locals, so it has to be gone before
    // they are.
    theRenderer().RemoveOverlayPainter(id);
    EXPECT_TRUE(Near(image.At(20, 15), {255, 0, 0}, 2));
    EXPECT_TRUE(Near(image.At(20, 25), {0, 0, 0}, 2)) << "below the rectangle";
    EXPECT_TRUE(Near(image.At(110, 110), {255, 255, 255}, 2)) << "top-left texel is white";
    EXPECT_TRUE(Near(image.At(130, 110), {0, 0, 0}, 2)) << "top-right texel is black";
    EXPECT_TRUE(Near(image.At(215, 40), {0, 255, 0}, 2));
    EXPECT_TRUE(Near(image.At(245, 40), {0, 0, 0}, 2)) << "clipped away";
    EXPECT_TRUE(Near(image.At(25, 215), {128, 128, 128}, 3)) << "single channel is coverage of white";
}

TEST_F(Targets, ScreenshotIsWrittenAsPng) {
    AddCamera({0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, {0.2f, 0.4f, 0.6f, 1.0f});
    const Image image = Render();
    const std::string path = test_support::TempPath("render_screenshot.png").string();
    std::string error;
    ASSERT_TRUE(image.SavePng(path, error)) << error;
    std::ifstream file(path, std::ios::binary);
    char magic[8] = {};
    // A PNG file opens with an eight byte signature whose second to fourth bytes are the letters
    // PNG, which is why the comparison starts at magic + 1.
    file.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    std::remove(path.c_str());
}

// While the overlay covers the whole window, nothing of the scene is drawn, not even into a
// texture; the frame after it draws the scene again, and a cover a shade short of opaque
// lets it show through.
TEST_F(Targets, ACoveringOverlayLeavesTheSceneUndrawn) {
    AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f});
    auto portrait = std::make_shared<RenderTexture>(32, 32);
    Camera& portraitCamera = AddCamera({0.0f, 0.0f, -3.0f}, {0.0f, 0.0f, 0.0f});
    portraitCamera.target = portrait;
    AddMesh("Wall", Mesh::Box({4.0f, 4.0f, 0.2f}), Flat({1.0f, 0.0f, 0.0f}), {0.0f, 0.0f, 0.0f});
    // The painter captures alpha by reference, so changing it between frames turns the same cover
    // from opaque to see-through without registering another painter.
    float alpha = 1.0f;
    const int id = theRenderer().AddOverlayPainter([&](Overlay2D& overlay) {
        overlay.AddRect({0.0f, 0.0f}, glm::vec2(kSize), {0.0f, 0.0f, 0.3f, alpha});
        overlay.AddRect({10.0f, 10.0f}, {20.0f, 20.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    });

    Image image = Render();
    // Counts are those of the last Render. Zero surface draws shows that the wall was skipped for
    // both cameras, not drawn and then hidden under the cover.
    EXPECT_EQ(theRenderer().lastCounts().surfaces.draws, 0);
    EXPECT_EQ(theRenderer().lastCounts().overlay.vertices, 4) << "the cover of one colour is the clear: one rectangle is drawn";
    EXPECT_FALSE(portrait->HasPicture()) << "the texture's camera waits too";
    // The blue of 0.3 becomes 0.3 * 255 = 76.5, which is 77 when rounded. The cover's colour must
    // show even though no rectangle was drawn for it.
    EXPECT_TRUE(Near(image.At(kSize.x / 2, kSize.y / 2), {0, 0, 77}, 2));
    EXPECT_TRUE(Near(image.At(15, 15), {0, 255, 0}, 2)) << "what is over the cover is drawn";

    alpha = 0.9f;
    image = Render();
    EXPECT_EQ(theRenderer().lastCounts().surfaces.draws, 2) << "both cameras draw the wall";
    EXPECT_TRUE(portrait->HasPicture());
    // At alpha 0.9 a tenth of what lies below remains, about 25 of 255 for a full red wall. The
    // cover itself has no red, so a value above 15 can only come from the wall.
    EXPECT_GT(image.At(kSize.x / 2, kSize.y / 2).r, 15) << "the wall shows through";
    theRenderer().RemoveOverlayPainter(id);
}
