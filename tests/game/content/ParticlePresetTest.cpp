#include "game/content/ParticlePreset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

game::ParticlePreset Read(const std::string& text, game::ParticlePreset base = {}, bool accent = false) {
    return game::ReadParticlePreset(engine::DataNode::Parse(text, "effects.json"), std::move(base), accent);
}

}  // namespace

// A preset says only what it changes: the rest keeps the base it is read onto.
TEST(ParticlePreset, ChangesOnlyWhatItSays) {
    game::ParticlePreset base;
    base.looping = true;
    base.maxParticles = 700;
    base.shape = engine::EmitterShape::Box;
    const game::ParticlePreset preset =
        Read(R"({"rateOverTime": 70, "startSpeed": [0.4, 1.2], "startSize": 0.1, "blend": "alpha",
                 "bursts": [[0, 3], [0.5, 8]], "sizeOverLife": [[0, 0.6], [1, 2.2]]})",
             base);
    engine::ParticleSystem system;
    preset.ApplyTo(system);
    EXPECT_TRUE(system.looping);
    EXPECT_EQ(system.maxParticles, 700);
    EXPECT_EQ(system.shape, engine::EmitterShape::Box);
    EXPECT_FLOAT_EQ(system.rateOverTime, 70.0f);
    EXPECT_FLOAT_EQ(system.startSpeed.min, 0.4f);
    EXPECT_FLOAT_EQ(system.startSpeed.max, 1.2f);
    EXPECT_FLOAT_EQ(system.startSize.min, 0.1f);
    EXPECT_FLOAT_EQ(system.startSize.max, 0.1f);
    EXPECT_EQ(system.blend, engine::ParticleBlend::Alpha);
    ASSERT_EQ(system.bursts.size(), 2u);
    EXPECT_FLOAT_EQ(system.bursts[1].time, 0.5f);
    EXPECT_EQ(system.bursts[1].count, 8);
    EXPECT_FLOAT_EQ(system.sizeOverLife.Evaluate(1.0f, 0.0f), 2.2f);
}

// An accent colour is a share of the way from white to the user's colour.
TEST(ParticlePreset, AccentColoursMixTowardsTheUsersColour) {
    const game::ParticlePreset preset = Read(R"({"startColour": [{"accent": 0.25, "alpha": 0.5}, "#ff000080"]})", {}, true);
    engine::ParticleSystem system;
    preset.ApplyTo(system, {0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(system.startColour.a.r, 0.75f, 1e-5f);
    EXPECT_NEAR(system.startColour.a.b, 1.0f, 1e-5f);
    EXPECT_NEAR(system.startColour.a.a, 0.5f, 1e-5f);
    EXPECT_NEAR(system.startColour.b.r, 1.0f, 1e-5f);
    EXPECT_NEAR(system.startColour.b.g, 0.0f, 1e-5f);
    EXPECT_NEAR(system.startColour.b.a, 128.0f / 255.0f, 1e-5f);
}

TEST(ParticlePreset, RefusesWhatItCannotUse) {
    struct Case {
        const char* text;
        bool accent;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"snowiness": 3})", false, "effects.json: snowiness: is no setting of a particle system"},
             Case{R"({"startSpeed": [3, 1]})", false, "effects.json: startSpeed: must give its smaller end first"},
             Case{R"({"startColour": {"accent": 1}})", false,
                  "effects.json: startColour: has no accent colour to mix towards here; give a colour"},
             Case{R"({"blend": "glow"})", false, "effects.json: blend: must be one of \"additive\", \"alpha\""},
             Case{R"({"bursts": [[0]]})", true, "effects.json: bursts[0]: must be [time, count]"},
         }) {
        SCOPED_TRACE(c.text);
        try {
            Read(c.text, {}, c.accent);
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& fault) {
            EXPECT_EQ(std::string(fault.what()).rfind(c.message, 0), 0u) << fault.what();
        }
    }
}
