/*
 * Turns the program's arguments into an AppOptions or a single error message, and holds the help
 * text. ParseCommandLine walks the arguments once: flags are set on the spot, and any other name
 * is looked up in the table from ValueOptions, whose handler checks the value and stores it. A
 * handler that refuses a value fills the error, which ends the walk at the first bad argument.
 * Rules between options wait for CheckCombinations after the walk, so they hold whatever order the
 * options came in.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

namespace app {
namespace {

// Succeeds only when the whole text is one number: "12x" stops before the end and fails, and so
// does an empty text. A number too large for the type fails too, rather than being cut to fit.
// After a failure such as "12x" the 12 has already been written to out, so callers parse into a
// local and copy it on success.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && ptr == end;
}

bool ParsePref(const std::string& text, PrefWrite& out, std::string& error) {
    const std::size_t equals = text.find('=');
    // The size is tested before the colon is read, which keeps equals + 2 inside the text. In
    // "Score1=i:2" the equals sign is at 6, the type at 7, the colon at 8 and the value starts at
    // 9. An empty value passes here, as in "Name=s:"; the number types refuse it below.
    if (equals == std::string::npos || equals == 0 || text.size() < equals + 3 || text[equals + 2] != ':') {
        error = "--pref expects KEY=i:NUMBER, KEY=f:NUMBER or KEY=s:TEXT, got \"" + text + "\"";
        return false;
    }
    // The first equals sign ends the key, so a key cannot contain one but a text value can.
    out.key = text.substr(0, equals);
    const char type = text[equals + 1];
    const std::string value = text.substr(equals + 3);
    int intValue = 0;
    float floatValue = 0.0f;
    switch (type) {
        case 'i':
            // The comma stores the value and then returns true. The type of the right-hand side
            // picks the variant's alternative, so an int has to be assigned here and a float
            // below.
            if (ParseNumber(value, intValue)) return out.value = intValue, true;
            error = "--pref " + out.key + ": \"" + value + "\" is not a whole number that fits in 32 bits";
            return false;
        case 'f':
            // from_chars also reads "inf" and "nan" as numbers, hence the extra test for a finite
            // value.
            if (ParseNumber(value, floatValue) && std::isfinite(floatValue)) return out.value = floatValue, true;
            error = "--pref " + out.key + ": \"" + value + "\" is not a number that fits in a float";
            return false;
        case 's': return out.value = value, true;
        default:
            error = "--pref " + out.key + ": type must be i, f or s, got '" + std::string(1, type) + "'";
            return false;
    }
}

// Splits at the first x, so "1280x720x2" fails on its second part, "720x2". Both limits are
// inclusive, and the options are written only after both sides pass; a refused size leaves the
// earlier one in place.
bool ParseWindowSize(const std::string& text, AppOptions& options) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int width = 0;
    int height = 0;
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) return false;
    if (width < 320 || height < 200 || width > 16384 || height > 16384) return false;
    options.windowWidth = width;
    options.windowHeight = height;
    return true;
}

// A fighter of the roster as the menus number them, 1 to 6.
bool ParseCharacter(const std::string& name, const std::string& text, std::optional<int>& out, std::string& error) {
    int number = 0;
    // Stored counting from 0: "3" becomes 2. Whoever prints the character has to add the 1 back.
    if (ParseNumber(text, number) && number >= 1 && number <= 6) return out = number - 1, true;
    error = name + " expects a character from 1 to 6, got \"" + text + "\"";
    return false;
}

// The AI's level by name (any case) or number: easy 1, normal 2, hard 3, veryhard 4.
bool ParseLevel(const std::string& name, const std::string& text, std::optional<int>& out, std::string& error) {
    static const std::map<std::string, int> names = {{"easy", 1}, {"normal", 2}, {"hard", 3}, {"veryhard", 4}};
    std::string lower;
    // The cast to unsigned char is needed because tolower is undefined for the negative values a
    // plain char can hold.
    for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    int number = 0;
    // Names are tried first, then digits. Setting the number back to 0 after a failed parse
    // matters: "2x" leaves a 2 behind, which would otherwise pass the range test below as a valid
    // level.
    if (const auto named = names.find(lower); named != names.end()) number = named->second;
    else if (!ParseNumber(text, number)) number = 0;
    if (number >= 1 && number <= 4) return out = number, true;
    error = name + " expects a level: easy, normal, hard, veryhard or 1 to 4, got \"" + text + "\"";
    return false;
}

// Options that make sense only with others, and pairs that cannot go together.
std::string CheckCombinations(const AppOptions& o, const std::vector<std::string>& given) {
    // Asks whether an option was typed, not what it holds. Options with a default, such as the
    // scene or the fixed delta, look the same whether they were given or not.
    auto was = [&given](std::string_view name) { return std::find(given.begin(), given.end(), name) != given.end(); };
    if (o.monkeySeconds && o.scriptPath) return "--monkey and --script both drive the game; use one";
    for (const char* name : {"--p1", "--p2", "--level", "--p1-level", "--p2-level", "--matches", "--report", "--soak"})
        if (was(name) && !o.exhibition) return std::string(name) + " belongs to an exhibition; add --exhibition";
    // The rules from here on concern exhibitions only. They run from general to particular, and
    // the first one broken supplies the message; an empty string means all is well.
    if (!o.exhibition) return {};
    for (const char* name : {"--scene", "--monkey"})
        if (was(name)) return std::string("--exhibition plays its own match; it takes no ") + name;
    // On screen the sides may still be chosen, but options that count or measure matches are
    // refused.
    if (!o.headless) {
        for (const char* name : {"--matches", "--report", "--soak"})
            if (was(name)) return std::string(name) + " needs --headless: on screen the exhibition plays until a key is pressed";
        return {};
    }
    // A headless exhibition still accepts --seed, the sides and --matches; what it refuses here
    // would steer or record an ordinary run.
    for (const char* name : {"--frames", "--fixed-dt", "--pref", "--profile", "--script", "--screenshot", "--hash-log"})
        if (was(name))
            return std::string("a headless exhibition plays whole matches on its own store; it takes no ") + name;
    if (o.report && o.soak) return "--report and --soak are two different runs; use one";
    // A soak may fix its sides, while the report goes through them all itself.
    if (o.report)
        for (const char* name : {"--p1", "--p2", "--level", "--p1-level", "--p2-level"})
            if (was(name)) return std::string("--report plays every pairing of characters and levels; it takes no ") + name;
    return {};
}

using ValueOption = std::function<bool(const std::string& value, AppOptions&, std::string& error)>;

// The table is built on the first call and lives until the program ends, so the reference and
// iterators into it stay valid. A handler returns true once it has stored its value, or false with
// the error filled in. Names must match in full; abbreviations are unknown options.
const std::map<std::string, ValueOption>& ValueOptions() {
    static const std::map<std::string, ValueOption> options = {
        {"--frames", [](const std::string& v, AppOptions& o, std::string& e) {
             long long frames = 0;
             if (ParseNumber(v, frames) && frames > 0) return o.frames = frames, true;
             e = "--frames expects a positive whole number, got \"" + v + "\"";
             return false;
         }},
        {"--scene", [](const std::string& v, AppOptions& o, std::string& e) {
             if (!v.empty()) return o.scene = v, true;
             e = "--scene expects a scene name";
             return false;
         }},
        {"--pref", [](const std::string& v, AppOptions& o, std::string& e) {
             PrefWrite write;
             // ParsePref has already written the message, so it is passed on untouched.
             if (!ParsePref(v, write, e)) return false;
             // Each --pref adds a write, in the order given, where most other options given twice
             // keep the last value.
             o.prefs.push_back(write);
             return true;
         }},
        {"--profile", [](const std::string& v, AppOptions& o, std::string& e) {
             if (!v.empty()) return o.profilePath = v, true;
             e = "--profile expects a file path";
             return false;
         }},
        {"--seed", [](const std::string& v, AppOptions& o, std::string& e) {
             unsigned long long seed = 0;
             // The type is unsigned, so from_chars accepts no minus sign and "-1" is refused
             // instead of wrapping round to a huge seed.
             if (ParseNumber(v, seed)) return o.seed = seed, true;
             e = "--seed expects a non-negative whole number, got \"" + v + "\"";
             return false;
         }},
        {"--fixed-dt", [](const std::string& v, AppOptions& o, std::string& e) {
             double seconds = 0.0;
             // Zero is refused and 1 is allowed. A NaN fails the comparison with 0, and infinity
             // fails the upper limit, so no separate test for finite values is needed.
             if (ParseNumber(v, seconds) && seconds > 0.0 && seconds <= 1.0) return o.fixedDelta = seconds, true;
             e = "--fixed-dt expects seconds between 0 and 1, got \"" + v + "\"";
             return false;
         }},
        {"--script", [](const std::string& v, AppOptions& o, std::string& e) {
             if (!v.empty()) return o.scriptPath = v, true;
             e = "--script expects a file path or -";
             return false;
         }},
        {"--screenshot", [](const std::string& v, AppOptions& o, std::string& e) {
             if (!v.empty()) return o.screenshotPath = v, true;
             e = "--screenshot expects a file path";
             return false;
         }},
        {"--hash-log", [](const std::string& v, AppOptions& o, std::string& e) {
             if (!v.empty()) return o.hashLogPath = v, true;
             e = "--hash-log expects a file path";
             return false;
         }},
        {"--monkey", [](const std::string& v, AppOptions& o, std::string& e) {
             double seconds = 0.0;
             // There is no upper limit here, so infinity has to be ruled out explicitly.
             if (ParseNumber(v, seconds) && seconds > 0.0 && std::isfinite(seconds)) return o.monkeySeconds = seconds, true;
             e = "--monkey expects seconds of play above 0, got \"" + v + "\"";
             return false;
         }},
        {"--p1", [](const std::string& v, AppOptions& o, std::string& e) { return ParseCharacter("--p1", v, o.character1, e); }},
        {"--p2", [](const std::string& v, AppOptions& o, std::string& e) { return ParseCharacter("--p2", v, o.character2, e); }},
        {"--p1-level", [](const std::string& v, AppOptions& o, std::string& e) { return ParseLevel("--p1-level", v, o.level1, e); }},
        {"--p2-level", [](const std::string& v, AppOptions& o, std::string& e) { return ParseLevel("--p2-level", v, o.level2, e); }},
        {"--level", [](const std::string& v, AppOptions& o, std::string& e) {
             // Sets both sides, so order counts: "--level hard --p1-level easy" gives levels 1 and
             // 3, while the reverse order gives 3 and 3.
             if (!ParseLevel("--level", v, o.level1, e)) return false;
             o.level2 = o.level1;
             return true;
         }},
        {"--matches", [](const std::string& v, AppOptions& o, std::string& e) {
             int matches = 0;
             if (ParseNumber(v, matches) && matches > 0) return o.matches = matches, true;
             e = "--matches expects a positive whole number, got \"" + v + "\"";
             return false;
         }},
        {"--ads", [](const std::string& v, AppOptions& o, std::string& e) {
             // Compared exactly, so unlike a level's name the case matters.
             if (v == "ok" || v == "fail" || v == "none") return o.adverts = v, true;
             e = "--ads expects ok, fail or none, got \"" + v + "\"";
             return false;
         }},
        {"--ads-load-seconds", [](const std::string& v, AppOptions& o, std::string& e) {
             float seconds = 0.0f;
             // Zero is allowed. The upper limit also keeps out infinity, and a NaN fails both
             // comparisons.
             if (ParseNumber(v, seconds) && seconds >= 0.0f && seconds <= 600.0f) return o.advertLoadSeconds = seconds, true;
             e = "--ads-load-seconds expects seconds from 0 to 600, got \"" + v + "\"";
             return false;
         }},
        {"--window", [](const std::string& v, AppOptions& o, std::string& e) {
             if (ParseWindowSize(v, o)) return true;
             e = "--window expects WIDTHxHEIGHT (at least 320x200), got \"" + v + "\"";
             return false;
         }},
    };
    return options;
}

}  // namespace

// Expects the arguments without the program's own name, since the first element is already read as
// an option. When the error is not empty the options may be only partly filled, so callers must
// look at the error first.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    AppOptions& options = result.options;
    std::vector<std::string> given;  // option names in the order given
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        // Splits "--name=value" at the first equals sign only: "--pref=Score1=i:2" becomes the
        // name "--pref" and the value "Score1=i:2".
        if (const std::size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        // The bare name is recorded, without an inline value, because CheckCombinations compares
        // whole names.
        given.push_back(name);
        if (name == "--headless" || name == "--fullscreen" || name == "--help" || name == "-h" || name == "--version" ||
            name == "--exhibition" || name == "--report" || name == "--soak") {
            // Even an empty value counts, so "--headless=" is refused as well.
            if (inlineValue) {
                result.error = name + " takes no value";
                return result;
            }
            if (name == "--headless") options.headless = true;
            else if (name == "--fullscreen") options.fullscreen = true;
            else if (name == "--version") options.showVersion = true;
            else if (name == "--exhibition") options.exhibition = true;
            else if (name == "--report") options.report = true;
            else if (name == "--soak") options.soak = true;
            else options.showHelp = true;
            continue;
        }
        const auto option = ValueOptions().find(name);
        if (option == ValueOptions().end()) {
            result.error = "unknown option \"" + arguments[i] + "\"";
            return result;
        }
        // Without an inline value the next argument is taken as it stands, even if it starts with
        // a dash, which "--script -" relies on. Advancing i keeps the loop from reading that value
        // as an option.
        if (!inlineValue) {
            if (i + 1 >= arguments.size()) {
                result.error = name + " needs a value";
                return result;
            }
            inlineValue = arguments[++i];
        }
        if (!option->second(*inlineValue, options, result.error)) return result;
    }
    result.error = CheckCombinations(options, given);
    // This replaces only the default scene in a valid command line, as --scene together with
    // --exhibition has just been refused.
    if (options.exhibition) options.scene = "Gameplay";
    return result;
}

// The defaults named in this text are written by hand. They repeat values in AppOptions and in the
// headless exhibition's runs, so a change there has to be made here too.
std::string UsageText() {
    return "Usage: strikeline [options]\n"
           "  --headless             no window, audio or GL; fixed-delta frames\n"
           "  --frames N             stop after N frames\n"
           "  --fixed-dt S           real seconds per headless frame (default 1/120)\n"
           "  --scene NAME           start in this scene instead of \"Splash\"\n"
           "  --pref KEY=i:5|f:0.5|s:text\n"
           "                         write a preference before the first frame (repeatable)\n"
           "  --profile PATH         preference store file\n"
           "  --seed N               seed of the random source\n"
           "  --script FILE          run an automation script; '-' reads standard input\n"
           "  --screenshot PATH      save the last rendered frame as PNG on exit\n"
           "  --hash-log FILE        write a fingerprint of the simulation at every frame\n"
           "  --monkey SECONDS       random input (seeded by --seed) in every scene, checked\n"
           "                         every frame; stops at the first violation\n"
           "  --exhibition           the game plays itself: on screen until a key or click\n"
           "                         returns to the menu; headless, whole matches round by round\n"
           "  --p1 N, --p2 N         exhibition: the characters (1 to 6; drawn when not given)\n"
           "  --level L              exhibition: both sides' level: easy, normal, hard, veryhard\n"
           "  --p1-level L, --p2-level L\n"
           "                         exhibition: one side's level (default veryhard)\n"
           "  --matches N            headless exhibition: play N matches (default 1)\n"
           "  --report               headless exhibition: the balance report over every pairing\n"
           "                         of characters and levels (N matches, default one each)\n"
           "  --soak                 headless exhibition: N matches (default 1000) in one process;\n"
           "                         prints resident memory after the first ten and at the end\n"
           "  --ads ok|fail|none     adverts load, fail to load, or are absent (default: the\n"
           "                         setting in assets/ads/adverts.json)\n"
           "  --ads-load-seconds S   real seconds an advert takes to load\n"
           "  --window WxH           window size (default 1280x720)\n"
           "  --fullscreen           start in fullscreen (F11 toggles)\n"
           "  --version              print the version\n"
           "  --help                 print this help\n";
}

}  // namespace app
