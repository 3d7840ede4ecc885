/*
 * Checks the result panel's layout in two ways: the loaded content must keep its bar sizes and
 * timing limits, and edited copies of match/result_layout.json must be refused with the path of
 * the bad entry.
 */
#include "game/content/ResultPanelLayout.h"

#include "support/DataEdits.h"

#include <gtest/gtest.h>

// The card's bars are as long as the game's result screen has always drawn them: the
// experience bar 215 by 18, the stat bars 240 by 14.
TEST(ResultLayoutFile, TheShippedLayoutKeepsTheBarsAtTheirLengths) {
    const game::ResultPanelLayout& layout = game::ResultPanelLayoutContent().Get();
    // Exact comparison works here because whole numbers of this size have exact float values.
    EXPECT_EQ(layout.card.expBar.size, glm::vec2(215.0f, 18.0f));
    EXPECT_EQ(layout.card.stats.bar.size, glm::vec2(240.0f, 14.0f));
    // One full bar and one level-up together may last as long as longestSeconds, but no longer.
    EXPECT_LE(layout.timing.fullBarSeconds + layout.timing.levelUpSeconds, layout.timing.longestSeconds);
}

// The mistyped timing is added beside the correct field, which stays, so the only thing left to
// refuse is the unknown name. The anchor keeps a valid 0.5 and breaks only its second part.
TEST(ResultLayoutFile, ABrokenCopyIsRefusedNamingTheFileAndTheEntry) {
    using Json = nlohmann::ordered_json;
    // clang-format off
    test_support::ExpectEachRefused(
        "match/result_layout.json", {
        {"a card drawn at no size", [](Json& f) { f["card"]["scale"] = 0; },
         "result_layout.json: card scale: must be between 0.25 and 4"},
        {"a row step in words", [](Json& f) { f["card"]["stats"]["rowStep"] = "wide"; },
         "result_layout.json: card stats rowStep: must be a number"},
        {"an anchor off the screen", [](Json& f) { f["rewards"]["title"]["anchor"] = {0.5, 2}; },
         "result_layout.json: rewards title anchor: must be fractions of the screen from 0 to 1"},
        {"a mistyped timing", [](Json& f) { f["timing"]["fullBarSecs"] = f["timing"]["fullBarSeconds"]; },
         "result_layout.json: timing: unknown field \"fullBarSecs\""},
        {"a missing button", [](Json& f) { f.erase("returnHomeButton"); },
         "result_layout.json: missing \"returnHomeButton\""},
        },
        [](const Json& file) { game::ReadResultPanelLayout(engine::DataNode::Parse(file.dump(), "result_layout.json")); });
    // clang-format on
}
