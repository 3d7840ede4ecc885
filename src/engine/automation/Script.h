#pragma once

#include "engine/input/Key.h"

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ScriptAction {
    Scene,
    WaitFrames, WaitSeconds, WaitUntilActive, WaitUntilSaved,
    PrefInt, PrefFloat, PrefString,
    KeyDown, KeyUp, KeyTap, Type,
    Click, Press, Release, Drag,
    ExpectText, ExpectActive, ExpectPrefInt, ExpectPrefFloat, ExpectPrefString,
    DumpPrefs, DumpTree, Screenshot,
};

// One line of a script, checked and ready to run.
struct ScriptCommand {
    int line = 0;
    std::string source;  // the line as written, trimmed
    ScriptAction action = ScriptAction::DumpPrefs;
    std::string target;  // object path, scene name, preference key or file
    std::string text;    // expected text, string value, typed text
    double number = 0.0; // frames, seconds, timeout, int or float value
    glm::vec2 offset{0.0f};  // drag, canvas units, y up
    Key key = Key::None;
    bool flag = false;   // expected active state
};

struct ScriptError {
    int line = 0;
    std::string source;
    std::string message;
};

// A script of the automation language (docs/automation.md): one command a line, words
// split at spaces, double quotes around words with spaces (\" and \\ inside), '#' to the
// end of the line a comment.
struct Script {
    std::vector<ScriptCommand> commands;
    std::vector<ScriptError> errors;

    static constexpr double kDefaultTimeout = 10.0;  // seconds of real time
    static constexpr std::size_t kMaxBytes = 1024 * 1024;  // a script is read whole, so it has a limit

    static Script Parse(std::string_view text);
    // Reads a file (a pipe or a device too), or standard input for "-"; refuses a folder
    // and anything larger than kMaxBytes. On failure `error` says why.
    static bool Load(const std::string& path, Script& script, std::string& error);
    // Splits one line into words; false with `error` set on an unclosed quote.
    static bool SplitLine(std::string_view line, std::vector<std::string>& words, std::string& error);
};

}  // namespace engine
