#include "UIFixture.h"

#include "engine/render/Overlay2D.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIPainter.h"

using namespace engine;

namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 0.01f) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 0.01f) << what;
}

}  // namespace

using Layout = UIFixture;

TEST_F(Layout, CanvasScalesTheReferenceResolutionToTheScreen) {
    const struct {
        int width, height;
        float match;
        float scale;
        glm::vec2 size;  // canvas units
    } cases[] = {
        {1920, 1080, 1.0f, 1.0f, {1920.0f, 1080.0f}},
        {1280, 720, 1.0f, 2.0f / 3.0f, {1920.0f, 1080.0f}},
        {2400, 1080, 1.0f, 1.0f, {2400.0f, 1080.0f}},      // a wide phone gets more room sideways
        {2400, 1080, 0.0f, 1.25f, {1920.0f, 864.0f}},      // matching width instead
        {2400, 1080, 0.5f, std::sqrt(1.25f), {2400.0f / std::sqrt(1.25f), 1080.0f / std::sqrt(1.25f)}},
    };
    for (const auto& c : cases) {
        SetScreen(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << what;
        EXPECT_NEAR(canvas->size().x, c.size.x, 0.05f) << what;
        EXPECT_NEAR(canvas->size().y, c.size.y, 0.05f) << what;
    }
}

// A corner button, a panel stretched with margins and a child of a half-scaled parent,
// at the desktop, small-window and phone sizes.
TEST_F(Layout, AnchoredRectanglesFollowTheScreen) {
    GameObject& corner = Node("Corner", nullptr, {-40.0f, -40.0f}, {200.0f, 100.0f}, {1.0f, 1.0f});
    corner.GetComponent<RectTransform>()->SetPivot({1.0f, 1.0f});
    GameObject& panel = Node("Panel", nullptr, {0.0f, 0.0f}, {-100.0f, -100.0f});
    panel.GetComponent<RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    panel.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    GameObject& inner = Node("Inner", &panel, {100.0f, 0.0f}, {200.0f, 200.0f}, {0.5f, 0.5f});

    const struct {
        int width, height;
        Rect corner, panel, inner;  // screen pixels
    } cases[] = {
        {1920, 1080, {{1680, 940}, {1880, 1040}}, {{505, 295}, {1415, 785}}, {{960, 490}, {1060, 590}}},
        {1280, 720, {{1120, 626.667f}, {1253.333f, 693.333f}}, {{336.667f, 196.667f}, {943.333f, 523.333f}},
         {{640, 326.667f}, {706.667f, 393.333f}}},
        {2400, 1080, {{2160, 940}, {2360, 1040}}, {{625, 295}, {1775, 785}}, {{1200, 490}, {1300, 590}}},
    };
    for (const auto& c : cases) {
        SetScreen(c.width, c.height);
        const std::string size = std::to_string(c.width) + "x" + std::to_string(c.height);
        ExpectRect(corner.GetComponent<RectTransform>()->screenRect(), c.corner, "corner at " + size);
        ExpectRect(panel.GetComponent<RectTransform>()->screenRect(), c.panel, "panel at " + size);
        ExpectRect(inner.GetComponent<RectTransform>()->screenRect(), c.inner, "inner at " + size);
        // The layout walk finds the same rectangles as the nodes themselves.
        const UILayout layout = UILayout::Build();
        ExpectRect(layout.Find(inner)->screenRect, c.inner, "laid-out inner at " + size);
    }
}

TEST_F(Layout, MovingToAScreenPointGoesThroughTheAnchoredPosition) {
    SetScreen(1280, 720);  // 2/3 pixel per canvas unit
    GameObject& parent = Node("Parent", nullptr, {960.0f, 540.0f}, {400.0f, 400.0f});
    parent.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& rect = *Node("Control", &parent, {0.0f, 0.0f}, {50.0f, 50.0f}, {0.5f, 0.5f}).GetComponent<RectTransform>();
    const glm::vec2 before = rect.screenPosition();
    rect.SetScreenPosition(before + glm::vec2(40.0f, -20.0f));
    EXPECT_NEAR(rect.screenPosition().x, before.x + 40.0f, 1e-3f);
    EXPECT_NEAR(rect.screenPosition().y, before.y - 20.0f, 1e-3f);
    // 40 pixels are 60 canvas units, halved again by the parent's scale.
    EXPECT_NEAR(rect.anchoredPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(rect.anchoredPosition().y, -15.0f, 1e-3f);
}

// The overlay gets canvases by sort order and each tree parent first, in window pixels
// with y down.
TEST_F(Layout, PaintingFollowsTheHierarchyAndSortOrder) {
    auto colour = [](GameObject& object, glm::vec4 c) { object.GetComponent<UIImage>()->color = c; };
    GameObject& parent = Panel("Parent", nullptr, {50.0f, 50.0f}, {100.0f, 100.0f});
    GameObject& child = Panel("Child", &parent, {0.0f, 0.0f}, {20.0f, 20.0f});
    GameObject* front = GameObject::Create("Front");
    front->AddComponent<Canvas>().sortOrder = 1;
    GameObject& top = Panel("Top", front, {960.0f, 540.0f}, {10.0f, 10.0f});
    GameObject* back = GameObject::Create("Back");  // created later, drawn first
    back->AddComponent<Canvas>().sortOrder = -1;
    GameObject& bottom = Panel("Bottom", back, {960.0f, 540.0f}, {10.0f, 10.0f});
    colour(parent, {1, 0, 0, 1});
    colour(child, {0, 1, 0, 1});
    colour(top, {0, 0, 1, 1});
    colour(bottom, {1, 1, 0, 1});

    Overlay2D overlay;
    overlay.Clear({1920, 1080});
    UIPainter(overlay).PaintLayout(UILayout::Build());
    ASSERT_EQ(overlay.vertices().size(), 4u * 6u);
    const glm::vec4 order[] = {{1, 1, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(overlay.vertices()[i * 6].colour, order[i]) << "rectangle " << i;
    // The parent covers screen y 0 to 100, which is window y 980 to 1080.
    float minY = 1e9f, maxY = -1e9f;
    for (int i = 6; i < 12; ++i) {
        minY = std::min(minY, overlay.vertices()[i].position.y);
        maxY = std::max(maxY, overlay.vertices()[i].position.y);
    }
    EXPECT_FLOAT_EQ(minY, 980.0f);
    EXPECT_FLOAT_EQ(maxY, 1080.0f);
}

TEST_F(Layout, InactiveObjectsAndObjectsWithoutRectTransformAreNotLaidOut) {
    GameObject& hidden = Panel("Hidden", nullptr, {100.0f, 100.0f}, {50.0f, 50.0f});
    Panel("UnderHidden", &hidden, {0.0f, 0.0f}, {10.0f, 10.0f});
    GameObject* plain = GameObject::Create("Plain", &canvasObject->transform());
    GameObject& underPlain = Panel("UnderPlain", nullptr, {0.0f, 0.0f}, {10.0f, 10.0f});
    underPlain.transform().SetParent(&plain->transform());
    hidden.SetActive(false);
    const UILayout layout = UILayout::Build();
    ASSERT_EQ(layout.nodes().size(), 1u);
    EXPECT_EQ(layout.nodes()[0].object, canvasObject);
    EXPECT_EQ(layout.HitTest({100.0f, 100.0f}), nullptr);
}
