/*
 * Follows the skill data from its two JSON files to the shots built from it. The first test edits
 * shipped values to see which layer wins when presets are put together, the second expects broken
 * copies of either file to be refused, and the third instantiates the sub and main shots of every
 * character and compares them with that character's SkillLook and with the next character's shots.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/characters/FighterLook.h"
#include "game/content/skills/SkillLook.h"
#include "game/content/skills/SkillPresets.h"
#include "game/content/skills/SkillShots.h"

#include "support/DataEdits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;

// The return value matters only to callers that want the looks; the refusal test calls this just
// for the error it raises.
game::SkillLooks ReadLooks(const Json& file) {
    return game::ReadSkillLooks(engine::DataNode::Parse(file.dump(), "skill_looks.json"));
}
game::SkillPresets ReadPresets(const Json& file) {
    return game::ReadSkillPresets(engine::DataNode::Parse(file.dump(), "skill_effects.json"));
}

}  // namespace

// A kind of shot or impact says only how its parts differ from the parts all kinds share;
// what no part says comes from the file's defaults, and parts of one kind only stay its own.
TEST(SkillContent, AKindChangesOnlyWhatItSaysOfTheSharedParts) {
    Json file = test_support::ShippedJson("effects/skill_effects.json");
    // An unusual value put in the defaults can be recognised wherever it arrives. It reaches a
    // preset only if neither the kind nor the shared part sets maxParticles itself.
    file["defaults"]["maxParticles"] = 321;
    // Shots and impacts are tried the opposite way round. For the glow the main skill overrides
    // the shared 7 with 2.5 and the sub skill inherits 7; for the ring the sub skill overrides 9
    // with 0.5 and the main skill inherits 9.
    file["shots"]["glow"]["brightness"] = 7;
    file["mainSkill"]["glow"]["brightness"] = 2.5;
    file["impacts"]["ring"]["drag"] = 9;
    file["subSkillImpact"]["ring"]["drag"] = 0.5;
    const game::SkillPresets presets = ReadPresets(file);

    EXPECT_FLOAT_EQ(presets.subSkill.glow.brightness, 7.0f);
    EXPECT_FLOAT_EQ(presets.mainSkill.glow.brightness, 2.5f);
    // The expected sizes are read from the same JSON, so retuning them does not break the test,
    // but each kind must go on giving its own startSize as a pair.
    EXPECT_FLOAT_EQ(presets.subSkill.glow.startSize.min, file["subSkill"]["glow"]["startSize"][0].get<float>());
    EXPECT_FLOAT_EQ(presets.mainSkill.glow.startSize.min, file["mainSkill"]["glow"]["startSize"][0].get<float>());
    // This holds only while subSkill's glow leaves rateOverTime to the shared glow.
    EXPECT_FLOAT_EQ(presets.subSkill.glow.rateOverTime, file["shots"]["glow"]["rateOverTime"].get<float>());
    EXPECT_FLOAT_EQ(presets.subSkillImpact.ring.drag, 0.5f);
    EXPECT_FLOAT_EQ(presets.mainSkillImpact.ring.drag, 9.0f);
    // The list mixes presets that stand alone with parts of a shot and of an impact, so the
    // defaults are seen to reach each sort.
    for (const game::ParticlePreset* preset : {&presets.flash, &presets.auraPulse, &presets.subSkill.trail,
                                               &presets.mainSkillImpact.embers, &*presets.mainSkillImpact.blast})
        EXPECT_EQ(preset->maxParticles, 321);
    EXPECT_TRUE(presets.mainSkill.halo && !presets.subSkill.halo) << "a part one kind has is not given to the other";
    EXPECT_TRUE(presets.mainSkillImpact.blast && !presets.subSkillImpact.blast);
}

// Each bad edit is refused with the entry it is in and what is wrong with it.
TEST(SkillContent, ABrokenCopyOfEitherFileIsRefusedNamingTheEntry) {
    // Each edit leaves the rest of the file valid, so the message can come only from the changed
    // entry. A speed of 0, for example, falls below the lower limit of 1.
    test_support::ExpectEachRefused(
        "effects/skill_looks.json", {
        {"five characters", [](Json& f) { f["characters"].erase(5); },
         "skill_looks.json: characters: must hold 6 characters, found 5"},
        {"a see-through accent", [](Json& f) { f["characters"][2]["accent"] = "#ff00ff80"; },
         "skill_looks.json: characters[2] accent: must be an opaque colour"},
        {"a shot at a standstill", [](Json& f) { f["characters"][1]["subSkillSpeed"] = 0; },
         "skill_looks.json: characters[1] subSkillSpeed: must be between 1 and 60, found 0"},
        {"sparks without their fall", [](Json& f) { f["characters"][4].erase("sparkGravity"); },
         "skill_looks.json: characters[4]: missing \"sparkGravity\""},
        },
        [](const Json& file) { ReadLooks(file); });
    // Braces build different JSON here: a list of pairs that start with a string, as {{"colour",
    // 1}}, becomes an object, while {1, 0.7} becomes an array. The first two edits also show that
    // impacts are read without roles to mix, while shots have them.
    test_support::ExpectEachRefused(
        "effects/skill_effects.json", {
        {"an impact in a look's colour", [](Json& f) { f["impacts"]["flash"]["startColour"] = {{"colour", 1}}; },
         "skill_effects.json: impacts flash startColour: has no colours to mix here; give a colour"},
        {"a colour no look has", [](Json& f) { f["shots"]["glow"]["startColour"][0] = {{"glow", 1}}; },
         "skill_effects.json: shots glow startColour[0] glow: is no colour to mix here; mix \"core\", \"colour\" or \"accent\""},
        {"a flash with sparks", [](Json& f) { f["magicFlash"]["sparks"] = Json::object(); },
         "skill_effects.json: magicFlash: unknown field \"sparks\""},
        {"an aura without its pulse", [](Json& f) { f["energyAura"].erase("pulse"); },
         "skill_effects.json: energyAura: missing \"pulse\""},
        {"one hit colour", [](Json& f) { f["shots"]["hitColour"].erase(1); },
         "skill_effects.json: shots hitColour: must be two colours to draw between"},
        {"a trail shrinking the wrong way", [](Json& f) { f["mainSkill"]["trail"]["startSize"] = {1, 0.7}; },
         "skill_effects.json: mainSkill trail startSize: must give its smaller end first"},
        {"a shot without a body", [](Json& f) { f["subSkill"].erase("collider"); },
         "skill_effects.json: subSkill: missing \"collider\""},
        {"a halo on an impact", [](Json& f) { f["subSkillImpact"]["halo"] = Json::object(); },
         "skill_effects.json: subSkillImpact: unknown field \"halo\""},
        },
        [](const Json& file) { ReadPresets(file); });
}

// A shot is drawn in its own character's colours, and its trail rises or falls, and its
// sparks streak or not, as that character's look says.
TEST(SkillContent, AShotTakesItsCharactersLook) {
    engine::Engine engine;
    const auto systems = [](engine::GameObject& shot) {
        return shot.GetComponentsInChildren<engine::ParticleSystem>(true);
    };
    for (int character = 0; character < game::kFighterCount; ++character) {
        const game::SkillLook& look = game::SkillLookOf(character);
        // Each character is compared with the next, and the last with character 0. Characters
        // further apart are not compared.
        const int other = (character + 1) % game::kFighterCount;
        for (const auto shotOf : {&game::SubSkillShot, &game::MainSkillShot}) {
            engine::GameObject& shot = *shotOf(character).Instantiate();
            engine::GameObject& otherShot = *shotOf(other).Instantiate();
            SCOPED_TRACE(shot.name());
            // The paths are the names of the shot's child objects, with Sparks below Trail, so
            // renaming either one means changing it here too.
            const auto* trail = shot.transform().Find("Trail")->gameObject().GetComponent<engine::ParticleSystem>();
            const auto* sparks = shot.transform().Find("Trail/Sparks")->gameObject().GetComponent<engine::ParticleSystem>();
            EXPECT_FLOAT_EQ(trail->gravity, look.trailGravity);
            EXPECT_FLOAT_EQ(sparks->gravity, look.sparkGravity);
            // Comparing two booleans checks both directions: sparks that should not streak must
            // have some other render mode.
            EXPECT_EQ(sparks->renderMode == engine::ParticleRenderMode::Stretched, look.stretchedSparks);

            const std::vector<engine::ParticleSystem*> mine = systems(shot), theirs = systems(otherShot);
            // The loop indexes both lists with one counter, so it must not start if they differ in
            // length. It also relies on both shots listing their parts in the same order.
            ASSERT_EQ(mine.size(), theirs.size());
            for (std::size_t i = 0; i < mine.size(); ++i) {
                SCOPED_TRACE(mine[i]->gameObject().name());
                EXPECT_TRUE(mine[i]->playOnEnable) << "a shot's parts play from the moment it is fired";
                // Colours count as different as soon as one component differs, and every part must
                // differ, so a part given one fixed colour for all characters would fail here.
                EXPECT_NE(mine[i]->startColour.a, theirs[i]->startColour.a) << "the same colour as character " << other;
            }
        }
    }
    engine.Shutdown();
}
