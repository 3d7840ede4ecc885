#include "game/content/ResultPanelLayout.h"

#include "game/content/DataFileText.h"

#include <gtest/gtest.h>

#include <string>

// The card's bars are as long as the game's result screen has always drawn them: the
// experience bar 215 by 18, the stat bars 240 by 14.
TEST(ResultLayoutFile, TheShippedLayoutKeepsTheBarsAtTheirLengths) {
    const game::ResultPanelLayout& layout = game::ResultPanelLayoutContent().Get();
    EXPECT_EQ(layout.card.expBar.size, glm::vec2(215.0f, 18.0f));
    EXPECT_EQ(layout.card.stats.bar.size, glm::vec2(240.0f, 14.0f));
    EXPECT_LE(layout.timing.fullBarSeconds + layout.timing.levelUpSeconds, layout.timing.longestSeconds);
}

TEST(ResultLayoutFile, ABrokenCopyIsRefusedNamingTheFileAndTheEntry) {
    const std::string shipped = ShippedText("match/result_layout.json");
    const struct {
        std::string from;
        std::string to;
        std::string message;
    } cases[] = {
        {R"("scale": 1.28)", R"("scale": 0)", "result_layout.json: card scale: must be between 0.25 and 4"},
        {R"("rowStep": 52)", R"("rowStep": "wide")", "result_layout.json: card stats rowStep: must be a number"},
        {R"("title": {"anchor": [0.5, 1])", R"("title": {"anchor": [0.5, 2])",
         "result_layout.json: rewards title anchor: must be fractions of the screen from 0 to 1"},
        {R"("fullBarSeconds": 0.9)", R"("fullBarSecs": 0.9)",
         "result_layout.json: timing: unknown field \"fullBarSecs\""},
        {R"("returnHomeButton": {)", R"("homeButton": {)", "result_layout.json: unknown field \"homeButton\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        try {
            game::ReadResultPanelLayout(engine::DataNode::Parse(Replaced(shipped, c.from, c.to), "result_layout.json"));
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}
