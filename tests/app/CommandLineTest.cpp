/*
 * Feeds argument lists to ParseCommandLine and checks the result, which carries both the parsed
 * options and an error text. An empty error marks success, so tests of good input assert that
 * before they read the options. Tests of bad input run a table of argument lists and look for a
 * telling piece of the error text. Together they pin down the two spellings of an option, the
 * exact value of a preference, the wording of refusals and the combinations an exhibition accepts.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

using app::ParseCommandLine;
using PrefValue = std::variant<int, float, std::string>;

// One long command line mixes "--name value" with "--name=value", so a value taken from the wrong
// word would also upset the options after it.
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
    // The checks below index the first three entries, so a wrong count must stop the test here.
    // Entries keep the order of the command line.
    ASSERT_EQ(o.prefs.size(), 3u);
    EXPECT_EQ(o.prefs[0].key, "TypeGame");
    EXPECT_EQ(o.prefs[0].value, PrefValue(std::string("Training")));
    EXPECT_EQ(o.prefs[1].key, "IDEnemyTraining");
    // Equality of variants compares the held type as well as the value: an int 3 matches here, a
    // float 3.0f would not.
    EXPECT_EQ(o.prefs[1].value, PrefValue(3));
    EXPECT_EQ(o.prefs[2].value, PrefValue(0.5f));
    EXPECT_EQ(o.profilePath, "/tmp/p.sqlite");
    EXPECT_EQ(o.seed, 9u);
    EXPECT_DOUBLE_EQ(o.fixedDelta, 0.02);
    EXPECT_EQ(o.windowWidth, 1920);
    EXPECT_EQ(o.windowHeight, 1080);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.screenshotPath, "shot.png");
    // A lone "-" after --script is its value and is not taken for another option.
    EXPECT_EQ(o.scriptPath, "-");
    EXPECT_EQ(o.hashLogPath, "run.hashes");
    EXPECT_EQ(o.adverts, "fail");
    EXPECT_EQ(o.advertLoadSeconds, 30.0f);
}

// The first "=" ends the key and the colon after "s" ends the type. The later "=" and ":" stay in
// the value, as does the trailing space.
TEST(CommandLine, StringPrefKeepsEverythingAfterTheType) {
    const auto result = ParseCommandLine({"--pref", "NamePlayer=s:a=b:c "});
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.options.prefs[0].value, PrefValue(std::string("a=b:c ")));
}

// The value reaches the store exactly as parsed: the edges of each type included.
TEST(CommandLine, PrefValuesAreParsedOnceAndKeptExactly) {
    struct Case {
        const char* argument;
        // The type of each literal in the table picks the variant's alternative, so a row states
        // the expected type along with the value.
        PrefValue value;
    };
    // The integers are the two ends of a 32-bit int. 1.4e-45 rounds to the smallest positive float
    // and 3.4028235e38 to the largest finite one, so neither may be refused as out of range.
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
        // Must stop on a mismatch: the branch below calls std::get<float> on the expected value,
        // which throws when that holds another type.
        ASSERT_EQ(parsed.index(), c.value.index());
        // Floats are compared by their bits because -0.0f == 0.0f is true, and a lost minus sign
        // would pass an ordinary comparison.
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
    // 99999999999 exceeds the int maximum of 2147483647, and 1e39 the float maximum of about
    // 3.4e38. 1e-50 lies so far below the smallest positive float, about 1.4e-45, that it would
    // round to zero; it is refused, while 1e-40 in the table above is accepted. A number must fill
    // the whole value, so "12x" and " 5" fail too.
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
        // find returns npos when the piece is absent, also for an empty error, so bad input that
        // is wrongly accepted fails here as well.
        EXPECT_NE(result.error.find(c.message), std::string::npos)
            << "arguments: " << c.arguments[0] << "\nerror: " << result.error;
    }
}

// Levels are given by name or number: Easy becomes 1, and 3 stays 3. The scene must come out as
// Gameplay although no --scene is passed.
TEST(CommandLine, ReadsTheExhibitionsSidesAndLevels) {
    const auto result = ParseCommandLine({"--exhibition", "--p1", "2", "--p2=6", "--p1-level", "Easy", "--p2-level", "3"});
    ASSERT_EQ(result.error, "");
    const app::AppOptions& o = result.options;
    EXPECT_TRUE(o.exhibition);
    EXPECT_EQ(o.scene, "Gameplay");
    EXPECT_EQ(o.character1, 1);  // the menus' numbers, 1 to 6, are characters 0 to 5
    EXPECT_EQ(o.character2, 5);
    EXPECT_EQ(o.level1, 1);
    EXPECT_EQ(o.level2, 3);

    // --level fills both sides at once: veryhard gives 4 for each. --matches is accepted because
    // --headless is present.
    const auto both = ParseCommandLine({"--headless", "--exhibition", "--level", "veryhard", "--matches", "4"});
    ASSERT_EQ(both.error, "");
    EXPECT_EQ(both.options.level1, 4);
    EXPECT_EQ(both.options.level2, 4);
    EXPECT_EQ(both.options.matches, 4);
    EXPECT_FALSE(both.options.character1.has_value());  // drawn for each match

    const auto report = ParseCommandLine({"--headless", "--exhibition", "--report", "--matches", "1152", "--seed", "5"});
    ASSERT_EQ(report.error, "");
    EXPECT_TRUE(report.options.report);
}

TEST(CommandLine, RefusesExhibitionArgumentsThatCannotBePlayed) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // The first rows hold values out of range or of the wrong kind; most later ones hold options
    // that clash or lack a partner.
    const Case cases[] = {
        {{"--exhibition", "--p1", "0"}, "--p1 expects a character from 1 to 6, got \"0\""},
        {{"--exhibition", "--p2", "7"}, "--p2 expects a character from 1 to 6, got \"7\""},
        {{"--exhibition", "--p1", "two"}, "--p1 expects a character from 1 to 6"},
        {{"--exhibition", "--level", "disable"}, "--level expects a level: easy, normal, hard, veryhard or 1 to 4"},
        {{"--exhibition", "--p2-level", "0"}, "--p2-level expects a level"},
        {{"--exhibition", "--p1-level", "5"}, "--p1-level expects a level"},
        {{"--headless", "--exhibition", "--matches", "0"}, "--matches expects a positive whole number, got \"0\""},
        {{"--exhibition=yes"}, "--exhibition takes no value"},
        {{"--p1", "3"}, "--p1 belongs to an exhibition; add --exhibition"},
        {{"--headless", "--report"}, "--report belongs to an exhibition"},
        {{"--exhibition", "--matches", "3"}, "--matches needs --headless"},
        {{"--exhibition", "--report"}, "--report needs --headless"},
        {{"--exhibition", "--soak"}, "--soak needs --headless"},
        {{"--headless", "--exhibition", "--soak", "--report"}, "--report and --soak are two different runs; use one"},
        {{"--exhibition", "--scene", "MainMenu"}, "--exhibition plays its own match; it takes no --scene"},
        {{"--exhibition", "--monkey", "5"}, "it takes no --monkey"},
        {{"--headless", "--exhibition", "--pref", "Money=i:5"}, "a headless exhibition plays whole matches on its own store; it takes no --pref"},
        {{"--headless", "--exhibition", "--profile", "p.sqlite"}, "it takes no --profile"},
        {{"--headless", "--exhibition", "--frames", "10"}, "it takes no --frames"},
        {{"--headless", "--exhibition", "--report", "--level", "easy"}, "--report plays every pairing of characters and levels; it takes no --level"},
    };
    for (const Case& c : cases) {
        const auto result = ParseCommandLine(c.arguments);
        // The whole list is printed, since a refusal often comes from a combination and the first
        // word alone would not identify the row.
        EXPECT_NE(result.error.find(c.message), std::string::npos)
            << "arguments: " << ::testing::PrintToString(c.arguments) << "\nerror: " << result.error;
    }
}
