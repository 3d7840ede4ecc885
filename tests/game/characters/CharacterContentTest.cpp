/*
 * Checks the roster reader against the shipped character data, once as it stands and once with a
 * single fault put in. Both tests load fighters/characters.json as JSON and hand it to Read, which
 * turns it into a roster. The first inspects the result character by character; the second gives
 * ExpectEachRefused a table of edits, each beside the full message it must produce.
 */
#include "game/content/ContentLibrary.h"
#include "game/content/characters/CharacterContent.h"

#include "support/DataEdits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = nlohmann::ordered_json;

// The edited JSON is written back to text and parsed afresh, so the reader gets a document just as
// it would from disk. The name passed here is what the expected messages begin with.
auto Read(const Json& file) { return game::ReadCharacterRoster(engine::DataNode::Parse(file.dump(), "characters.json")); }

}  // namespace

TEST(CharacterContent, TheShippedFileGivesSixPeopleInTwoPalettesEach) {
    const game::CharacterRoster roster = Read(test_support::ShippedJson("fighters/characters.json"));
    // Later steps count on the full roster, so a wrong size ends the test here.
    ASSERT_EQ(roster.characters.size(), static_cast<std::size_t>(game::kFighterCount));
    for (std::size_t a = 0; a < roster.characters.size(); ++a) {
        const game::CharacterContent& c = roster.characters[a];
        SCOPED_TRACE(c.look.name);
        // The alternate palette changes the colours it names and nothing else.
        EXPECT_EQ(c.alternate.palette.at("skin"), c.look.palette.at("skin"));
        EXPECT_NE(c.alternate.palette.at("glow"), c.look.palette.at("glow"));
        EXPECT_EQ(c.alternate.build.height, c.look.build.height);
        // The effect id has to equal the character's place in the list, so reordering the entries
        // means renumbering them.
        EXPECT_EQ(c.movement.idEnergyEffect, static_cast<int>(a));
        // Starting at a + 1 compares each pair once and no character with itself.
        for (std::size_t b = a + 1; b < roster.characters.size(); ++b)
            EXPECT_NE(c.look.name, roster.characters[b].look.name);
    }
}

// Each bad edit is refused with the entry it is in and what is wrong with it.
TEST(CharacterContent, ABadEditIsRefusedNamingTheEntry) {
    // Each row holds a label, an edit and the exact message. Entries count from zero: erase(5)
    // takes the sixth character away, which gives "found 5".
    test_support::ExpectEachRefused(
        "fighters/characters.json", {
        {"an unknown colour", [](Json& f) { f["characters"][0]["outfit"]["jacket"]["colour"] = "crimson"; },
         "characters.json: characters[0] outfit jacket colour: names no colour of the palette, found \"crimson\""},
        {"five characters", [](Json& f) { f["characters"].erase(5); },
         "characters.json: characters: must hold 6 characters, found 5"},
        {"a giant", [](Json& f) { f["characters"][2]["build"]["height"] = 3; },
         "characters.json: characters[2] build height: must be between 1.2 and 2.4, found 3"},
        {"an alternate for nothing", [](Json& f) { f["characters"][3]["alternate"]["cape"] = "#ffffff"; },
         "characters.json: characters[3] alternate cape: names no colour of the palette"},
        {"a bone the skeleton lacks", [](Json& f) { f["characters"][0]["pieces"][0]["bone"] = "Tail"; },
         "characters.json: characters[0] pieces[0] bone: names no bone of the skeleton, found \"Tail\""},
        {"a pair from the right", [](Json& f) { f["characters"][0]["pieces"][0]["bone"] = "RightHand"; },
         "characters.json: characters[0] pieces[0] bone: a pair is given on a bone of the figure's left"},
        {"a missing jump", [](Json& f) { f["characters"][1]["template"].erase("speedJumpUp"); },
         "characters.json: characters[1] template: missing \"speedJumpUp\""},
        {"a garment no one makes", [](Json& f) { f["characters"][4]["outfit"]["cape"] = Json::object(); },
         "characters.json: characters[4] outfit: unknown field \"cape\""},
        {"a palette without a glow", [](Json& f) { f["characters"][5]["palette"].erase("glow"); },
         "characters.json: characters[5] palette: missing the colour \"glow\""},
        },
        [](const Json& file) { Read(file); });
}
