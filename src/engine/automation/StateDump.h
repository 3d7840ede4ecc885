#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class PreferenceStore;

// What a script's reader sees of a run: the object trees and the stored preferences.

// One line per object of every loaded scene, parents first: its path, whether it is
// active, its world position, the screen position (pixels, y up) of a UI object's pivot or
// of a drawn world object through the main camera, and the text, fill, value or state of a
// UI control.
void DumpTree(std::ostream& out);
// One line per key: name, type and value.
void DumpPrefs(std::ostream& out, const PreferenceStore& store);
// "int 5", "float 0.5", "str \"text\"", or "nothing" for a key never written.
std::string DescribePref(const PreferenceStore& store, std::string_view key);
// The text in double quotes, with quotes, backslashes and line breaks escaped.
std::string Quoted(std::string_view text);

}  // namespace engine
