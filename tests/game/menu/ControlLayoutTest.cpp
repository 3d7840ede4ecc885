#include "game/menu/SettingsFixture.h"

#include "engine/ui/UILayout.h"
#include "game/content/HudLayout.h"
#include "game/menu/ControlLayout.h"

#include <glm/geometric.hpp>
#include <map>
#include <string>

namespace {

using game::UIDrag;

class ControlLayoutTest : public SettingsFixture {
protected:
    static std::string Control(const std::string& group, const std::string& name) {
        return std::string(kEditor) + "Controls/" + group + "/" + name;
    }
    engine::RectTransform& Rect(const std::string& path) { return *Find(path).GetComponent<engine::RectTransform>(); }
    glm::vec2 Stored(const std::string& slot, const std::string& control) {
        return {prefs().GetFloat(slot + control + "X"), prefs().GetFloat(slot + control + "Y")};
    }
    std::map<std::string, std::string> Dump() {
        std::map<std::string, std::string> values;
        for (const engine::PrefEntry& entry : prefs().Entries())
            values[entry.key] = std::to_string(static_cast<int>(entry.type)) + ":" + std::to_string(entry.intValue) + ":" +
                                std::to_string(entry.floatValue) + ":" + entry.stringValue;
        return values;
    }
    // What the player would press at the middle of a control.
    engine::GameObject* Under(glm::vec2 screen) {
        engine::GameObject* hit = engine::UILayout::Build().HitTest(screen);
        while (hit && !hit->GetComponent<UIDrag>() && hit->transform().parent())
            hit = &hit->transform().parent()->gameObject();
        return hit;
    }
};

// The match's own layout is where the controls start and where a reset brings them back.
TEST_F(ControlLayoutTest, AFirstRunStoresTheMatchsOwnLayoutAsTheDefault) {
    OpenEditor();
    const game::OnScreenControlsLayout& shipped = game::HudLayoutContent().Get().controls;
    const std::pair<const char*, glm::vec2> expected[] = {
        {"Fire", shipped.attack1.position},     {"Reload", shipped.energy.position},
        {"Run", shipped.flyFast.position},      {"Aim", shipped.subSkill.position},
        {"Jump", shipped.jump.position},        {"MoveBack", shipped.moveBack.position},
        {"MoveForward", shipped.moveForward.position}, {"Attack2", shipped.attack2.position},
        {"Teleport", shipped.teleport.position}, {"MainSkill", shipped.mainSkill.position},
    };
    for (const auto& [control, position] : expected) {
        SCOPED_TRACE(control);
        EXPECT_EQ(Stored("Default", control), position);
        EXPECT_EQ(Stored("Current", control), position);
    }
    EXPECT_EQ(Rect(Control("RightControls", "JumpButton")).anchoredPosition(), shipped.jump.position);
}

// A drag moves the control with the finger and stores where it ends, and nothing else.
TEST_F(ControlLayoutTest, DraggingJumpWritesOnlyItsOwnKeys) {
    OpenEditor();
    const std::string jump = Control("RightControls", "JumpButton");
    const glm::vec2 start = Rect(jump).anchoredPosition();
    const std::map<std::string, std::string> before = Dump();
    DragBy(jump, {-260.0f, 150.0f});
    const glm::vec2 moved = Rect(jump).anchoredPosition();
    EXPECT_NEAR(moved.x, start.x - 260.0f, 0.01f);
    EXPECT_NEAR(moved.y, start.y + 150.0f, 0.01f);
    EXPECT_EQ(Stored("Current", "Jump"), moved);

    std::map<std::string, std::string> after = Dump();
    for (const char* key : {"CurrentJumpX", "CurrentJumpY"}) {
        EXPECT_NE(after[key], before.at(key)) << key;
        after.erase(key);
    }
    std::map<std::string, std::string> unchanged = before;
    unchanged.erase("CurrentJumpX");
    unchanged.erase("CurrentJumpY");
    EXPECT_EQ(after, unchanged);
}

// However far the finger goes, the control stays whole on the screen and below the band of
// the health bars.
TEST_F(ControlLayoutTest, ADraggedControlStaysOnTheScreenBelowTheHealthBars) {
    OpenEditor();
    const std::string punch = Control("RightControls", "Attack1Button");
    const engine::Rect screen{{0.0f, 0.0f}, engine::Canvas::ScreenSize()};
    const float band = game::TopBarDepth(game::HudLayoutContent().Get());
    for (const glm::vec2 by : {glm::vec2(600.0f, -500.0f), glm::vec2(-3000.0f, 2000.0f)}) {
        SCOPED_TRACE(by.x);
        DragBy(punch, by, 8);
        const engine::Rect placed = Rect(punch).screenRect();
        EXPECT_GE(placed.min.x, screen.min.x - 0.01f);
        EXPECT_GE(placed.min.y, screen.min.y - 0.01f);
        EXPECT_LE(placed.max.x, screen.max.x + 0.01f);
        EXPECT_LE(placed.max.y, screen.max.y - band + 0.01f);
    }
    EXPECT_NEAR(Rect(punch).screenRect().min.x, 0.0f, 0.01f) << "pushed against the left edge";
    EXPECT_NEAR(Rect(punch).screenRect().max.y, screen.max.y - band, 0.01f) << "and up against the band";
}

// Dropped on another control, a control slides off it: each keeps its middle clear, so a
// finger at either's middle presses that one.
TEST_F(ControlLayoutTest, AControlNeverHidesUnderAnother) {
    OpenEditor();
    const std::string jump = Control("RightControls", "JumpButton");
    const std::string kick = Control("RightControls", "Attack2Button");
    const std::string punch = Control("RightControls", "Attack1Button");
    for (const std::string& target : {kick, punch}) {
        SCOPED_TRACE(target);
        DragBy(jump, Centre(target) - Centre(jump));
        const float apart = glm::distance(Centre(jump), Centre(target));
        const float larger = std::max(Rect(jump).screenRect().size().x, Rect(target).screenRect().size().x) * 0.5f;
        EXPECT_GE(apart, larger - 0.05f);
        EXPECT_EQ(Under(Centre(jump)), &Find(jump));
        EXPECT_EQ(Under(Centre(target)), &Find(target));
    }
}

// A reset after a drag puts the control back at once, on the editor's screen and in the
// stored layout, so the next drag starts from where the control is seen.
TEST_F(ControlLayoutTest, AResetPutsEveryControlBack) {
    OpenEditor();
    const std::string jump = Control("RightControls", "JumpButton");
    const std::string back = Control("LeftControls", "MoveBackButton");
    const glm::vec2 jumpStart = Rect(jump).anchoredPosition();
    const glm::vec2 backStart = Rect(back).anchoredPosition();
    DragBy(jump, {-300.0f, 200.0f});
    DragBy(back, {250.0f, 300.0f});
    ASSERT_NE(Rect(jump).anchoredPosition(), jumpStart);
    Tap(std::string(kEditor) + "TopBand/ResetButton");
    EXPECT_EQ(Rect(jump).anchoredPosition(), jumpStart);
    EXPECT_EQ(Rect(back).anchoredPosition(), backStart);
    EXPECT_EQ(Stored("Current", "Jump"), Stored("Default", "Jump"));
    EXPECT_EQ(Stored("Current", "MoveBack"), Stored("Default", "MoveBack"));

    DragBy(jump, {-150.0f, 100.0f});
    EXPECT_NEAR(Rect(jump).anchoredPosition().y, jumpStart.y + 100.0f, 0.01f);
    Tap(std::string(kEditor) + "TopBand/DoneButton");
    EXPECT_FALSE(Shown("Canvas/EditControlPanel"));
    EXPECT_NEAR(Stored("Current", "Jump").y, jumpStart.y + 100.0f, 0.01f) << "kept without a confirmation";
}

// The match puts its controls where the player stored them; a place that does not fit
// this screen (kept from a wider one) is brought inside it, where it still works.
TEST_F(ControlLayoutTest, TheMatchUsesTheStoredLayout) {
    OpenEditor();
    DragBy(Control("RightControls", "JumpButton"), {-400.0f, 120.0f});
    const glm::vec2 jump = Stored("Current", "Jump");
    prefs().SetFloat("CurrentMoveBackX", 5000.0f);  // far past the right edge of any screen
    Training();
    engine.scenes().LoadScene("Gameplay");
    Frame(2);
    PlayOpening();
    Frame();
    EXPECT_EQ(Rect("Canvas/HUD/RightControls/JumpButton").anchoredPosition(), jump);
    const engine::Rect back = Rect("Canvas/HUD/LeftControls/MoveBackButton").screenRect();
    EXPECT_LE(back.max.x, engine::Canvas::ScreenSize().x + 0.01f);
    PointerDown("Canvas/HUD/LeftControls/MoveBackButton");
    EXPECT_TRUE(match().player->isPressA) << "it works where it now stands";
}

}  // namespace
