/*
 * Builds the table that lists, for each action, its keyboard keys and the gamepad controls that do
 * the same. Most pad names are found by searching GamepadTable() for controls that press the
 * action's key, so they follow that table. BuildBindingsTable goes through the fight keys and then
 * the menu actions, and Table lays each line below the last. Its rows are plain captions, made
 * once when the column is built.
 */
#include "engine/core/GameObject.h"
#include "game/fighter/GamepadLayout.h"
#include "engine/ui/RectTransform.h"
#include "game/fighter/FightKeys.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace game::menu_pages {
namespace {

using engine::GamepadControl;
using engine::GameObject;
using engine::Key;
using namespace menu_ui;

constexpr float kRowHeight = 31.0f;
constexpr float kTableTop = -96.0f;
// Each fraction becomes the x anchor of a cell, so the columns move with the table's width.
constexpr float kKeyboardColumn = 0.42f;  // fractions of the table's width
constexpr float kGamepadColumn = 0.68f;

// A pad's control as printed on the pad (its common layout).
std::string PadName(GamepadControl control) {
    // PadControlsFor finds directions by the beginnings "D-pad " and "stick ", so those words and
    // the space after them have to stay the same in both places.
    switch (control) {
        case GamepadControl::DpadLeft: return "D-pad \u2190";
        case GamepadControl::DpadRight: return "D-pad \u2192";
        case GamepadControl::DpadUp: return "D-pad \u2191";
        case GamepadControl::DpadDown: return "D-pad \u2193";
        case GamepadControl::StickLeft: return "stick \u2190";
        case GamepadControl::StickRight: return "stick \u2192";
        case GamepadControl::StickUp: return "stick \u2191";
        case GamepadControl::StickDown: return "stick \u2193";
        case GamepadControl::ButtonA: return "A";
        case GamepadControl::ButtonB: return "B";
        case GamepadControl::ButtonX: return "X";
        case GamepadControl::ButtonY: return "Y";
        case GamepadControl::LeftShoulder: return "LB";
        case GamepadControl::RightShoulder: return "RB";
        case GamepadControl::LeftTrigger: return "LT";
        case GamepadControl::RightTrigger: return "RT";
        case GamepadControl::Start: return "Start";
        case GamepadControl::Count: break;
    }
    return {};
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    // An action with no key or control shows a dash instead of an empty cell.
    return text.empty() ? "\u2014" : text;
}

// The pad's controls that press any of `keys`, in the table's order. A d-pad or stick
// whose four directions all do is named once.
std::string PadControlsFor(std::initializer_list<Key> keys, bool menuKeys) {
    std::vector<std::string> names;
    int dpad = 0;
    int stick = 0;
    for (const GamepadControlKeys& binding : GamepadTable()) {
        // A control can press one key in a fight and another in menus; `menuKeys` picks which of
        // the two is searched.
        const Key pressed = menuKeys ? binding.menuKey : binding.fightKey;
        // None has to be skipped first: an action without an alternative passes None among its
        // keys, and would otherwise match every control that is bound to nothing.
        if (pressed == Key::None || std::find(keys.begin(), keys.end(), pressed) == keys.end()) continue;
        names.push_back(PadName(binding.control));
        const int control = static_cast<int>(binding.control);
        // Counts by enum order: the d-pad's directions come first, then the stick's, then the
        // buttons. A new control placed among them would be counted wrongly.
        if (control <= static_cast<int>(GamepadControl::DpadDown)) ++dpad;
        else if (control <= static_cast<int>(GamepadControl::StickDown)) ++stick;
    }
    // Fewer than four directions stay listed one by one. With all four, they are removed by their
    // prefix and the single name goes to the front.
    const auto collapse = [&names](int count, const std::string& prefix, const std::string& whole) {
        if (count < 4) return;
        std::erase_if(names, [&prefix](const std::string& name) { return name.rfind(prefix, 0) == 0; });
        names.insert(names.begin(), whole);
    };
    // The stick goes first so that the d-pad, also inserted at the front, ends up before it: eight
    // directions and A become "D-pad, stick, A".
    collapse(stick, "stick ", "stick");
    collapse(dpad, "D-pad ", "D-pad");
    return Joined(names);
}

// Leaves out None, so an action without an alternative shows just its one key.
std::string KeyNames(std::initializer_list<Key> keys) {
    std::vector<std::string> names;
    for (const Key key : keys)
        if (key != Key::None) names.emplace_back(engine::KeyName(key));
    return Joined(names);
}

// Writes lines from the top down. y_ is the place of the next line and falls with each one, so the
// order of calls is the order on screen.
class Table {
public:
    explicit Table(GameObject& column) : column_(column) {}

    void Section(const std::string& title) {
        Cell(Place(), "Section", 0.0f, title, kGold);
        // Extra space below a title: the first is placed at -96, and the row after it at -96 - 31
        // - 6 = -133.
        y_ -= 6.0f;
    }
    void Row(const std::string& action, const std::string& keyboard, const std::string& gamepad) {
        GameObject& row = Place();
        Cell(row, "Action", 0.0f, action, kWhite);
        Cell(row, "Keyboard", kKeyboardColumn, keyboard, kMuted);
        Cell(row, "Gamepad", kGamepadColumn, gamepad, kMuted);
    }

private:
    GameObject& Place() {
        GameObject& row = hud::Node(column_, "Row" + std::to_string(rows_++), {0.5f, 1.0f}, {0.0f, y_}, {0.0f, kRowHeight});
        // The node is made with width 0; once its anchors span the column, that 0 means no
        // difference from the column's full width.
        row.GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        y_ -= kRowHeight;
        return row;
    }
    static void Cell(GameObject& row, const std::string& name, float x, const std::string& text, glm::vec4 colour) {
        engine::Text& cell = Caption(row, name, {x, 0.5f}, {0.0f, 0.0f}, {400.0f, kRowHeight}, text, 22.0f, colour,
                                     engine::HorizontalAlign::Left);
        // Gold is used for section titles alone, so the colour also decides what is bold.
        cell.bold = colour == kGold;
        cell.gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
    }

    GameObject& column_;
    float y_ = kTableTop;
    int rows_ = 0;
};

}  // namespace

void BuildBindingsTable(GameObject& column) {
    GameObject& table = hud::Fill(column, "Bindings");
    Table rows(table);
    rows.Section("IN A FIGHT");
    for (const FightKey& fight : kFightKeys)
        rows.Row(std::string(fight.name), KeyNames({fight.key, fight.alternative}),
                 PadControlsFor({fight.key, fight.alternative}, false));
    // The keyboard name is written by hand here and in the menu rows, while the pad's is looked up
    // from the key. A change of key needs both edited.
    rows.Row("Pause", "Escape", PadControlsFor({Key::Escape}, false));
    rows.Section("IN MENUS");
    // Tab appears only in the keyboard text; the pad is searched for the four arrows, and one that
    // has all of them on its d-pad shows "D-pad".
    rows.Row("Move the focus", "Arrows, Tab",
             PadControlsFor({Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::DownArrow}, true));
    rows.Row("Confirm", "Enter", PadControlsFor({Key::Enter}, true));
    // The same key as Pause, but looked up among the menu keys, so the pad control shown can
    // differ.
    rows.Row("Back", "Escape", PadControlsFor({Key::Escape}, true));
}

}  // namespace game::menu_pages
