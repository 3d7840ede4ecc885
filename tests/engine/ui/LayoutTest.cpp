/*
 * Checks how canvases scale to the screen, how anchored rectangles turn into screen pixels, and in
 * what order the laid-out nodes are painted. The later tests cover reuse: the current layout is
 * kept until something it depends on changes, and a widget's painted shape until the widget does.
 * These compare the kept result with a freshly built one, so a change that goes unnoticed shows up
 * as a difference. Screen rectangles have y up and overlay vertices y down.
 */
#include "UIFixture.h"

#include "engine/render/Overlay2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UIPainter.h"

#include <cmath>
#include <functional>
#include <memory>

using namespace engine;

namespace {

// Compares edge by edge, so a failure tells which side is off; the text names the object and the
// screen size. The tolerance of 0.01 pixel leaves room for expected values written to three
// decimals.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 0.01f) << what;
    EXPECT_NEAR(actual.min.y, expected.min.y, 0.01f) << what;
    EXPECT_NEAR(actual.max.x, expected.max.x, 0.01f) << what;
    EXPECT_NEAR(actual.max.y, expected.max.y, 0.01f) << what;
}

}  // namespace

using Layout = UIFixture;

TEST_F(Layout, CanvasScalesTheReferenceResolutionToTheScreen) {
    // Match 1 scales by height and 0 by width: 720 / 1080 is 2/3, and 2400 / 1920 is 1.25.
    // Halfway, the result is the geometric mean of the two, sqrt(1.25 * 1), about 1.118, not their
    // average of 1.125. The canvas size is the screen size divided by the scale.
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
        // The scale is read straight after the screen and the match are set, with no frame
        // between, so it must already reflect both.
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
    // Anchor and pivot both at the top right make the position an inset of that corner: 1920 - 40
    // = 1880 and 1080 - 40 = 1040. At 1280 by 720 the inset shrinks with the scale to 26.667
    // pixels.
    corner.GetComponent<RectTransform>()->SetPivot({1.0f, 1.0f});
    // With stretched anchors the size is added to the parent's, so -100 leaves a margin of 50 on
    // each side: 1820 by 980. The half scale then shrinks it about its centre to 910 by 490,
    // giving x 505 to 1415.
    GameObject& panel = Node("Panel", nullptr, {0.0f, 0.0f}, {-100.0f, -100.0f});
    panel.GetComponent<RectTransform>()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    panel.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // Hangs from the panel's centre and takes on its half scale: the offset of 100 becomes 50 and
    // the size of 200 becomes 100, so x runs from 960 to 1060.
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
    // Only the difference matters: the test moves the control from wherever it starts, which keeps
    // the parent's own position out of the expected numbers.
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
    // Every rectangle gets its own colour, which is how the painted corners are told apart below.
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
    const std::vector<Vertex2D> corners = Corners(overlay);
    // Four rectangles, each of two triangles, make six corners apiece. Fixed blocks of six let the
    // loops below find a rectangle by its place in the drawing order.
    ASSERT_EQ(corners.size(), 4u * 6u);
    // Yellow is on the canvas with sort order -1 and blue on the one with 1. The red parent and
    // its green child are on the fixture's canvas, which falls between them.
    const glm::vec4 order[] = {{1, 1, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(corners[i * 6].colour, order[i]) << "rectangle " << i;
    // The parent covers screen y 0 to 100, which is window y 980 to 1080.
    float minY = 1e9f, maxY = -1e9f;
    // Corners 6 to 11 are the second rectangle drawn, the red parent.
    for (int i = 6; i < 12; ++i) {
        minY = std::min(minY, corners[i].position.y);
        maxY = std::max(maxY, corners[i].position.y);
    }
    EXPECT_FLOAT_EQ(minY, 980.0f);
    EXPECT_FLOAT_EQ(maxY, 1080.0f);
}

TEST_F(Layout, InactiveObjectsAndObjectsWithoutRectTransformAreNotLaidOut) {
    GameObject& hidden = Panel("Hidden", nullptr, {100.0f, 100.0f}, {50.0f, 50.0f});
    Panel("UnderHidden", &hidden, {0.0f, 0.0f}, {10.0f, 10.0f});
    GameObject* plain = GameObject::Create("Plain", &canvasObject->transform());
    GameObject& underPlain = Panel("UnderPlain", nullptr, {0.0f, 0.0f}, {10.0f, 10.0f});
    // The object has a rectangle of its own but now hangs below one that has none. The layout must
    // not step over the plain object to reach it.
    underPlain.transform().SetParent(&plain->transform());
    hidden.SetActive(false);
    const UILayout layout = UILayout::Build();
    // Just the canvas is left. Both the hidden panel and its child are gone, though the child
    // itself was never turned off.
    ASSERT_EQ(layout.nodes().size(), 1u);
    EXPECT_EQ(layout.nodes()[0].object, canvasObject);
    // The point is the hidden panel's centre. The canvas is still laid out there but does not
    // count as a hit.
    EXPECT_EQ(layout.HitTest({100.0f, 100.0f}), nullptr);
}

namespace {

// The nodes of a layout as text: object names and screen rectangles, rounded.
std::string Describe(const UILayout& layout) {
    std::string text;
    for (const UINode& node : layout.nodes()) {
        const Rect& r = node.screenRect;
        text += node.object->name() + " " + std::to_string(static_cast<int>(std::lround(r.min.x))) + "," +
                std::to_string(static_cast<int>(std::lround(r.min.y))) + "," +
                std::to_string(static_cast<int>(std::lround(r.max.x))) + "," +
                std::to_string(static_cast<int>(std::lround(r.max.y))) + (node.clip ? " clipped" : "") + "\n";
    }
    return text;
}

}  // namespace

// The kept layout is the one a fresh walk would make, after every kind of change it
// depends on, and it is not made again while nothing changes.
TEST_F(Layout, TheKeptLayoutIsMadeAgainByEveryChangeItDependsOn) {
    GameObject& panel = Panel("Panel", nullptr, {200.0f, 200.0f}, {100.0f, 100.0f});
    GameObject& child = Panel("Child", &panel, {10.0f, 10.0f}, {20.0f, 20.0f});
    GameObject& other = Panel("Other", nullptr, {600.0f, 200.0f}, {50.0f, 50.0f});
    // A second canvas is needed for the changes to sort order and for turning a canvas off while
    // the first one still has nodes to lay out.
    GameObject* second = GameObject::Create("Second");
    Canvas& secondCanvas = second->AddComponent<Canvas>();
    Panel("OnSecond", second, {900.0f, 500.0f}, {10.0f, 10.0f});

    const std::shared_ptr<const UILayout> first = UILayout::Current();
    EXPECT_EQ(Describe(*first), Describe(UILayout::Build()));
    EXPECT_EQ(UILayout::Current(), first) << "nothing changed, so nothing is made again";

    auto* rect = panel.GetComponent<RectTransform>();
    // The changes build on each other and run in this order: turning an object on again needs the
    // step that turned it off, and the added node hangs below a child that was already resized.
    // Each one must alter something, because the loop expects a new layout every time.
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"an anchored position", [&] { rect->SetAnchoredPosition({250.0f, 200.0f}); }},
        {"a size", [&] { child.GetComponent<RectTransform>()->SetSizeDelta({40.0f, 20.0f}); }},
        {"a pivot", [&] { rect->SetPivot({0.0f, 0.0f}); }},
        {"anchors", [&] { rect->SetAnchors({0.1f, 0.1f}, {0.1f, 0.1f}); }},
        {"a local scale", [&] { panel.transform().SetLocalScale({2.0f, 2.0f, 1.0f}); }},
        {"an object turned off", [&] { other.SetActive(false); }},
        {"and on again", [&] { other.SetActive(true); }},
        {"a node moved under another", [&] { other.transform().SetParent(&panel.transform(), false); }},
        {"a node added", [&] { Panel("Added", &child, {0.0f, 0.0f}, {5.0f, 5.0f}); }},
        {"a clipping list", [&] { panel.AddComponent<ScrollList>(); }},
        {"the sort order", [&] { secondCanvas.sortOrder = -1; }},
        {"the canvas's match", [&] { canvas->matchWidthOrHeight = 0.0f; }},
        {"the screen's size", [&] { SetScreen(1280, 720); }},
        {"a canvas turned off", [&] { secondCanvas.SetEnabled(false); }},
    };
    for (const auto& c : changes) {
        // Holding the old layout keeps its memory in use, so a new one cannot appear at the same
        // address and be taken for the old.
        const std::shared_ptr<const UILayout> before = UILayout::Current();
        c.apply();
        const std::shared_ptr<const UILayout> after = UILayout::Current();
        EXPECT_NE(after, before) << c.change;
        // A new object alone is not enough: it must also match a full walk, which catches a layout
        // remade from stale values.
        EXPECT_EQ(Describe(*after), Describe(UILayout::Build())) << c.change;
    }
    // A layout in hand stays whole while a newer one is made.
    EXPECT_EQ(Describe(*first), Describe(*first));
}

