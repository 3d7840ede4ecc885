#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

using app::ParseCommandLine;
using PrefValue = std::variant<int, float, std::string>;

TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    const auto result = ParseCommandLine({"--headless", "--frames", "240", "--scene=Gameplay", "--pref",
                                          "TypeGame=s:Training", "--pref=IDEnemyTraining=i:3", "--pref",
                                          "SoundSlider=f:0.5", "--profile", "/tmp/p.sqlite", "--seed", "9",
                                          "--fixed-dt", "0.02", "--window", "1920x1080", "--fullscreen",
                                          "--screenshot", "shot.png", "--script", "-", "--hash-log=run.hashes",
                                          "--ads", "fail", "--ads-load-seconds=30"});
    ASSERT_EQ(result.error, "");
    const app::AppOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 240);
    EXPECT_EQ(o.scene, "Gameplay");
    ASSERT_EQ(o.prefs.size(), 3u);
    EXPECT_EQ(o.prefs[0].key, "TypeGame");
    EXPECT_EQ(o.prefs[0].value, PrefValue(std::string("Training")));
    EXPECT_EQ(o.prefs[1].key, "IDEnemyTraining");
    EXPECT_EQ(o.prefs[1].value, PrefValue(3));
    EXPECT_EQ(o.prefs[2].value, PrefValue(0.5f));
    EXPECT_EQ(o.profilePath, "/tmp/p.sqlite");
    EXPECT_EQ(o.seed, 9u);
    EXPECT_DOUBLE_EQ(o.fixedDelta, 0.02);
    EXPECT_EQ(o.windowWidth, 1920);
    EXPECT_EQ(o.windowHeight, 1080);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.screenshotPath, "shot.png");
    EXPECT_EQ(o.scriptPath, "-");
    EXPECT_EQ(o.hashLogPath, "run.hashes");
    EXPECT_EQ(o.adverts, "fail");
    EXPECT_EQ(o.advertLoadSeconds, 30.0f);
}

TEST(CommandLine, StringPrefKeepsEverythingAfterTheType) {
    const auto result = ParseCommandLine({"--pref", "NamePlayer=s:a=b:c "});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.prefs[0].value, PrefValue(std::string("a=b:c ")));
}

// The value reaches the store exactly as parsed: the edges of each type included.
TEST(CommandLine, PrefValuesAreParsedOnceAndKeptExactly) {
    struct Case {
        const char* argument;
        PrefValue value;
    };
    const Case cases[] = {
        {"Money=i:2147483647", std::numeric_limits<int>::max()},
        {"Debt=i:-2147483648", std::numeric_limits<int>::min()},
        {"Tiny=f:1e-40", 1e-40f},  // below the smallest normal float
        {"Least=f:1.4e-45", std::numeric_limits<float>::denorm_min()},
        {"Most=f:3.4028235e38", std::numeric_limits<float>::max()},
        {"Minus=f:-0", -0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const auto result = ParseCommandLine({"--pref", c.argument});
        ASSERT_EQ(result.error, "");
        const PrefValue& parsed = result.options.prefs[0].value;
        ASSERT_EQ(parsed.index(), c.value.index());
        if (const float* real = std::get_if<float>(&parsed))
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*real), std::bit_cast<std::uint32_t>(std::get<float>(c.value)));
        else
            EXPECT_EQ(parsed, c.value);
    }
}

TEST(CommandLine, NamesWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames expects a positive whole number, got \"0\""},
        {{"--frames", "12x"}, "--frames expects a positive whole number, got \"12x\""},
        {{"--seed", "-1"}, "--seed expects a non-negative whole number"},
        {{"--fixed-dt", "0"}, "--fixed-dt expects seconds between 0 and 1"},
        {{"--pref", "Money"}, "--pref expects KEY=i:NUMBER"},
        {{"--pref", "Money=i:lots"}, "--pref Money: \"lots\" is not a whole number"},
        {{"--pref", "Money=i:99999999999"}, "is not a whole number that fits in 32 bits"},
        {{"--pref", "Money=i: 5"}, "is not a whole number"},
        {{"--pref", "Vol=f:nan"}, "--pref Vol: \"nan\" is not a number"},
        {{"--pref", "Vol=f:1e39"}, "is not a number that fits in a float"},
        {{"--pref", "Vol=f:1e-50"}, "is not a number that fits in a float"},
        {{"--pref", "Money=x:1"}, "type must be i, f or s"},
        {{"--window", "100x100"}, "--window expects WIDTHxHEIGHT"},
        {{"--window", "wide"}, "--window expects WIDTHxHEIGHT"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--scene="}, "--scene expects a scene name"},
        {{"--ads", "maybe"}, "--ads expects ok, fail or none, got \"maybe\""},
        {{"--ads-load-seconds", "-1"}, "--ads-load-seconds expects seconds from 0 to 600"},
    };
    for (const Case& c : cases) {
        const auto result = ParseCommandLine(c.arguments);
        EXPECT_NE(result.error.find(c.message), std::string::npos)
            << "arguments: " << c.arguments[0] << "\nerror: " << result.error;
    }
}
