#include "UIFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <optional>

using namespace engine;

namespace {

class PointerEvents : public UIFixture {
protected:
    Button& ClickCounter(const std::string& name, GameObject* parent, glm::vec2 position, glm::vec2 size, int& clicks) {
        Button& button = Panel(name, parent, position, size).AddComponent<Button>();
        button.onClick.AddListener([&clicks] { ++clicks; });
        return button;
    }
};

// Two overlapping buttons: A spans x 400..600, B (drawn later, on top) 500..700.
class Overlap : public PointerEvents {
protected:
    Overlap() {
        a = &ClickCounter("A", nullptr, {500.0f, 500.0f}, {200.0f, 200.0f}, clicksA);
        b = &ClickCounter("B", nullptr, {600.0f, 500.0f}, {200.0f, 200.0f}, clicksB);
        Panel("Icon", &a->gameObject(), {-50.0f, 0.0f}, {40.0f, 40.0f});  // centred at (450, 500)
        Node("Label", nullptr, {550.0f, 450.0f}, {100.0f, 50.0f}).AddComponent<Text>();
        Panel("Blocker", nullptr, {550.0f, 620.0f}, {100.0f, 40.0f});  // covers y 600..640
    }
    int clicksA = 0;
    int clicksB = 0;
    Button* a = nullptr;
    Button* b = nullptr;
};

}  // namespace

TEST_F(Overlap, EachTapGoesToTheTopmostTargetUnderIt) {
    const struct {
        const char* where;
        glm::vec2 point;
        int a, b;
    } cases[] = {
        {"A alone", {410.0f, 500.0f}, 1, 0},
        {"both, B on top", {550.0f, 500.0f}, 0, 1},
        {"B alone", {690.0f, 500.0f}, 0, 1},
        {"A's icon counts as A", {450.0f, 500.0f}, 1, 0},
        {"a text lets pointers through", {550.0f, 450.0f}, 0, 1},
        {"an image above blocks both", {550.0f, 590.0f + 15.0f}, 0, 0},
        {"nothing", {100.0f, 100.0f}, 0, 0},
    };
    for (const auto& c : cases) {
        clicksA = clicksB = 0;
        Tap(1, c.point);
        EXPECT_EQ(clicksA, c.a) << c.where;
        EXPECT_EQ(clicksB, c.b) << c.where;
    }
}

TEST_F(Overlap, AClickFiresOnReleaseOverTheControlItWentDownOn) {
    const struct {
        const char* path;
        glm::vec2 down;
        std::optional<glm::vec2> via;
        glm::vec2 up;
        int a, b;
    } cases[] = {
        {"down and up on A", {410, 500}, std::nullopt, {420, 480}, 1, 0},
        {"down on A, up on B", {410, 500}, glm::vec2{690, 500}, {690, 500}, 0, 0},
        {"down on A, out and back", {410, 500}, glm::vec2{100, 100}, {410, 500}, 1, 0},
        {"down on nothing, up on A", {100, 100}, glm::vec2{410, 500}, {410, 500}, 0, 0},
    };
    for (const auto& c : cases) {
        clicksA = clicksB = 0;
        Down(1, c.down);
        Frame();
        EXPECT_TRUE(c.down.x > 300 ? a->isPressed() : !a->isPressed()) << c.path;
        if (c.via) {
            Move(1, *c.via);
            Frame();
        }
        EXPECT_EQ(clicksA + clicksB, 0) << c.path << ": nothing clicks before the release";
        Up(1, c.up);
        Frame();
        EXPECT_EQ(clicksA, c.a) << c.path;
        EXPECT_EQ(clicksB, c.b) << c.path;
        EXPECT_FALSE(a->isPressed()) << c.path;
    }
}

