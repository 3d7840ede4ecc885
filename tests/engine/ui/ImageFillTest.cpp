/*
 * Paints single images through the layout and the UI painter, then measures the triangles that
 * come out instead of looking at pixels. Summed area, bounds and texture coordinates show whether
 * a fill cuts the right part of a shape, and corner positions show how finely circles are divided.
 * Layout positions have y up from the bottom of a 1920 by 1080 screen, while painted vertices have
 * y down from the top, so the expected values are flipped.
 */
#include "UIFixture.h"

#include "engine/render/Overlay2D.h"
#include "engine/render/Texture.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

// Sums up everything painted. The bounds start inside out, so the first vertex replaces them; if
// nothing is painted they keep these values and only the area, 0, means anything.
struct Painted {
    float area = 0.0f;
    glm::vec2 min{1e9f};  // window pixels
    glm::vec2 max{-1e9f};
    float maxU = 0.0f;
};

// Builds a new layout and paints into an empty overlay on every call, so a change to an image
// shows in the next result without running a frame.
Painted Paint() {
    Overlay2D overlay;
    overlay.Clear({1920, 1080});
    UIPainter(overlay).PaintLayout(UILayout::Build());
    Painted painted;
    const auto v = Corners(overlay);
    // Corners come as a plain list of triangles, three at a time. Writing the test as i + 2 < size
    // keeps it right for an empty list, where size - 2 would wrap around.
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const glm::vec2 a = v[i + 1].position - v[i].position;
        const glm::vec2 b = v[i + 2].position - v[i].position;
        // Half the cross product of two edges is the triangle's area. The absolute value makes the
        // winding irrelevant, and overlapping triangles would be counted twice.
        painted.area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
    }
    for (const Vertex2D& vertex : v) {
        painted.min = glm::min(painted.min, vertex.position);
        painted.max = glm::max(painted.max, vertex.position);
        painted.maxU = std::max(painted.maxU, vertex.uv.x);
    }
    return painted;
}

}  // namespace

using ImageFill = UIFixture;

// A 100x100 square centred at screen (500, 500), which is window (500, 580).
TEST_F(ImageFill, FillsCutTheShapeByAmountAndDirection) {
    UIImage& image = *Panel("Square", nullptr, {500.0f, 500.0f}, {100.0f, 100.0f}).GetComponent<UIImage>();
    // A horizontal fill of 0.25 keeps 25 of 100 pixels: x 450 to 475, or 525 to 550 when reversed.
    // A radial fill turns clockwise from the top, so 0.125 is the triangle from the centre (500,
    // 580) to (500, 530) and (550, 530), with area 50 * 50 / 2 = 1250. With no fill method the
    // amount of 0.3 has no effect.
    const struct {
        FillMethod method;
        bool reversed;
        float amount;
        float area;
        glm::vec2 min, max;  // window pixels
    } cases[] = {
        {FillMethod::None, false, 0.3f, 10000.0f, {450, 530}, {550, 630}},
        {FillMethod::Horizontal, false, 0.25f, 2500.0f, {450, 530}, {475, 630}},
        {FillMethod::Horizontal, true, 0.25f, 2500.0f, {525, 530}, {550, 630}},
        {FillMethod::Radial, false, 0.125f, 1250.0f, {500, 530}, {550, 580}},  // top to the top-right corner
        {FillMethod::Radial, false, 0.25f, 2500.0f, {500, 530}, {550, 580}},   // the top-right quarter
        {FillMethod::Radial, false, 0.5f, 5000.0f, {500, 530}, {550, 630}},    // the right half
        {FillMethod::Radial, false, 0.75f, 7500.0f, {450, 530}, {550, 630}},
        {FillMethod::Radial, true, 0.25f, 2500.0f, {450, 530}, {500, 580}},    // anticlockwise: top-left
        {FillMethod::Radial, false, 1.7f, 10000.0f, {450, 530}, {550, 630}},   // kept at a full turn
    };
    for (const auto& c : cases) {
        image.fillMethod = c.method;
        image.fillReversed = c.reversed;
        image.SetFillAmount(c.amount);
        const Painted painted = Paint();
        const std::string what = "method " + std::to_string(static_cast<int>(c.method)) + " reversed " +
                                 std::to_string(c.reversed) + " amount " + std::to_string(c.amount);
        EXPECT_NEAR(painted.area, c.area, 0.5f) << what;
        EXPECT_NEAR(painted.min.x, c.min.x, 0.01f) << what;
        EXPECT_NEAR(painted.min.y, c.min.y, 0.01f) << what;
        EXPECT_NEAR(painted.max.x, c.max.x, 0.01f) << what;
        EXPECT_NEAR(painted.max.y, c.max.y, 0.01f) << what;
    }
    // The image is still radial from the last case. An empty fill must paint no area at all, hence
    // the exact comparison.
    image.SetFillAmount(0.0f);
    EXPECT_EQ(Paint().area, 0.0f);
}

TEST_F(ImageFill, AFillCropsTheTextureInsteadOfSquashingIt) {
    Texture texture(4, 4, TextureFormat::RGBA8);
    UIImage& image = *Panel("Portrait", nullptr, {500.0f, 500.0f}, {200.0f, 100.0f}).GetComponent<UIImage>();
    image.sprite.texture = &texture;
    image.fillMethod = FillMethod::Horizontal;
    image.SetFillAmount(0.25f);
    // A quarter fill shows the left quarter of the texture, so u stops at 0.25. A picture squeezed
    // into the narrower shape would still reach u 1.
    EXPECT_NEAR(Paint().maxU, 0.25f, 1e-5f);
}

