#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

#include "support/HiddenWindow.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A node from its bottom-left corner and size, in canvas units.
GameObject& Node(const std::string& name, Transform& parent, glm::vec2 min, glm::vec2 size) {
    GameObject* object = GameObject::Create(name, &parent);
    auto& rect = object->AddComponent<RectTransform>();
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect.SetPivot(glm::vec2(0.0f));
    rect.SetAnchoredPosition(min);
    rect.SetSizeDelta(size);
    return *object;
}

bool Near(glm::u8vec4 pixel, glm::ivec3 rgb) {
    return std::abs(pixel.r - rgb.r) < 40 && std::abs(pixel.g - rgb.g) < 40 && std::abs(pixel.b - rgb.b) < 40;
}

// A hidden 320x240 window drawing an empty scene with a canvas of the window's size.
class UIWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!hidden.open()) GTEST_SKIP() << "no display for a window: " << hidden.error;
        engine.AddSystem(ui);
        engine.AddSystem(*hidden.renderer);
        engine.scenes().Register("Test", [](Scene&) {});
        engine.LoadSceneNow("Test");
        root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>().referenceResolution = {320.0f, 240.0f};
    }
    void TearDown() override { engine.Shutdown(); }

    Image Draw() {
        engine.RunFrame(1.0 / 60.0);
        return hidden.renderer->CaptureFrame();
    }

    test_support::HiddenWindow hidden{{320, 240}};
    Engine engine;
    UISystem ui;
    GameObject* root = nullptr;
};

}  // namespace

// The canvas as the renderer draws it into a real window: y up on the canvas is y down
// in the picture, a list clips what lies outside it, and a text leaves glyphs.
TEST_F(UIWindow, CanvasesAreDrawnOverTheFrame) {
    Node("Red", root->transform(), {0, 0}, {160, 120}).AddComponent<UIImage>().color = {1, 0, 0, 1};
    GameObject& list = Node("List", root->transform(), {160, 0}, {160, 240});
    list.AddComponent<ScrollList>();
    // Reaches out to the left of the list, where it is cut off.
    Node("Wide", list.transform(), {-100, 0}, {300, 100}).AddComponent<UIImage>().color = {0, 1, 0, 1};
    Text& text = Node("Label", root->transform(), {0, 140}, {160, 100}).AddComponent<Text>();
    text.SetText("WW");
    text.fontSize = 60.0f;

    const Image frame = Draw();
    ASSERT_EQ(frame.width, 320);
    ASSERT_EQ(frame.height, 240);
    EXPECT_TRUE(Near(frame.At(40, 200), {255, 0, 0})) << "the red box sits at the bottom left";
    EXPECT_FALSE(Near(frame.At(40, 110), {255, 0, 0})) << "just above it";
    EXPECT_TRUE(Near(frame.At(200, 200), {0, 255, 0})) << "inside the list";
    EXPECT_FALSE(Near(frame.At(140, 200), {0, 255, 0})) << "left of the list: clipped";
    int lit = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 160; ++x) lit += Near(frame.At(x, y), {255, 255, 255}) ? 1 : 0;
    EXPECT_GT(lit, 200) << "white glyph pixels in the label's box";
}

// Halos are drawn by the overlay shader from the glyphs' coverage: an outline rings every
// glyph within its distance and no further, a shadow falls only to the lower right, and no
// glyph's halo covers another glyph.
TEST_F(UIWindow, TextHalosRingTheGlyphsAndLeaveThemWhole) {
    Text& text = Node("Label", root->transform(), {20, 60}, {280, 120}).AddComponent<Text>();
    text.SetText("AVA");  // letters that lean into each other
    text.fontSize = 80.0f;
    text.color = {1, 1, 1, 1};
    text.effectColor = {0, 0, 1, 1};
    text.effectDistance = 4.0f;

    const auto draw = [&](TextEffect effect) {
        text.effect = effect;
        return Draw();
    };
    const Image plain = draw(TextEffect::None);
    const auto isGlyph = [](glm::u8vec4 p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    const auto isHalo = [](glm::u8vec4 p) { return p.b > 150 && p.r < 60 && p.g < 60; };
    // Whether the plain text has a glyph pixel within `reach` pixels (along x and y).
    const auto glyphWithin = [&](int x, int y, int reach) {
        for (int gy = std::max(y - reach, 0); gy <= std::min(y + reach, plain.height - 1); ++gy)
            for (int gx = std::max(x - reach, 0); gx <= std::min(x + reach, plain.width - 1); ++gx)
                if (isGlyph(plain.At(gx, gy))) return true;
        return false;
    };

    const Image outlined = draw(TextEffect::Outline);
    int halo = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            if (isGlyph(plain.At(x, y))) {
                EXPECT_TRUE(isGlyph(outlined.At(x, y))) << "glyph pixel " << x << "," << y << " covered";
            }
            if (isGlyph(outlined.At(x, y))) {
                EXPECT_TRUE(glyphWithin(x, y, 1)) << "glyph pixel " << x << "," << y << " that the text has not";
            }
            if (!isHalo(outlined.At(x, y))) continue;
            ++halo;
            EXPECT_TRUE(glyphWithin(x, y, 5)) << "halo pixel " << x << "," << y << " far from any glyph";
        }
    EXPECT_GT(halo, 300) << "the outline rings the glyphs";

    const Image shadowed = draw(TextEffect::Shadow);
    int shade = 0;
    for (int y = 0; y < plain.height; ++y)
        for (int x = 0; x < plain.width; ++x) {
            if (!isHalo(shadowed.At(x, y))) continue;
            ++shade;
            // The glyph that casts it lies 4 pixels up and to the left (y grows downwards here).
            EXPECT_TRUE(glyphWithin(x - 4, y - 4, 1)) << "shadow pixel " << x << "," << y;
        }
    EXPECT_GT(shade, 100) << "the shadow shows";
}
