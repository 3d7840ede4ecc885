/*
 * Drives a slider, a toggle and a text field with simulated pointer, key and text input, and
 * checks their state and the events they raise. Input is queued first and takes effect when a
 * frame runs, so steps that must be seen separately are each followed by a frame. Listeners append
 * to vectors, which lets the tests check the order and number of reports as well as their values.
 * Screen points are in pixels of the fixture's screen, with controls centred at (500, 500).
 */
#include "UIFixture.h"

#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Utf8.h"

#include <vector>

using namespace engine;

namespace {

const std::string kSmile = "\xF0\x9F\x98\x80";  // two UTF-16 units

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

}  // namespace

using Controls = UIFixture;

// A volume slider 400 wide spanning x 300..700, with a fill and a handle.
TEST_F(Controls, ASliderFollowsThePointerAndReportsChanges) {
    GameObject& track = Panel("Volume", nullptr, {500.0f, 500.0f}, {400.0f, 40.0f});
    Slider& slider = track.AddComponent<Slider>();
    slider.fillRect = Node("Fill", &track, {0, 0}, {0, 0}).GetComponent<RectTransform>();
    slider.handleRect = Node("Handle", &track, {0, 0}, {20, 40}).GetComponent<RectTransform>();
    std::vector<float> reported;
    slider.onValueChanged.AddListener([&](float value) { reported.push_back(value); });

    // The value is the pointer's share of the track's width: (400 - 300) / 400 = 0.25, then (600 -
    // 300) / 400 = 0.75. The later moves to y 510 show that height does not count.
    Down(1, {400.0f, 500.0f});
    Frame();
    EXPECT_FLOAT_EQ(slider.value(), 0.25f);
    Move(1, {600.0f, 510.0f});
    Frame();
    Move(1, {900.0f, 510.0f});  // past the end: kept at the maximum
    Frame();
    Up(1, {900.0f, 510.0f});
    Frame();
    // Exactly three reports: the release at the end of the drag changes no value, so it adds
    // nothing.
    EXPECT_EQ(reported, (std::vector<float>{0.25f, 0.75f, 1.0f}));
    // The fill and the handle are placed by anchors, as a share of the track, so they can be
    // compared with the value directly and need no pixel sizes.
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax().x, 1.0f);
    EXPECT_FLOAT_EQ(slider.handleRect->anchorMin().x, 1.0f);

    // Setting the value from code this way must still move the fill, while the list of reports
    // keeps its length.
    slider.SetValueWithoutNotify(0.5f);
    EXPECT_EQ(reported.size(), 3u);
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax().x, 0.5f);

    slider.wholeNumbers = true;
    slider.maxValue = 10.0f;
    // (433 - 300) / 400 is 0.3325, which over a range of 0 to 10 is 3.325 before rounding.
    Tap(1, {433.0f, 500.0f});  // a third of the way: 3.3 rounds to 3
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);

    slider.SetInteractable(false);
    Tap(1, {650.0f, 500.0f});
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);
}

TEST_F(Controls, AToggleFlipsOnClickAndShowsItsCheckmark) {
    GameObject& box = Panel("Sound", nullptr, {500.0f, 500.0f}, {60.0f, 60.0f});
    Toggle& toggle = box.AddComponent<Toggle>();
    GameObject& mark = Panel("Checkmark", &box, {0, 0}, {40, 40});
    toggle.checkmark = &mark;
    // Fixes the starting state before the listener is added, so the first tap turns the toggle on
    // and reports true.
    toggle.SetIsOnWithoutNotify(false);
    std::vector<bool> reported;
    toggle.onValueChanged.AddListener([&](bool on) { reported.push_back(on); });

    Tap(1, {500.0f, 500.0f});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.activeSelf());
    Tap(1, {500.0f, 500.0f});  // the checkmark's own image is part of the toggle
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(mark.activeSelf());
    toggle.SetIsOn(false);  // no change, no report
    EXPECT_EQ(reported, (std::vector<bool>{true, false}));
}

