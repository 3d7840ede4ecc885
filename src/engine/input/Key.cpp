/*
 * Translates between keys and their script names through one table indexed by the enum's integer
 * value, so both directions agree as long as the table follows the enum's order.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// None is 0, "A" is 1, "Z" is 26 and "0" is 27, as in Key. A missing name would still compile,
// shift the names after it and leave an empty one at the end.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "LeftArrow", "RightArrow", "UpArrow", "DownArrow",
    "Space", "Enter", "Escape", "Tab", "Backspace", "Delete", "Home", "End",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    const int index = static_cast<int>(key);
    // Key::Count and integers cast from outside the enum get an empty name instead of a read past
    // the table.
    return index >= 0 && index < kKeyCount ? kNames[index] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name) {
    // "None" names no key a script could press.
    for (int index = 1; index < kKeyCount; ++index)
        if (SameIgnoringCase(kNames[index], name)) return static_cast<Key>(index);
    return std::nullopt;
}

}  // namespace engine
