#include "engine/automation/Script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace engine {
namespace {
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Parses a number of type T (int, float or double) into `value`: all of the word, finite,
// and within T's range, so no value is ever cast into a type it does not fit.
template <class T>
bool ParseAs(const std::string& word, double& value) {
    T parsed{};
    const char* end = word.data() + word.size();
    const auto [stop, problem] = std::from_chars(word.data(), end, parsed);
    value = static_cast<double>(parsed);
    return problem == std::errc() && stop == end && std::isfinite(value);
}

enum class NumberKind { Int, Float, Real };

// Turns the words of one line into a command, or says what is wrong with them.
class LineParser {
public:
    LineParser(const std::vector<std::string>& words, ScriptCommand& command) : words_(words), command_(command) {}

    std::string Parse() {
        const std::string& verb = words_[0];
        if (verb == "scene") return Expect(2, "scene NAME") ? Set(ScriptAction::Scene, 1) : error_;
        if (verb == "wait") return ParseWait();
        if (verb == "pref") return ParsePrefWrite();
        if (verb == "key") return ParseKey();
        if (verb == "type") return Expect(2, "type \"TEXT\"") ? SetText(ScriptAction::Type, 1) : error_;
        if (verb == "click") return Expect(2, "click \"PATH\"") ? Set(ScriptAction::Click, 1) : error_;
        if (verb == "press") return Expect(2, "press \"PATH\"") ? Set(ScriptAction::Press, 1) : error_;
        if (verb == "release") return Expect(2, "release \"PATH\"") ? Set(ScriptAction::Release, 1) : error_;
        if (verb == "drag") return ParseDrag();
        if (verb == "expect") return ParseExpect();
        if (verb == "dump") return ParseDump();
        if (verb == "screenshot") return Expect(2, "screenshot FILE") ? Set(ScriptAction::Screenshot, 1) : error_;
        return "unknown command \"" + verb + "\"";
    }

private:
    bool Expect(std::size_t count, const char* usage) {
        if (words_.size() == count) return true;
        error_ = std::string("expected: ") + usage;
        return false;
    }
    std::string As(ScriptAction action, std::string problem = {}) {
        command_.action = action;
        return problem;
    }
    std::string Set(ScriptAction action, std::size_t targetWord) {
        command_.action = action;
        command_.target = words_[targetWord];
        return {};
    }
    std::string SetText(ScriptAction action, std::size_t textWord) {
        command_.action = action;
        command_.text = words_[textWord];
        return {};
    }
    std::string Number(std::size_t word, NumberKind kind, const char* what) {
        const std::string& text = words_[word];
        const bool ok = kind == NumberKind::Int     ? ParseAs<int>(text, command_.number)
                        : kind == NumberKind::Float ? ParseAs<float>(text, command_.number)
                                                    : ParseAs<double>(text, command_.number);
        if (!ok) return std::string("not ") + what + ": \"" + words_[word] + "\"";
        return {};
    }

    std::string ParseWait() {
        const std::string kind = words_.size() > 1 ? words_[1] : "";
        if (kind == "frames" && Expect(3, "wait frames N")) {
            command_.action = ScriptAction::WaitFrames;
            if (auto problem = Number(2, NumberKind::Int, "a whole number"); !problem.empty()) return problem;
            return command_.number < 0 ? "frames cannot be negative" : "";
        }
        if (kind == "seconds" && Expect(3, "wait seconds S")) {
            command_.action = ScriptAction::WaitSeconds;
            if (auto problem = Number(2, NumberKind::Real, "a number"); !problem.empty()) return problem;
            return command_.number < 0 ? "seconds cannot be negative" : "";
        }
        if (kind == "until" && words_.size() >= 4 && words_.size() <= 5 && words_[2] == "active") {
            Set(ScriptAction::WaitUntilActive, 3);
            return Timeout(4);
        }
        if (kind == "until" && words_.size() >= 3 && words_.size() <= 4 && words_[2] == "saved") {
            command_.action = ScriptAction::WaitUntilSaved;
            return Timeout(3);
        }
        return error_.empty()
                   ? "expected: wait frames N | wait seconds S | wait until active \"PATH\" [TIMEOUT] | wait until saved [TIMEOUT]"
                   : error_;
    }

    // The optional timeout in `word`, else the default.
    std::string Timeout(std::size_t word) {
        command_.number = Script::kDefaultTimeout;
        if (words_.size() <= word) return {};
        if (auto problem = Number(word, NumberKind::Real, "a timeout in seconds"); !problem.empty()) return problem;
        return command_.number <= 0 ? "the timeout must be above 0" : "";
    }

    std::string ParsePrefWrite() {
        if (!Expect(4, "pref int|float|str KEY VALUE")) return error_;
        command_.target = words_[2];
        command_.text = words_[3];
        if (words_[1] == "int") return As(ScriptAction::PrefInt, Number(3, NumberKind::Int, "an int"));
        if (words_[1] == "float") return As(ScriptAction::PrefFloat, Number(3, NumberKind::Float, "a float"));
        if (words_[1] == "str") return As(ScriptAction::PrefString);
        return "unknown preference type \"" + words_[1] + "\" (int, float or str)";
    }