// Sets up one input field with a text child and records what it submits and what each edit ends
// with. The two lists are separate because an edit can end without a submit. The listeners capture
// this, which holds as the field and the lists belong to the same fixture.
class NameField : public UIFixture {
protected:
    NameField() {
        GameObject& box = Panel("NameInput", nullptr, {500.0f, 500.0f}, {400.0f, 60.0f});
        field = &box.AddComponent<InputField>();
        // The child is placed from the box's lower left corner, (300, 470), so (200, 30) puts its
        // centre at (500, 500). Being 380 wide it then spans x 310 to 690.
        field->textComponent = &Node("Text", &box, {200, 30}, {380, 50}).AddComponent<Text>();  // centred in the box
        field->onSubmit.AddListener([this](const std::string& text) { submitted.push_back(text); });
        field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
    }
    // The field takes up simulated text only when a frame runs, so text() can be checked right
    // after this returns.
    void Type(const std::string& text) {
        input.SimulateText(text);
        Frame();
    }
    // Taps the middle of the box, as a player would. Whether editing really starts is left to the
    // caller to check, since some tests expect a refusal.
    void StartEditing() { Tap(1, {500.0f, 500.0f}); }

    InputField* field = nullptr;
    std::vector<std::string> submitted;
    std::vector<std::string> ended;
};

// The name panel takes names of 3 to 12 UTF-16 units; the field hands it what was typed.
TEST_F(NameField, SubmittedNamesAreCountedInUtf16Units) {
    std::vector<std::string> accepted;
    // Added beside the fixture's own submit listener, so one Enter fills both lists: submitted
    // gets every name, accepted only those within the length rule.
    field->onSubmit.AddListener([&](const std::string& text) {
        const std::size_t units = Utf16Length(text);
        if (units >= 3 && units <= 12) accepted.push_back(text);
    });
    const struct {
        std::string name;
        bool accepted;
    } cases[] = {
        {"abc", true},
        {"ab", false},
        {"abcdefghijkl", true},
        {"abcdefghijklm", false},
        {"\xC3\xA9\xC3\xA9\xC3\xA9", true},          // three letters of two bytes each
        {Repeat(kSmile, 6), true},                    // six characters, twelve units
        {"a" + Repeat(kSmile, 6), false},             // seven characters, thirteen units
        {kSmile, false},                              // one character, two units
    };
    for (const auto& c : cases) {
        // Each case starts from empty lists and an empty field, because the same field is used
        // throughout and the counts below are for one Enter only.
        accepted.clear();
        submitted.clear();
        field->SetText("");
        StartEditing();
        ASSERT_TRUE(field->isEditing());
        Type(c.name);
        EXPECT_EQ(field->text(), c.name);
        Key(Key::Enter);
        // Names of a wrong length are still submitted. The field passes on what was typed and the
        // listener decides, so only the accepted list differs between cases.
        ASSERT_EQ(submitted.size(), 1u) << c.name;
        EXPECT_EQ(submitted[0], c.name);
        EXPECT_EQ(accepted.size(), c.accepted ? 1u : 0u) << c.name;
        EXPECT_FALSE(field->isEditing());
        // Submitting must also switch off text input, or later typing would still be directed at a
        // field that is no longer edited.
        EXPECT_FALSE(input.textInputActive());
    }
}

