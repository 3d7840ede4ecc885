/*
 * Makes one bad edit at a time to settings/quality.json and expects ReadQualityLevels to refuse it
 * with a message leading to the level and field at fault.
 */
#include "game/content/QualityLevels.h"

#include "support/DataEdits.h"

#include <gtest/gtest.h>

namespace {

using Json = nlohmann::ordered_json;

// The edited JSON goes back to text so that it passes through DataNode::Parse; the name given
// there is what the messages begin with.
void Read(const Json& file) { game::ReadQualityLevels(engine::DataNode::Parse(file.dump(), "quality.json")); }

// A designer's slip in the quality table is refused with the file and the level named,
// before any scene is built.
TEST(QualityLevelsFile, ABrokenCopyIsRefusedNamingTheLevel) {
    // The edits lean on the file's present contents: erase(5) needs a sixth level, and vignette is
    // a duplicate only while level 4 also lists it at a place other than 2.
    test_support::ExpectEachRefused(
        "settings/quality.json", {
        {"five levels", [](Json& f) { f["levels"].erase(5); },
         "quality.json: levels: has 5 levels; the settings offer 6"},
        {"three samples", [](Json& f) { f["levels"][3]["antiAliasing"] = 3; },
         "quality.json: levels[3] antiAliasing: must be 0, 2, 4 or 8 samples"},
        {"soft shadows", [](Json& f) { f["levels"][1]["shadows"] = "soft"; },
         "quality.json: levels[1] shadows: must be one of"},
        {"an effect the renderer lacks", [](Json& f) { f["levels"][5]["effects"][0] = "lensFlare"; },
         "quality.json: levels[5] effects[0]: \"lensFlare\" is no effect"},
        {"an effect named twice", [](Json& f) { f["levels"][4]["effects"][2] = "vignette"; },
         "quality.json: levels[4] effects[2]: \"vignette\" is named twice"},
        {"a level without its name", [](Json& f) { f["levels"][0].erase("name"); },
         "quality.json: levels[0]: missing \"name\""},
        },
        Read);
}

}  // namespace
