/*
 * Reads small JSON texts into particle presets and checks either the particle system they are
 * applied to or the error they raise. A mixed colour is settled in two steps: the role names are
 * known when the text is read, the colours only when ApplyTo runs, and the two arrays are matched
 * by position. Reordering kRoles therefore means reordering the colours handed to ApplyTo.
 */
#include "game/content/ParticlePreset.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace {

// The colours a preset's user gives, by role, as a skill effect names them.
constexpr std::array<std::string_view, 3> kRoles{"core", "colour", "accent"};

// Without mixes the reader gets an empty list of roles, and a colour written as a mix is then
// refused.
game::ParticlePreset Read(const std::string& text, game::ParticlePreset base = {}, bool mixes = false) {
    return game::ReadParticlePreset(engine::DataNode::Parse(text, "effects.json"), std::move(base),
                                    mixes ? std::span<const std::string_view>(kRoles) : std::span<const std::string_view>());
}

}  // namespace

// A preset says only what it changes: the rest keeps the base it is read onto.
TEST(ParticlePreset, ChangesOnlyWhatItSays) {
    // The JSON below mentions none of these three fields, so the checks on them show what comes
    // through from the base.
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
    // A single number fills both ends of a range, where the pair given for startSpeed sets them
    // apart.
    EXPECT_FLOAT_EQ(system.startSize.min, 0.1f);
    EXPECT_FLOAT_EQ(system.startSize.max, 0.1f);
    EXPECT_EQ(system.blend, engine::ParticleBlend::Alpha);
    ASSERT_EQ(system.bursts.size(), 2u);
    EXPECT_FLOAT_EQ(system.bursts[1].time, 0.5f);
    EXPECT_EQ(system.bursts[1].count, 8);
    EXPECT_FLOAT_EQ(system.sizeOverLife.Evaluate(1.0f, 0.0f), 2.2f);
}

// A mixed colour takes each named colour of the user by its share, white making up the
// rest; a fixed colour stays as it is.
TEST(ParticlePreset, MixedColoursTakeTheUsersColoursByRole) {
    struct Case {
        const char* colour;
        glm::vec4 expected;
    };
    // Each role a different primary, so a role read as another shows.
    const std::array<glm::vec3, 3> roles{glm::vec3(1.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};
    // Whatever the shares leave over is white, added to all three channels: core 0.2 and accent
    // 0.5 leave 0.3, giving red 0.2 + 0.3, green 0.3 and blue 0.5 + 0.3. Alpha takes no share and
    // is 1 when left out.
    for (const Case& c : {Case{R"({"accent": 0.25, "alpha": 0.5})", {0.75f, 0.75f, 1.0f, 0.5f}},
                          Case{R"({"colour": 1})", {0.0f, 1.0f, 0.0f, 1.0f}},
                          Case{R"({"core": 0.4, "colour": 0.6})", {0.4f, 0.6f, 0.0f, 1.0f}},
                          Case{R"({"core": 0.2, "accent": 0.5, "alpha": 0.3})", {0.5f, 0.3f, 0.8f, 0.3f}},
                          Case{R"("#ff000080")", {1.0f, 0.0f, 0.0f, 128.0f / 255.0f}}}) {
        SCOPED_TRACE(c.colour);
        // The case fills the first of the two colours, which is the end read back below as
        // startColour.a.
        const game::ParticlePreset preset = Read(std::string(R"({"startColour": [)") + c.colour + R"(, "#ffffff"]})", {}, true);
        engine::ParticleSystem system;
        preset.ApplyTo(system, roles);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(system.startColour.a[i], c.expected[i], 1e-5f) << "part " << i;
    }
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
                  "effects.json: startColour: has no colours to mix here; give a colour"},
             Case{R"({"startColour": [{"glow": 1}, "#ffffff"]})", true,
                  "effects.json: startColour[0] glow: is no colour to mix here; mix \"core\", \"colour\" or \"accent\""},
             Case{R"({"startColour": {"core": 0.7, "accent": 0.5}})", true,
                  "effects.json: startColour: mixes more than the whole colour: its shares add up to more than 1"},
             Case{R"({"blend": "glow"})", false, "effects.json: blend: must be one of \"additive\", \"alpha\""},
             Case{R"({"bursts": [[0]]})", true, "effects.json: bursts[0]: must be [time, count]"},
         }) {
        SCOPED_TRACE(c.text);
        try {
            // The flag decides which refusal is reached: without roles any mix is turned down,
            // with them the name and the sum are judged, as 0.7 + 0.5 = 1.2 is over the whole.
            Read(c.text, {}, c.accent);
            ADD_FAILURE() << "accepted";
        } catch (const engine::DataError& fault) {
            // Searching backwards from position 0 can match only at the start, so the message may
            // go on after the expected text.
            EXPECT_EQ(std::string(fault.what()).rfind(c.message, 0), 0u) << fault.what();
        }
    }
}