TEST_F(NameField, TheCharacterLimitRefusesWhatDoesNotFitWhole) {
    // The limit counts UTF-16 units, not bytes or characters. Typing thirteen letters keeps the
    // first twelve.
    field->characterLimit = 12;
    StartEditing();
    Type("abcdefghijklm");
    EXPECT_EQ(field->text(), "abcdefghijkl");

    field->SetText(Repeat("a", 11));
    StartEditing();
    Type(kSmile);  // two units with one left: refused whole
    EXPECT_EQ(field->text(), Repeat("a", 11));
    // The refused character has used up nothing: one unit is still free, and a one-unit letter
    // brings the length to exactly 12.
    Type("b");
    EXPECT_EQ(Utf16Length(field->text()), 12u);

    field->SetText("ab" + kSmile + "cd");  // set from code: also kept to the limit
    EXPECT_EQ(field->text(), "ab" + kSmile + "cd");
    // Seven of these characters are 14 units. The cut falls between characters and keeps six,
    // which is 12 units, with no half character at the end.
    field->SetText(Repeat(kSmile, 7));
    EXPECT_EQ(field->text(), Repeat(kSmile, 6));
}

TEST_F(NameField, EditingKeysMoveByCharacters) {
    StartEditing();
    Type("ab" + kSmile);
    Key(Key::Backspace);  // the whole two-unit character goes
    EXPECT_EQ(field->text(), "ab");
    // From here the caret goes to 0, typing x gives "xab" with the caret at 1, the right arrow
    // moves it to 2, and Delete takes the b after it, leaving "xa".
    Key(Key::Home);
    Type("x");
    Key(Key::RightArrow);
    Key(Key::Delete);
    EXPECT_EQ(field->text(), "xa");
    EXPECT_EQ(field->caret(), 2u);
    EXPECT_EQ(field->textComponent->text(), "xa");
}

TEST_F(NameField, AnEditEndsOnEscapeOrAPressElsewhereWithoutSubmitting) {
    StartEditing();
    Type("Kai");
    Key(Key::Escape);
    EXPECT_FALSE(field->isEditing());
    StartEditing();
    // Escape kept "Kai" in the field, and a new edit goes on at its end, which is why the second
    // edit ends with "Kairo". Escape therefore closes an edit without undoing it.
    Type("ro");
    // The box covers x 300 to 700 and y 470 to 530, so this press is well outside it.
    Tap(1, {100.0f, 100.0f});
    EXPECT_FALSE(field->isEditing());
    EXPECT_TRUE(submitted.empty());
    EXPECT_EQ(ended, (std::vector<std::string>{"Kai", "Kairo"}));

    field->SetInteractable(false);
    StartEditing();
    EXPECT_FALSE(field->isEditing());

    // Hidden while editing: it stops taking text.
    field->SetInteractable(true);
    StartEditing();
    // No frame runs between hiding the field and the checks, so the edit has to end as part of
    // turning the object off.
    field->gameObject().SetActive(false);
    EXPECT_FALSE(field->isEditing());
    EXPECT_FALSE(input.textInputActive());
}

TEST_F(NameField, TheCaretFollowsTheTextWhileEditing) {
    Text& shown = *field->textComponent;
    // With left alignment the caret of an empty field stands at the box's left edge, which gives a
    // fixed place to measure from.
    shown.horizontalAlign = HorizontalAlign::Left;  // the text box spans x 310..690
    GameObject& caret = Panel("Caret", &shown.gameObject(), {0, 0}, {3, 40});
    field->caretRect = caret.GetComponent<RectTransform>();
    Frame();
    EXPECT_FALSE(caret.activeSelf());

    StartEditing();
    ASSERT_TRUE(caret.activeSelf());
    const float empty = caret.GetComponent<RectTransform>()->screenPosition().x;
    EXPECT_NEAR(empty, 310.0f, 1.0f);
    Type("abc");
    const float typed = caret.GetComponent<RectTransform>()->screenPosition().x;
    // Three letters must move the caret by more than 30 pixels. The bound is loose so that it does
    // not depend on exact letter widths.
    EXPECT_GT(typed, empty + 30.0f);
    Key(Key::Home);
    EXPECT_NEAR(caret.GetComponent<RectTransform>()->screenPosition().x, empty, 1.0f);

    Key(Key::Escape);
    EXPECT_FALSE(caret.activeSelf());
}