TEST_F(ImageFill, ShapesShadeAndCurve) {
    UIImage& image = *Panel("Badge", nullptr, {500.0f, 500.0f}, {100.0f, 100.0f}).GetComponent<UIImage>();
    image.sprite.gradient = ShapeGradient{{1, 0, 0, 1}, {0, 0, 1, 1}, true};
    Overlay2D overlay;
    overlay.Clear({1920, 1080});
    UIPainter(overlay).PaintLayout(UILayout::Build());
    int edges = 0;
    for (const Vertex2D& vertex : Corners(overlay)) {
        // Exact comparison works here because the edges fall on whole pixels: the square is
        // centred at window y 580 and reaches 50 either way.
        if (vertex.position.y == 530.0f) {  // top edge
            EXPECT_EQ(vertex.colour, glm::vec4(1, 0, 0, 1));
            ++edges;
        }
        if (vertex.position.y == 630.0f) {  // bottom edge
            EXPECT_EQ(vertex.colour, glm::vec4(0, 0, 1, 1));
            ++edges;
        }
    }
    // Two triangles have six corners and each lies on the top or the bottom edge, so 6 proves that
    // no corner escaped the colour checks.
    EXPECT_EQ(edges, 6);

    // A circle stays inside its square but for the one-pixel soft rim, and its area is
    // close to pi r^2.
    image.sprite = Sprite{};
    image.sprite.shape = SpriteShape::Circle;
    Painted circle = Paint();
    EXPECT_GE(circle.min.x, 449.0f - 1e-3f);
    EXPECT_LE(circle.max.x, 551.0f + 1e-3f);
    // The allowance is 2 percent of the disc's area, for straight edges cutting inside the curve,
    // plus the circumference times one pixel for the soft rim: about 157 + 314 around 7854.
    EXPECT_NEAR(circle.area, 3.14159f * 50.0f * 50.0f, 0.02f * 3.14159f * 2500.0f + 2.0f * 3.14159f * 50.0f);

    // A ring of thickness 10 leaves its middle empty.
    image.sprite.shape = SpriteShape::Ring;
    image.sprite.thickness = 10.0f;
    const Painted ring = Paint();
    // The band between radii 50 and 40 is 900 pi, about 2827. The upper bound adds a one pixel rim
    // along both circles, 2 pi * (50 + 40), or about 565; a filled disc of 7854 would be far over
    // it.
    const float band = 3.14159f * (50.0f * 50.0f - 40.0f * 40.0f);
    EXPECT_LT(ring.area, band + 2.0f * 3.14159f * 90.0f);
    EXPECT_GT(ring.area, 0.95f * band);
}

// A circle's straight edges keep within a fifth of a pixel of the true curve at any size,
// and are not cut finer than needed: a large circle costs few more corners than a small one.
TEST_F(ImageFill, CirclesAreCutIntoEdgesAsFineAsTheirSizeNeeds) {
    GameObject& disc = Panel("Disc", nullptr, {500.0f, 500.0f}, {100.0f, 100.0f});
    disc.GetComponent<UIImage>()->sprite.shape = SpriteShape::Circle;
    const glm::vec2 centre(500.0f, 580.0f);  // window pixels
    for (const float diameter : {16.0f, 100.0f, 600.0f}) {
        disc.GetComponent<RectTransform>()->SetSizeDelta(glm::vec2(diameter));
        Overlay2D overlay;
        overlay.Clear({1920, 1080});
        UIPainter(overlay).PaintLayout(UILayout::Build());
        // The outline's corners: opaque and away from the centre (the rim's are transparent).
        std::vector<float> angles;
        for (const Vertex2D& vertex : overlay.vertices()) {
            const glm::vec2 offset = vertex.position - centre;
            // Leaves out the centre of the disc, whose angle means nothing, and the outer edge of
            // the soft rim, which lies beyond the true radius.
            if (vertex.colour.a < 1.0f || glm::length(offset) < 1.0f) continue;
            EXPECT_NEAR(glm::length(offset), diameter * 0.5f, 1e-3f * diameter) << diameter;
            angles.push_back(std::atan2(offset.y, offset.x));
        }
        ASSERT_GE(angles.size(), 8u) << diameter;
        std::sort(angles.begin(), angles.end());
        // Repeats the first angle one turn later, so the gap across the join at plus and minus pi
        // is measured like the others. The size check above ensures that there is a first angle.
        angles.push_back(angles.front() + 2.0f * 3.14159265f);
        float widest = 0.0f;
        // Takes the widest gap, as that edge strays furthest. A corner listed twice only adds a
        // gap of zero and changes nothing.
        for (std::size_t i = 1; i < angles.size(); ++i) widest = std::max(widest, angles[i] - angles[i - 1]);
        // The middle of an edge spanning angle a lies r * (1 - cos(a / 2)) inside the circle. For
        // diameter 100 and even spacing, the limits of 0.2 and 0.1 pixels allow 36 to 49 corners.
        const float stray = diameter * 0.5f * (1.0f - std::cos(widest * 0.5f));  // pixels
        EXPECT_LE(stray, 0.2f + 1e-4f) << diameter;
        EXPECT_GE(stray, 0.1f) << diameter << ": cut finer than needed, " << angles.size() - 1 << " corners";
    }
}
