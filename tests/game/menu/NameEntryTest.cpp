/*
 * Drives the name panel as a player would, with taps and typed text, and checks which names are
 * stored. The tests start from a fresh profile, whose first entry opens the panel by itself. From
 * there the path is either a typed name and OK, or cancel, and the result is read from the
 * preferences, the panel's visibility and the name in the top bar.
 */
#include "game/menu/MenuFixture.h"

#include "engine/ui/InputField.h"
#include "game/menu/CreatorPlayername.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr const char* kPanel = "Canvas/NamePlayerPanel";

// "PLAYER#" and a whole number 0 to 99999 written without leading zeros.
bool IsGivenName(const std::string& name) {
    const std::string prefix = "PLAYER#";
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    if (name.rfind(prefix, 0) != 0) return false;
    const std::string number = name.substr(prefix.size());
    // The empty check is needed because all_of is true for no characters. Five digits at most
    // keeps the number up to 99999.
    const bool digits = !number.empty() && number.size() <= 5 &&
                        std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); });
    // "0" passes on its own while "007" does not. Looking at number[0] is fine here because digits
    // already rules out an empty string.
    return digits && (number == "0" || number[0] != '0');
}

class NameEntryTest : public MenuFixture {
protected:
    void SetUp() override {
        LoadMenu();
        Seconds(1.1);
    }
    // Needs the panel open. The frames between the steps let the tap on the field take effect
    // before the text arrives, and the text before OK is tapped. It does not empty the field
    // first.
    void Enter(const std::string& name) {
        Tap(std::string(kPanel) + "/Panel/NameField");
        Frame();
        input.SimulateText(name);
        Frame();
        Tap(std::string(kPanel) + "/Panel/OkButton");
    }
};

// Lengths count UTF-16 units, so the rule is the same in every script; a character outside
// the basic plane counts twice.
TEST_F(NameEntryTest, ANameIsThreeToTwelveCharacters) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // "Twelve_Chars" is exactly 12 and "Thirteen_Char" 13. The three Chinese characters count 3
    // although they take nine UTF-8 bytes. Two emoji count 4 and pass, one counts 2 and is too
    // short, and seven count 14 and are too long.
    for (const Case& c : {Case{"Kai", true}, Case{"Twelve_Chars", true}, Case{"Jo", false}, Case{"Thirteen_Char", false},
                          Case{"\u674E\u5C0F\u9F8D", true}, Case{"\u0410\u043D\u043D\u0430", true},
                          Case{"\U0001F525\U0001F94A", true}, Case{"\U0001F525", false},
                          Case{"\U0001F525\U0001F525\U0001F525\U0001F525\U0001F525\U0001F525\U0001F525", false}}) {
        SCOPED_TRACE(c.name);
        prefs().SetString("FirstPlayername", "");
        // A known old name lets a refusal show as "nothing was changed".
        prefs().SetString("NamePlayer", "Before");
        // An accepted name closed the panel in the case before and a refused one may still be in
        // the field, so the panel is opened and the field emptied each time.
        menu().PanelNamePlayer();
        Find(std::string(kPanel) + "/Panel/NameField").GetComponent<engine::InputField>()->SetText("");
        Enter(c.name);
        EXPECT_EQ(prefs().GetString("NamePlayer"), c.accepted ? c.name : "Before");
        EXPECT_EQ(prefs().GetString("FirstPlayername"), c.accepted ? "OK" : "");
        EXPECT_EQ(Shown(kPanel), !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(TextOf("Canvas/TopBar/Player/NameButton/Text"), c.name);
        }
    }
}

TEST_F(NameEntryTest, CancellingNamesThePlayerOnceAndThenKeepsTheName) {
    ASSERT_TRUE(Shown(kPanel));
    Tap(std::string(kPanel) + "/Panel/CancelButton");
    const std::string given = prefs().GetString("NamePlayer");
    // The number is not known in advance, so only its form is checked; the name itself is then
    // kept for the comparisons below.
    ASSERT_TRUE(IsGivenName(given)) << given;
    EXPECT_EQ(prefs().GetString("FirstPlayername"), "OK");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(TextOf("Canvas/TopBar/Player/NameButton/Text"), given);

    Tap("Canvas/TopBar/Player/NameButton");
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_EQ(Find(std::string(kPanel) + "/Panel/NameField").GetComponent<engine::InputField>()->text(), given);
    // This cancel comes with a name already set, so it must close the panel without handing out a
    // new number.
    Tap(std::string(kPanel) + "/Panel/CancelButton");
    EXPECT_EQ(prefs().GetString("NamePlayer"), given);

    ReturnToMenu();
    EXPECT_FALSE(Shown(kPanel));  // a named player is not asked again
    EXPECT_EQ(TextOf("Canvas/TopBar/Player/NameButton/Text"), given);
}

TEST_F(NameEntryTest, ALaterNameRenamesThePlayer) {
    Enter("Kai");
    Tap("Canvas/TopBar/Player/NameButton");
    auto* field = Find(std::string(kPanel) + "/Panel/NameField").GetComponent<engine::InputField>();
    // The panel opens with the current name in the field, so "Kai" is removed to let the typed
    // name stand alone.
    field->SetText("");
    Enter("Mira");
    EXPECT_EQ(prefs().GetString("NamePlayer"), "Mira");
    EXPECT_FALSE(Shown(kPanel));
}

}  // namespace
