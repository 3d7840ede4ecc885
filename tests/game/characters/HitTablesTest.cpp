/*
 * Checks that the shipped hit tables read, and that the reader refuses copies with a single slip.
 * Each case edits the shipped text, writes it to a temporary file, reads that file back and
 * compares the fault's words, so the edits depend on the exact spelling and spacing of hits.json.
 */
#include "game/content/characters/HitTables.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ShippedText() {
    std::ifstream file(game::AssetPath("fighters/hits.json"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// A copy of the shipped file with one edit, as a designer might make it.
std::filesystem::path BrokenCopy(const std::string& from, const std::string& to) {
    std::string text = ShippedText();
    // Only the first match is edited, which decides the index in messages such as characters[0].
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // A fatal check needs a void function, so a missing text is reported above and the replacement
    // skipped, as replacing at npos would throw.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    const std::filesystem::path folder = test_support::TempPath("strikeline-hits");
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(folder / "hits.json") << text;
    return folder / "hits.json";
}

TEST(HitTables, TheShippedFileReads) {
    const game::HitTables tables = game::ReadHitTables(game::AssetPath("fighters/hits.json"));
    ASSERT_NE(tables.DamageOf("Attack12"), nullptr);
    EXPECT_EQ(tables.DamageOf("Attack14"), nullptr);  // the test chain's strikes keep the damage before them
}

// Every fault names the file and the entry, so a designer finds it at once.
TEST(HitTables, ABrokenCopyIsRefusedNamingTheFileAndTheEntry) {
    struct Case {
        std::string from, to, message;
    };
    const Case cases[] = {
        {R"("Attack12": {"attack": 5})", R"("Attack12": {"attack": 5, "skill": 1})",
         "hits.json: damage Attack12: must give either \"attack\" or \"skill\" units"},
        {R"("Attack9": {"attack": 3})", R"("Atack9": {"attack": 3})",
         "hits.json: damage: \"Atack9\" is not an attack state with a flag of its own (Attack1-4, Attack7-15)"},
        {R"("groundPush": {"otherwise": 200})", R"("groundPush": {"Attack1": 300})",
         "hits.json: characters[0] groundPush: needs an \"otherwise\" push"},
        {R"("groundPush": {"Attack13": 300, "otherwise": 400})", R"("groundPush": {"otherwise": 400, "Attack13": 300})",
         "hits.json: characters[2] groundPush Attack13: comes after \"otherwise\", so it would never decide"},
        {R"("Attack14": ["own", 0.8]},)", R"("Attack14": ["mine", 0.8]},)",
         "hits.json: characters[0] placement Attack14[0]: must be a number or \"own\""},
        {R"({"up": 625, "back": 300, "gravity": true})", R"({"up": 625, "bak": 300, "gravity": true})",
         "hits.json: heavyThrow[2]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        const std::filesystem::path path = BrokenCopy(c.from, c.to);
        try {
            game::ReadHitTables(path);
            ADD_FAILURE() << "the broken copy was read";
        } catch (const engine::DataError& fault) {
            // Searches anywhere in the text, so the expected message may be only a part, as with
            // heavyThrow[2].
            EXPECT_NE(std::string(fault.what()).find(c.message), std::string::npos) << fault.what();
        }
        // Takes the folder with the file; BrokenCopy creates it again for the next case.
        std::filesystem::remove_all(path.parent_path());
    }
}

}  // namespace
