#include "PowerMovesFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/characters/FighterRig.h"

#include <array>

using game::Player;

using EnergyTest = PowerMovesFixture;

// Each physics step of a charge adds its own share to each gauge: the main skill fills in
// 500 steps, the dash in 250. The charge goes on through a freeze, and the opponent's
// gauges, never held at 100, go past it.
TEST_F(EnergyTest, ChargingFillsEachGaugeInItsOwnNumberOfSteps) {
    Player& fighter = opponent();
    person().isDisableAll = fighter.isDisableAll = true;
    fighter.isPlayingEnergy = true;
    const std::vector<float Player::*> gauges = Gauges();
    const std::array<int, 4> expected = {286, 250, 334, 500};  // teleport, fly fast, sub skill, main skill
    std::array<int, 4> filledAt = {0, 0, 0, 0};
    for (int step = 1; step <= 500; ++step) {
        RunSteps(1);
        for (std::size_t i = 0; i < gauges.size(); ++i)
            if (filledAt[i] == 0 && Player::IsGaugeFull(fighter.*gauges[i])) filledAt[i] = step;
    }
    EXPECT_EQ(filledAt, expected);
    EXPECT_NEAR(fighter.energyTeleport, 175.0f, 0.01f);
    EXPECT_EQ(person().energyMainSkill, 0.0f);
}

// A charge turns its side's hum up at once; when it ends the hum dies away over 0.5 s of
// physics time (its first two easings fall in the step that notices the end, the last in
// the 24th step after it), and a new charge cuts the fade short.
TEST_F(EnergyTest, TheHumTurnsUpWithTheChargeAndFadesAfterIt) {
    game::SoundGameplayManager& sound = *game::SoundGameplayManager::Instance;
    struct Case {
        Player* fighter;
        engine::AudioSource* own;
        engine::AudioSource* other;
    };
    for (const Case& c : {Case{&person(), sound.energySound1, sound.energySound2},
                          Case{&opponent(), sound.energySound2, sound.energySound1}}) {
        SCOPED_TRACE(c.fighter == &person() ? "person" : "opponent");
        c.fighter->isPlayingEnergy = true;
        RunSteps(1);
        EXPECT_EQ(c.own->volume(), 1.0f);
        EXPECT_EQ(c.other->volume(), 0.0f);

        c.fighter->isPlayingEnergy = false;
        RunSteps(1 + 23);
        EXPECT_GT(c.own->volume(), 0.0f) << "still fading";
        EXPECT_LT(c.own->volume(), 0.5f);
        RunSteps(1);
        EXPECT_EQ(c.own->volume(), 0.0f) << "silent 0.5 s after the charge";

        c.fighter->isPlayingEnergy = true;
        RunSteps(1);
        c.fighter->isPlayingEnergy = false;
        RunSteps(10);
        c.fighter->isPlayingEnergy = true;
        RunSteps(30);
        EXPECT_EQ(c.own->volume(), 1.0f) << "a charge during the fade brings the hum back for good";
        c.fighter->isPlayingEnergy = false;
        RunSteps(30);
    }
}

// Holding the charge control plays the charging state, whose clip starts the aura and with
// it the charge; letting go ends both, and the gauges stop where they are.
TEST_F(EnergyTest, TheChargeLastsWhileTheControlIsHeld) {
    person().OnPointerDownEnergy();
    ASSERT_TRUE(RunUntil([this] { return person().isPlayingEnergy; }, 60));
    EXPECT_EQ(State(person()), "Energy");
    ASSERT_NE(person().energyEffect, nullptr);
    EXPECT_EQ(person().energyEffect->transform().parent(), person().transform().Find(game::FighterNodes::kEnergyEffect));
    EXPECT_TRUE(person().energyEffect->IsPlaying());
    RunSteps(20);
    EXPECT_GT(person().energyMainSkill, 3.0f);

    person().OnPointerUpEnergy();
    Frame();
    EXPECT_FALSE(person().isPlayingEnergy);
    EXPECT_FALSE(Param(person(), "Energy"));
    EXPECT_FALSE(person().energyEffect->isEmitting());
    const float kept = person().energyMainSkill;
    RunSteps(20);
    EXPECT_EQ(person().energyMainSkill, kept);
}
