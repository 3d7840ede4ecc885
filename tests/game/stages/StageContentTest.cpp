/*
 * Reads the shipped stages.json through game::ReadStageRoster, once as it stands and then with one
 * entry broken at a time. The untouched file must give the values tuned in it, and each broken one
 * an engine::DataError that names the entry. Edits change a parsed copy in memory, so the file on
 * disk stays as it is.
 */
#include "game/content/ContentLibrary.h"
#include "game/content/stages/StageContent.h"

#include "support/DataEdits.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = nlohmann::ordered_json;

// The reader takes a DataNode, so the edited JSON goes through text once more. The label given
// here is the "stages.json" that the expected messages start with.
auto Read(const Json& file) { return game::ReadStageRoster(engine::DataNode::Parse(file.dump(), "stages.json")); }

}  // namespace

// Airborne particles start from what every stage's share (a looping box of world-space
// particles that fade in and out) and the file tunes the rest.
TEST(StageContent, AirborneParticlesFillTheirBoxAsTheFileTunesThem) {
    const game::StageRoster roster = Read(test_support::ShippedJson("stages/stages.json"));
    // Guards the index below; stages count from 0, so stages[3] is the fourth.
    ASSERT_EQ(roster.stages.size(), static_cast<std::size_t>(game::kStageCount));
    const game::AirborneParticles& snow = roster.stages[3].airborne.at(0);
    EXPECT_EQ(snow.name, "Snowfall");
    EXPECT_TRUE(snow.preset.looping);
    EXPECT_EQ(snow.preset.shape, engine::EmitterShape::Box);
    EXPECT_EQ(snow.preset.boxSize, snow.size);
    EXPECT_EQ(snow.preset.space, engine::SimulationSpace::World);
    EXPECT_FLOAT_EQ(snow.preset.rateOverTime, 70.0f);
    // Alpha at the very start of a particle's life; white is passed in, so the 0 comes from the
    // curve.
    EXPECT_FLOAT_EQ(snow.preset.colourOverLife.Evaluate(0.0f, glm::vec4(1.0f)).a, 0.0f) << "fades in";
}

TEST(StageContent, ABadEditIsRefusedNamingTheEntry) {
    // Every case starts from a fresh copy, so faults do not add up. The indices in the messages
    // count from 0 like those in the edits: erase(4) takes the fifth and last stage away, which
    // leaves the 4 that the message reports.
    test_support::ExpectEachRefused(
        "stages/stages.json", {
        {"a sun that rises", [](Json& f) { f["stages"][1]["sun"]["travel"] = {0.1, 0.5, 0.2}; },
         "stages.json: stages[1] sun travel: must travel downwards (y below 0)"},
        {"fog that ends before it starts", [](Json& f) { f["stages"][2]["fog"]["end"] = 5; },
         "stages.json: stages[2] fog end: must be further than the start"},
        {"a sky upside down", [](Json& f) { f["stages"][0]["sky"][2][0] = 1; },
         "stages.json: stages[0] sky[2][0]: must be higher than the stop below it"},
        {"an unknown setting of the snow", [](Json& f) { f["stages"][3]["airborne"][0]["snowiness"] = 2; },
         "stages.json: stages[3] airborne[0] snowiness: is no setting of a particle system"},
        {"four stages", [](Json& f) { f["stages"].erase(4); }, "stages.json: stages: must hold 5 stages, found 4"},
        {"a missing fog", [](Json& f) { f["stages"][4].erase("fog"); }, "stages.json: stages[4]: missing \"fog\""},
        },
        [](const Json& file) { Read(file); });
}