TEST_F(Overlap, ADisabledControlTakesNothingAndStillCovers) {
    b->SetInteractable(false);
    int downs = 0;
    b->gameObject().AddComponent<PointerTrigger>().onPointerDown.AddListener([&](const PointerEvent&) { ++downs; });
    Tap(1, {550.0f, 500.0f});
    Tap(1, {690.0f, 500.0f});
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 0);
    EXPECT_EQ(downs, 0);
    EXPECT_EQ(b->gameObject().GetComponent<UIImage>()->tint, b->tints.disabled);

    b->SetInteractable(true);
    Tap(1, {690.0f, 500.0f});
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(b->gameObject().GetComponent<UIImage>()->tint, b->tints.normal);
}

// The fight's move button is held by one finger while another taps an attack.
TEST_F(PointerEvents, TwoFingersHoldOneControlAndTapAnother) {
    bool moving = false;
    auto& move = Panel("MoveForward", nullptr, {200.0f, 200.0f}, {150.0f, 150.0f}).AddComponent<PointerTrigger>();
    move.onPointerDown.AddListener([&](const PointerEvent&) { moving = true; });
    move.onPointerUp.AddListener([&](const PointerEvent&) { moving = false; });
    int attacks = 0;
    int attacksWhileMoving = 0;
    Button& attack = ClickCounter("Attack", nullptr, {1700.0f, 200.0f}, {150.0f, 150.0f}, attacks);
    attack.onClick.AddListener([&] { attacksWhileMoving += moving ? 1 : 0; });

    Down(1, {200.0f, 200.0f});
    Frame();
    Tap(2, {1700.0f, 200.0f});
    Tap(2, {1710.0f, 190.0f});
    EXPECT_TRUE(moving);
    EXPECT_EQ(attacks, 2);
    EXPECT_EQ(attacksWhileMoving, 2);
    Up(1, {200.0f, 200.0f});
    Frame();
    EXPECT_FALSE(moving);

    // Two fingers on one button: it stays pressed until both have lifted.
    Down(1, {1690.0f, 200.0f});
    Down(2, {1710.0f, 200.0f});
    Frame();
    Up(1, {1690.0f, 200.0f});
    Frame();
    EXPECT_TRUE(attack.isPressed());
    EXPECT_EQ(attacks, 3);
    Up(2, {1710.0f, 200.0f});
    Frame();
    EXPECT_FALSE(attack.isPressed());
    EXPECT_EQ(attacks, 4);
}

// The layout editor's way of dragging a control: keep the offset from the pointer at the
// start, then follow the pointer.
TEST_F(PointerEvents, ADragStartsPastTheThresholdAndFollowsThePointer) {
    GameObject& control = Panel("Jump", nullptr, {300.0f, 300.0f}, {100.0f, 100.0f});
    auto& rect = *control.GetComponent<RectTransform>();
    auto& trigger = control.AddComponent<PointerTrigger>();
    glm::vec2 offset(0.0f);
    int begins = 0, ends = 0;
    trigger.onBeginDrag.AddListener([&](const PointerEvent& event) {
        ++begins;
        offset = rect.screenPosition() - event.pressPosition;
    });
    trigger.onDrag.AddListener([&](const PointerEvent& event) { rect.SetScreenPosition(event.position + offset); });
    trigger.onEndDrag.AddListener([&](const PointerEvent&) { ++ends; });

    Down(1, {320.0f, 310.0f});
    Frame();
    Move(1, {325.0f, 310.0f});  // 5 pixels: still a tap
    Frame();
    EXPECT_EQ(begins, 0);
    Move(1, {520.0f, 110.0f});
    Frame();
    EXPECT_EQ(begins, 1);
    EXPECT_NEAR(rect.screenPosition().x, 500.0f, 1e-3f);
    EXPECT_NEAR(rect.screenPosition().y, 100.0f, 1e-3f);
    Move(1, {620.0f, 210.0f});
    Frame();
    EXPECT_NEAR(rect.screenPosition().x, 600.0f, 1e-3f);
    EXPECT_NEAR(rect.screenPosition().y, 200.0f, 1e-3f);
    Up(1, {620.0f, 210.0f});
    Frame();
    EXPECT_EQ(ends, 1);
}

