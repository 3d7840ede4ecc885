#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

// A `--pref KEY=i:5|f:0.5|s:text` write, its value as parsed.
struct PrefWrite {
    std::string key;
    std::variant<int, float, std::string> value;
};

struct AppOptions {
    bool headless = false;
    std::optional<long long> frames;  // stop after this many frames
    std::string scene = "Splash";
    std::vector<PrefWrite> prefs;
    std::optional<std::string> profilePath;
    std::optional<unsigned long long> seed;
    double fixedDelta = 1.0 / 120.0;  // real delta of a headless frame
    std::optional<std::string> scriptPath;  // '-' reads standard input
    std::optional<std::string> screenshotPath;
    std::optional<std::string> hashLogPath;  // a fingerprint of the simulation every frame
    std::optional<double> monkeySeconds;     // seeded random input for this long, checked every frame
    // The game plays itself: an AI drives both fighters. On screen an attract mode, headless
    // whole matches printed round by round, or the balance report.
    bool exhibition = false;
    std::optional<int> character1;  // the person's side, 0 to 5 (given as 1 to 6)
    std::optional<int> character2;  // the opponent
    std::optional<int> level1;      // the AI's level on each side, 1 (Easy) to 4 (VeryHard)
    std::optional<int> level2;
    std::optional<int> matches;  // headless: how many matches
    bool report = false;         // headless: the balance report over every pairing
    bool soak = false;           // headless: many matches in one process, resident memory measured
    std::optional<std::string> adverts;      // "ok", "fail" or "none", in place of the configuration's
    std::optional<float> advertLoadSeconds;  // in place of the configuration's load time
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    bool showHelp = false;
    bool showVersion = false;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the command line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

}  // namespace app
