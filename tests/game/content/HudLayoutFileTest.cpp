/*
 * Checks that the shipped HUD layout loads and mirrors for the opponent, and that slips in it are
 * refused with a telling message. The refusal cases replace one piece of the shipped text in
 * memory and hand the result to the reader, so they also fail when that piece is no longer in the
 * file.
 */
#include "game/content/HudLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ShippedLayout() {
    std::ifstream file(game::AssetPath("match/hud_layout.json"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Takes the text by value, so the caller's shipped copy stays whole for the next case. If the
// piece is missing, the failure is noted and the text returned unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(HudLayoutFile, TheShippedLayoutReadsAndMirrorsTheOpponentsSide) {
    const game::HudLayout& layout = game::HudLayoutContent().Get();
    EXPECT_GT(layout.controls.opacity, 0.2f);
    EXPECT_LT(layout.controls.opacity, 1.0f) << "the fight shows through the controls";
    // The opponent's HP frame stretches from the middle to the right edge, pivot on its right.
    const game::HudRect mirrored = layout.side.hpBar.Mirrored();
    // Mirroring about the middle turns a fraction x into 1 - x and swaps the ends, so a bar from 0
    // to 0.5 comes out as 0.5 to 1.
    EXPECT_EQ(mirrored.anchorMin.x, 0.5f);
    EXPECT_EQ(mirrored.anchorMax.x, 1.0f);
    EXPECT_EQ(mirrored.pivot.x, 1.0f);
    EXPECT_EQ(mirrored.position.x, -layout.side.hpBar.position.x);
    EXPECT_EQ(mirrored.size, layout.side.hpBar.size);
}

// A designer's slip is refused with the file and the entry named, before any scene is built.
TEST(HudLayoutFile, ABrokenCopyIsRefusedNamingTheFileAndTheEntry) {
    const std::string shipped = ShippedLayout();
    const struct {
        std::string from;
        std::string to;
        std::string message;
    } cases[] = {
        {R"("opacity": 0.62)", R"("opacity": 0.05)", "hud_layout.json: controls opacity: must be between 0.2 and 1"},
        {R"("pips": {"anchor": [0.5, 1])", R"("pips": {"anchor": [1.5, 1])",
         "hud_layout.json: side pips anchor: must be fractions of the screen from 0 to 1"},
        {R"("JumpButton": {"anchor": [1, 0], "position": [-492, 80], "size": [124, 124]})",
         R"("JumpButton": {"anchor": [1, 0], "position": [-492, 80], "size": [124, 100]})",
         "hud_layout.json: controls JumpButton size: a control is round"},
        {R"("round": {"anchor")", R"("rounds": {"anchor")", "hud_layout.json: unknown field \"rounds\""},
        {R"("size": [150, 150])", R"("size": [0, 150])", "hud_layout.json: side portrait size: must be above 0"},
        {R"("anchorTo": [0.5, 1])", R"("anchorTo": [0.5, 0])",
         "hud_layout.json: side hpBar anchorTo: must lie right of and above \"anchor\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        try {
            game::ReadHudLayout(engine::DataNode::Parse(Replaced(shipped, c.from, c.to), "hud_layout.json"));
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& error) {
            // With position 0, rfind can match only at the start, so the fault must begin with the
            // file name passed to Parse; what follows the expected message is free.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}