// A list of ten 50-unit entries in a 300x200 viewport spanning y 400..600.
TEST_F(PointerEvents, AScrollListClipsItsEntriesAndScrollsByDragAndWheel) {
    GameObject& viewport = Panel("List", nullptr, {500.0f, 500.0f}, {300.0f, 200.0f});
    ScrollList& list = viewport.AddComponent<ScrollList>();
    GameObject& content = Node("Content", &viewport, {0.0f, 0.0f}, {0.0f, 0.0f});
    list.content = content.GetComponent<RectTransform>();
    int clicks[10] = {};
    for (int i = 0; i < 10; ++i) ClickCounter("Entry" + std::to_string(i), &content, {0, 0}, {0, 50}, clicks[i]);
    Frame();
    EXPECT_FLOAT_EQ(list.maxScrollOffset(), 300.0f);

    Tap(1, {500.0f, 575.0f});  // entry 0
    Tap(1, {500.0f, 375.0f});  // entry 4 lies below the viewport: clipped away
    EXPECT_EQ(clicks[0], 1);
    EXPECT_EQ(clicks[4], 0);

    // Dragging up across entry 1 scrolls and takes the press away from the entry.
    Down(1, {500.0f, 525.0f});
    Frame();
    Move(1, {500.0f, 625.0f});
    Frame();
    Up(1, {500.0f, 625.0f});
    Frame();
    EXPECT_EQ(clicks[1], 0);
    EXPECT_FLOAT_EQ(list.scrollOffset(), 100.0f);
    Tap(1, {500.0f, 425.0f});  // now entry 5
    EXPECT_EQ(clicks[5], 1);

    // The wheel, toward the user, scrolls down; the end of the content stops it.
    input.SimulatePointerMove(Input::kMousePointerId, Canvas::WindowFromScreen({500.0f, 500.0f}));
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -10;
    wheel.wheel.preciseY = -10.0f;
    input.Feed(wheel);
    Frame();
    EXPECT_FLOAT_EQ(list.scrollOffset(), 300.0f);
}

// Walk arrows: a finger that slides from one control of a slide group onto another lets go
// of the first and presses the second; sliding off every one lets go; sliding back presses
// again. A control outside the group is never pressed by a slide.
TEST_F(PointerEvents, AHeldPointerSlidesBetweenControlsOfOneSlideGroup) {
    std::string log;
    auto trigger = [&](const std::string& name, glm::vec2 position, const std::string& group) -> PointerTrigger& {
        auto& control = Panel(name, nullptr, position, {150.0f, 150.0f}).AddComponent<PointerTrigger>();
        control.slideGroup = group;
        control.onPointerDown.AddListener([&log, name](const PointerEvent&) { log += name + " down, "; });
        control.onPointerUp.AddListener([&log, name](const PointerEvent&) { log += name + " up, "; });
        return control;
    };
    trigger("Back", {200.0f, 200.0f}, "walk");
    trigger("Forward", {400.0f, 200.0f}, "walk");
    trigger("Charge", {600.0f, 200.0f}, "charge");

    const auto step = [&](glm::vec2 at) {
        log.clear();
        Move(1, at);
        Frame();
        return log;
    };
    Down(1, {200.0f, 200.0f});
    Frame();
    EXPECT_EQ(step({260.0f, 210.0f}), "") << "still on Back";
    EXPECT_EQ(step({390.0f, 200.0f}), "Back up, Forward down, ");
    EXPECT_EQ(step({600.0f, 200.0f}), "Forward up, ") << "Charge is in another group";
    EXPECT_EQ(step({400.0f, 500.0f}), "");
    EXPECT_EQ(step({200.0f, 190.0f}), "Back down, ");
    log.clear();
    Up(1, {200.0f, 190.0f});
    Frame();
    EXPECT_EQ(log, "Back up, ");

    // A pointer that went down on a control of no group stays with it wherever it goes.
    Down(2, {600.0f, 200.0f});
    Frame();
    EXPECT_EQ(step({400.0f, 200.0f}), "");
    log.clear();
    Up(2, {400.0f, 200.0f});
    Frame();
    EXPECT_EQ(log, "Charge up, ");
}
