/*
 * Feeds script texts and files to the Script parser and checks the words, commands and errors that
 * come out. SplitLine cuts one line into words, Parse turns a whole text into commands and
 * collects an error for each malformed line, and Load reads the text from a file. A bad line does
 * not end the parse, so good lines after it still become commands.
 */
#include "engine/automation/Script.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

using namespace engine;

TEST(ScriptWords, SplitAtSpacesWithQuotedWordsAndComments) {
    // Inside quotes a backslash keeps a quote or a backslash as text, # starts no comment, and an
    // empty pair still counts as a word. A line that is only a comment succeeds with no words.
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {"click \"Canvas/Home Page/Play\"", {"click", "Canvas/Home Page/Play"}},
        {"  pref   str  Name  \"Kai \\\"the\\\" \\\\ one\"", {"pref", "str", "Name", "Kai \"the\" \\ one"}},
        {"expect text \"Canvas/Label\" \"\"", {"expect", "text", "Canvas/Label", ""}},
        {"wait frames 3 # settle", {"wait", "frames", "3"}},
        {"type \"a # b\"", {"type", "a # b"}},
        {"# only a comment", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> words;
        std::string error;
        ASSERT_TRUE(Script::SplitLine(c.line, words, error)) << c.line;
        EXPECT_EQ(words, c.words) << c.line;
    }
}

TEST(ScriptParse, EveryMalformedLineIsNamedWithItsNumberAndReason) {
    const Script script = Script::Parse(
        "scene MainMenu\n"
        "jump 3\n"
        "wait frames x\n"
        "click \"Canvas/Unclosed\n"
        "expect active \"Canvas/Panel\" maybe\n"
        "pref int Money lots\n"
        "key tap Hyper\n"
        "drag \"Canvas/Handle\" 10\n"
        "wait until active \"Canvas/Panel\" -1\n"
        "\n"
        "expect pref bool First OK\n"
        "wait seconds 0.5\n"
        "pref float Volume 1e39\n"
        "expect pref float Volume 1e-50\n"
        "pref int Money 2147483648\n");
    const std::vector<std::pair<int, std::string>> expected = {
        {2, "unknown command \"jump\""},
        {3, "not a whole number: \"x\""},
        {4, "unclosed quote"},
        {5, "expected true or false, not \"maybe\""},
        {6, "not an int: \"lots\""},
        {7, "unknown key \"Hyper\""},
        {8, "expected: drag \"PATH\" DX DY"},
        {9, "the timeout must be above 0"},
        {11, "unknown preference type \"bool\" (int, float or str)"},
        {13, "not a float: \"1e39\""},
        {14, "not a float: \"1e-50\""},
        {15, "not an int: \"2147483648\""},
    };
    ASSERT_EQ(script.errors.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(script.errors[i].line, expected[i].first);
        EXPECT_EQ(script.errors[i].message, expected[i].second) << "line " << expected[i].first;
    }
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[1].line, 12);
    EXPECT_EQ(script.commands[1].action, ScriptAction::WaitSeconds);
    EXPECT_DOUBLE_EQ(script.commands[1].number, 0.5);
}

TEST(ScriptParse, ArgumentsLandInTheirFields) {
    const Script script = Script::Parse(
        "drag \"Canvas/Jump\" 10 -40\n"
        "expect pref float SoundSlider 0.5\n"
        "wait until active \"Canvas/HomePage\"\n"
        "key down LeftArrow\n");
    ASSERT_TRUE(script.errors.empty());
    ASSERT_EQ(script.commands.size(), 4u);
    EXPECT_EQ(script.commands[0].target, "Canvas/Jump");
    EXPECT_EQ(script.commands[0].offset, glm::vec2(10.0f, -40.0f));
    EXPECT_EQ(script.commands[1].action, ScriptAction::ExpectPrefFloat);
    EXPECT_EQ(script.commands[1].target, "SoundSlider");
    EXPECT_DOUBLE_EQ(script.commands[1].number, 0.5);
    // The third line gives no timeout, so the default fills the field that elsewhere holds a float
    // value or seconds.
    EXPECT_DOUBLE_EQ(script.commands[2].number, Script::kDefaultTimeout);
    EXPECT_EQ(script.commands[3].key, Key::LeftArrow);
}

TEST(ScriptLoad, ReadsAFileAndNamesOneThatCannotBeRead) {
    const std::string path = test_support::TempPath("strikeline_script_load.txt").string();
    {
        // The stream closes at the end of this block, so the text is in the file before Load reads
        // it.
        std::ofstream file(path);
        file << "wait frames 2\nkey tap H\n";
    }
    Script script;
    std::string error;
    ASSERT_TRUE(Script::Load(path, script, error)) << error;
    EXPECT_EQ(script.commands.size(), 2u);
    std::remove(path.c_str());

    EXPECT_FALSE(Script::Load(path, script, error));
    EXPECT_EQ(error, "cannot read the script " + path);
}

TEST(ScriptLoad, RefusesAFolderAndAScriptWithoutEnd) {
    Script script;
    std::string error;
    EXPECT_FALSE(Script::Load(::testing::TempDir(), script, error));
    EXPECT_EQ(error, "the script " + ::testing::TempDir() + " is a folder, not a file");
    // This device has no end and reports no size, so the limit has to hold on the bytes actually
    // read.
    EXPECT_FALSE(Script::Load("/dev/zero", script, error));
    EXPECT_EQ(error, "the script /dev/zero is larger than 1 MiB");
}
