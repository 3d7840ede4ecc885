/*
 * Checks the reader of the mode pages' JSON, first on the shipped file and then on small texts
 * built here. The builders assemble a file that is valid except for one chosen part, and Refusal
 * turns the outcome into a string: the error's message, or an empty one when the text is accepted.
 * Refusals and acceptance can then be compared in the same way.
 */
#include "game/modes/ModePagesContent.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Parsing happens inside the try as well, so a DataError from either step is returned. An
// exception of another type escapes and fails the test.
std::string Refusal(const std::string& text) {
    try {
        game::ReadModePages(engine::DataNode::Parse(text, "mode_pages.json"));
    } catch (const engine::DataError& fault) {
        return fault.what();
    }
    return "";
}

// The comma goes before each entry except the first, so a count of 0 gives "[]".
std::string Chapters(int count) {
    std::string list;
    for (int k = 0; k < count; ++k) list += std::string(k ? ", " : "") + R"({"name": "C", "colours": ["#ffffff", "#000000"]})";
    return "[" + list + "]";
}

// Five stages, the last one given as `last`.
std::string Stages(const std::string& last, int count = 5) {
    const std::string plain = R"({"name": "S", "sky": ["#ffffff", "#000000"], "horizon": 0.3, "ground": ["#ffffff", "#000000"]})";
    std::string list;
    // This adds count - 1 plain stages, so `last` lands at index count - 1. With five stages that
    // is stages[4], the entry the expected messages name.
    for (int k = 0; k + 1 < count; ++k) list += plain + ", ";
    return "[" + list + last + "]";
}

std::string File(const std::string& chapters, const std::string& stages) {
    return R"({"chapters": )" + chapters + R"(, "stages": )" + stages + "}";
}

TEST(ModePagesContent, TheShippedFileHasAChapterCardPerChapterAndAPicturePerStage) {
    const game::ModePagesContent& content = game::ModePagesContentKind().Get();
    EXPECT_EQ(content.chapters.size(), 6u);
    EXPECT_EQ(content.stages.size(), 5u);
}

TEST(ModePagesContent, ABrokenFileIsRefusedNamingTheEntry) {
    // The fragment ends in a comma and stays open: each case that uses it adds the last member and
    // the closing brace. The sky case writes its own stage, since its fault is in a member the
    // fragment already holds.
    const std::string stage =
        R"({"name": "S", "sky": ["#ffffff", "#000000"], "horizon": 0.3, "ground": ["#ffffff", "#000000"], )";
    struct Case {
        std::string text;
        std::string refusal;
    };
    for (const Case& c : {
             // Each text has one fault, so the message cannot come from another check. The disc's
             // own edge just touches the border, 0.9 + 0.1 = 1.0, so it is the glow that takes it
             // outside.
             Case{File(Chapters(5), Stages(stage + "\"shapes\": []}")),
                  "mode_pages.json: chapters: must list 6 chapters, one per campaign chapter"},
             Case{File(Chapters(6), Stages(stage + "\"shapes\": []}", 4)),
                  "mode_pages.json: stages: must list 5 pictures, one per stage in stage order"},
             Case{File(Chapters(6), Stages(stage + R"("shapes": [{"shape": "box", "at": [0.95, 0.3], "size": [0.2, 0.1], "colour": "#ffffff"}]})")),
                  "mode_pages.json: stages[4] shapes[0]: must lie within the picture"},
             Case{File(Chapters(6), Stages(stage + R"("front": [{"shape": "star", "at": [0.5, 0.3], "size": [0.2, 0.1], "colour": "#ffffff"}]})")),
                  "mode_pages.json: stages[4] front[0] shape: must be one of \"box\", \"round\", found \"star\""},
             Case{File(Chapters(6), Stages(stage + R"("disc": {"at": [0.5, 0.9], "radius": 0.1, "colour": "#ffffff"}})")),
                  "mode_pages.json: stages[4] disc: must lie within the picture with its glow"},
             Case{File(Chapters(6), Stages(R"({"name": "S", "sky": ["#ffffff"], "horizon": 0.3, "ground": ["#ffffff", "#000000"]})")),
                  "mode_pages.json: stages[4] sky: must be two colours, top and bottom"},
         }) {
        SCOPED_TRACE(c.refusal);
        EXPECT_EQ(Refusal(c.text), c.refusal);
    }
    // A valid shape is accepted, so the cases above are not refused merely for having shapes. It
    // also shows that "front" and "disc" may be left out.
    EXPECT_EQ(Refusal(File(Chapters(6), Stages(stage + R"("shapes": [{"shape": "round", "at": [0.5, 0.3], "size": [0.4, 0.6], "colour": "#ffffff"}]})"))), "");
}

}  // namespace
