/*
 * Drives the UI with simulated key presses and checks which control ends up selected and what got
 * clicked. The fixture builds four buttons whose click listeners append to one shared string, so a
 * test can read the selection by name and the clicks from that string. Within a test each key
 * starts from the selection the previous one left, so the order of the presses matters.
 */
#include "UIFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"

#include <map>

using namespace engine;

namespace {

// A 2x2 menu: Play and Roster on the upper row, Store and Settings below.
class Menu : public UIFixture {
protected:
    Menu() {
        for (const auto& [name, position] : std::map<std::string, glm::vec2>{
                 {"Play", {800, 700}}, {"Roster", {1100, 700}}, {"Store", {800, 400}}, {"Settings", {1100, 400}}}) {
            Button& button = Panel(name, nullptr, position, {200, 100}).AddComponent<Button>();
            // The name is copied into the listener because the map it comes from is gone once the
            // loop ends, long before a click. The trailing space keeps successive clicks apart, as
            // in "Play ".
            button.onClick.AddListener([this, name = name] { clicked += name + " "; });
            buttons[name] = &button;
        }
    }
    std::string Selected() {
        const Selectable* selected = ui.events().selected();
        return selected ? selected->gameObject().name() : "none";
    }

    std::map<std::string, Button*> buttons;
    std::string clicked;
};

}  // namespace

TEST_F(Menu, ArrowsMoveTheSelectionAndEnterConfirmsIt) {
    const struct {
        engine::Key key;
        const char* selected;
    } steps[] = {
        {Key::RightArrow, "Play"},  // the first key picks the top-left control
        {Key::RightArrow, "Roster"},
        {Key::RightArrow, "Roster"},  // nothing further right
        {Key::DownArrow, "Settings"},
        {Key::LeftArrow, "Store"},
        {Key::UpArrow, "Play"},
    };
    for (const auto& step : steps) {
        Key(step.key);
        EXPECT_EQ(Selected(), step.selected) << KeyName(step.key);
    }
    EXPECT_EQ(buttons["Play"]->gameObject().GetComponent<UIImage>()->tint, buttons["Play"]->tints.highlighted);
    Key(Key::Enter);
    EXPECT_EQ(clicked, "Play ");

    // Play is still selected here. Right goes to Roster at (1100, 700), and Down would then reach
    // Settings directly below at (1100, 400), which leaves Store at (800, 400) as the answer.
    buttons["Settings"]->SetInteractable(false);
    Key(Key::RightArrow);
    Key(Key::DownArrow);  // Settings is disabled: skipped for the nearest other control
    EXPECT_EQ(Selected(), "Store");
}

TEST_F(Menu, APopupKeepsTheKeysAndBackClosesIt) {
    GameObject& popup = Panel("Popup", nullptr, {960, 540}, {1920, 1080});  // covers the menu
    Button& close = Panel("Close", &popup, {300, 0}, {120, 80}).AddComponent<Button>();
    // Lets Escape run this button's onClick even though the key is not Enter, and that listener is
    // what deactivates the popup.
    close.answersBack = true;
    close.onClick.AddListener([&] { popup.SetActive(false); });
    Button& ok = Panel("Ok", &popup, {-300, 0}, {120, 80}).AddComponent<Button>();
    ok.onClick.AddListener([&] { clicked += "Ok "; });

    Key(Key::DownArrow);
    EXPECT_EQ(Selected(), "Ok");
    Key(Key::RightArrow);
    EXPECT_EQ(Selected(), "Close");
    Key(Key::RightArrow);
    EXPECT_EQ(Selected(), "Close");  // the menu below cannot be reached
    Key(Key::Escape);
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(clicked, "");
    Key(Key::DownArrow);
    EXPECT_EQ(Selected(), "Play");  // the selection left with the popup
}

TEST_F(Menu, ASelectedSliderTakesLeftAndRightAndAFieldTakesEveryKey) {
    GameObject& track = Panel("Volume", nullptr, {800, 200}, {400, 40});
    Slider& slider = track.AddComponent<Slider>();
    slider.SetValueWithoutNotify(0.5f);
    GameObject& box = Panel("Name", nullptr, {1100, 200}, {200, 60});
    InputField& field = box.AddComponent<InputField>();

    Key(Key::DownArrow);  // Play
    Key(Key::DownArrow);  // Store
    Key(Key::DownArrow);  // Volume
    EXPECT_EQ(Selected(), "Volume");
    Key(Key::RightArrow);
    Key(Key::RightArrow);
    // Two Right presses take 0.5 to 0.7, a step of 0.1 each, while the selection stays on the
    // slider.
    EXPECT_FLOAT_EQ(slider.value(), 0.7f);
    Key(Key::UpArrow);
    EXPECT_EQ(Selected(), "Store");

    Tap(1, {1100, 200});
    ASSERT_TRUE(field.isEditing());
    Key(Key::LeftArrow);
    Key(Key::Enter);  // submits the field; Play is not clicked
    // Store was selected before the tap, so this also shows that neither the tap nor Left while
    // editing leaves a control selected.
    EXPECT_EQ(Selected(), "none");
    EXPECT_EQ(clicked, "");
}