// A widget paints from what it painted before while nothing it is made from changes, is
// painted again when its colour, rectangle or fill changes, and paints nothing when it is
// wholly transparent.
TEST_F(Layout, WidgetsArePaintedAgainOnlyWhenTheyChange) {
    GameObject& node = Panel("Bar", nullptr, {500.0f, 500.0f}, {200.0f, 40.0f});
    auto& image = *node.GetComponent<UIImage>();
    image.fillMethod = FillMethod::Horizontal;
    Overlay2D overlay;
    // Clears the overlay first, so each result holds one painting only. It uses the kept layout,
    // unlike tests that build one, because reuse is what is tested here.
    const auto paint = [&overlay] {
        overlay.Clear({1920, 1080});
        UIPainter(overlay).PaintLayout(*UILayout::Current());
        return Corners(overlay);
    };
    // Gives the right edge of what was painted, which shows how far the fill reaches. With no
    // vertices it returns -1e9, which no expected value matches.
    const auto rightmost = [](const std::vector<Vertex2D>& vertices) {
        float right = -1e9f;
        for (const Vertex2D& vertex : vertices) right = std::max(right, vertex.position.x);
        return right;
    };
    const std::vector<Vertex2D> full = paint();
    ASSERT_EQ(full.size(), 6u);
    EXPECT_FLOAT_EQ(rightmost(full), 600.0f);
    EXPECT_EQ(paint().size(), full.size()) << "painted again from what it kept";

    // The bar spans x 400 to 600, and a quarter of its 200 pixels ends at 450.
    image.SetFillAmount(0.25f);
    EXPECT_FLOAT_EQ(rightmost(paint()), 450.0f) << "the fill changed";
    // The colour is assigned directly, with no refresh call after it, so the next painting has to
    // notice the change by itself.
    image.color = {1.0f, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(paint().front().colour, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f)) << "the colour changed";
    // At 400 wide the bar spans x 300 to 700, and the fill is still a quarter, so it ends at 300 +
    // 100 = 400.
    node.GetComponent<RectTransform>()->SetSizeDelta({400.0f, 40.0f});
    const std::vector<Vertex2D> wider = paint();
    EXPECT_FLOAT_EQ(rightmost(wider), 400.0f) << "the rectangle changed";
    image.color.a = 0.0f;
    EXPECT_TRUE(paint().empty()) << "nothing to see, nothing drawn";
    // Having painted nothing must not stick: once the colour is opaque again, the same number of
    // corners comes back.
    image.color.a = 1.0f;
    EXPECT_EQ(paint().size(), wider.size());
}