    std::string ParseKey() {
        if (!Expect(3, "key down|up|tap KEY")) return error_;
        const std::optional<Key> key = KeyFromName(words_[2]);
        if (!key || *key == Key::None) return "unknown key \"" + words_[2] + "\"";
        command_.key = *key;
        command_.target = words_[2];
        if (words_[1] == "down") return As(ScriptAction::KeyDown);
        if (words_[1] == "up") return As(ScriptAction::KeyUp);
        if (words_[1] == "tap") return As(ScriptAction::KeyTap);
        return "expected: key down|up|tap KEY";
    }

    std::string ParseDrag() {
        if (!Expect(4, "drag \"PATH\" DX DY")) return error_;
        Set(ScriptAction::Drag, 1);
        double dx = 0.0;
        double dy = 0.0;
        if (!ParseAs<double>(words_[2], dx) || !ParseAs<double>(words_[3], dy))
            return "not a drag offset: \"" + words_[2] + " " + words_[3] + "\"";
        command_.offset = {static_cast<float>(dx), static_cast<float>(dy)};
        return {};
    }

    std::string ParseExpect() {
        const std::string kind = words_.size() > 1 ? words_[1] : "";
        if (kind == "text" && Expect(4, "expect text \"PATH\" \"TEXT\"")) {
            Set(ScriptAction::ExpectText, 2);
            command_.text = words_[3];
            return {};
        }
        if (kind == "active" && Expect(4, "expect active \"PATH\" true|false")) {
            Set(ScriptAction::ExpectActive, 2);
            if (words_[3] != "true" && words_[3] != "false") return "expected true or false, not \"" + words_[3] + "\"";
            command_.flag = words_[3] == "true";
            return {};
        }
        if (kind == "pref" && Expect(5, "expect pref int|float|str KEY VALUE")) {
            command_.target = words_[3];
            command_.text = words_[4];
            if (words_[2] == "int") return As(ScriptAction::ExpectPrefInt, Number(4, NumberKind::Int, "an int"));
            if (words_[2] == "float") return As(ScriptAction::ExpectPrefFloat, Number(4, NumberKind::Float, "a float"));
            if (words_[2] == "str") return As(ScriptAction::ExpectPrefString);
            return "unknown preference type \"" + words_[2] + "\" (int, float or str)";
        }
        return error_.empty() ? "expected: expect text|active|pref ..." : error_;
    }

    std::string ParseDump() {
        if (Expect(2, "dump prefs|tree")) {
            if (words_[1] == "prefs") return As(ScriptAction::DumpPrefs);
            if (words_[1] == "tree") return As(ScriptAction::DumpTree);
        }
        return "expected: dump prefs|tree";
    }

    const std::vector<std::string>& words_;
    ScriptCommand& command_;
    std::string error_;
};
}  // namespace

bool Script::SplitLine(std::string_view line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::string word;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    word += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                } else {
                    word += line[i++];
                }
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
            words.push_back(std::move(word));
        } else {
            const std::size_t end = line.find_first_of(" \t\r", i);
            words.emplace_back(line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i));
            i = end == std::string_view::npos ? line.size() : end;
        }
    }
    return true;
}

Script Script::Parse(std::string_view text) {
    Script script;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = Trim(text.substr(start, end - start));
        ++lineNumber;
        start = end + 1;
        std::vector<std::string> words;
        std::string error;
        if (!SplitLine(line, words, error)) {
            script.errors.push_back({lineNumber, std::string(line), error});
            continue;
        }
        if (words.empty()) continue;
        ScriptCommand command;
        command.line = lineNumber;
        command.source = std::string(line);
        error = LineParser(words, command).Parse();
        if (error.empty()) script.commands.push_back(std::move(command));
        else script.errors.push_back({lineNumber, std::string(line), error});
    }
    return script;
}

bool Script::Load(const std::string& path, Script& script, std::string& error) {
    const std::string name = path == "-" ? "on standard input" : path;
    std::ifstream file;
    std::istream* in = &std::cin;
    if (path != "-") {
        std::error_code problem;
        if (std::filesystem::is_directory(path, problem)) {
            error = "the script " + path + " is a folder, not a file";
            return false;
        }
        file.open(path, std::ios::binary);
        if (!file) {
            error = "cannot read the script " + path;
            return false;
        }
        in = &file;
    }
    // Pipes and devices are welcome, so the size is known only by reading.
    std::string text;
    char buffer[64 * 1024];
    while (in->read(buffer, sizeof buffer) || in->gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in->gcount()));
        if (text.size() > kMaxBytes) {
            error = "the script " + name + " is larger than " + std::to_string(kMaxBytes / (1024 * 1024)) + " MiB";
            return false;
        }
    }
    script = Parse(text);
    return true;
}

}  // namespace engine
