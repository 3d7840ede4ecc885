#include "PowerMovesFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/camera/CameraFollow.h"
#include "game/content/characters/FighterRig.h"
#include "game/sound/MusicPlayer.h"

#include <glm/geometric.hpp>
#include <string>

using game::CameraFollow;
using game::Player;

class SkillCameraTest : public PowerMovesFixture {
protected:
    void SetUp() override {
        PowerMovesFixture::SetUp();
        Apart();
    }
    void CastMainSkill(Player& caster) {
        caster.energyMainSkill = 100.0f;
        caster.isMainSkill = true;
        Frame();
        ASSERT_EQ(State(caster), "SkillMain1");
        ASSERT_TRUE(RunUntil([this] { return !camera().enabled(); }, 30)) << "the skill took no camera";
    }
    float StageHighlight() { return match().mainMaterial->brightness; }
    static const engine::Transform& FollowNode(const Player& fighter) {
        return *fighter.transform().Find(game::FighterNodes::kCameraSkill)->GetChild(0);
    }
    static float ReferenceSize(const Player& fighter) {
        return FollowNode(fighter).GetChild(0)->gameObject().GetComponent<engine::Camera>()->orthographicSize;
    }
};

// The main skill's clip takes the camera, which then rides the clip's node with its size;
// the opponent's time stops, the stage goes dark and a shot already in flight waits. At the
// end of the clip all of it comes back, and the match camera takes over again over 1.2 s.
TEST_F(SkillCameraTest, TheMainSkillTakesTheCameraAndStopsTime) {
    opponent().CreateSubSkill();
    game::ProjectileMover& waiting = *Shots().front();
    CastMainSkill(person());
    EXPECT_EQ(camera().type, CameraFollow::Type::Static);
    EXPECT_TRUE(camera().isAnimationSkill);
    EXPECT_TRUE(camera().parent->gameObject().activeInHierarchy()) << "the camera still draws";
    EXPECT_FLOAT_EQ(StageHighlight(), 0.0f);
    EXPECT_TRUE(waiting.isStop);
    EXPECT_TRUE(person().isDisableAll && opponent().isDisableAll);
    EXPECT_EQ(opponent().animator->speed(), 0.0f);
    EXPECT_FALSE(opponent().rig->useGravity());
    EXPECT_EQ(Played("arcane"), 1);

    RunGameSeconds(0.5);
    const engine::Transform& follow = FollowNode(person());
    // The rig follows the node as the clip left it a frame before.
    EXPECT_NEAR(glm::distance(camera().parent->position(), follow.position()), 0.0f, 0.02f);
    EXPECT_NEAR(camera().camera()->orthographicSize, ReferenceSize(person()), 0.02f);

    ASSERT_TRUE(RunUntil([this] { return camera().enabled(); }, 480));
    const double handedBackAt = engine::Time::GameTime();
    EXPECT_FLOAT_EQ(StageHighlight(), 1.0f);
    EXPECT_FALSE(waiting.isStop);
    ASSERT_TRUE(RunUntil([this] { return !person().isDisableAll; }, 30));
    EXPECT_FALSE(opponent().isDisableAll);
    EXPECT_EQ(opponent().animator->speed(), 1.0f);
    EXPECT_TRUE(opponent().rig->useGravity());
    ASSERT_TRUE(RunUntil([this] { return camera().type == CameraFollow::Type::Dynamic; }, 480));
    EXPECT_NEAR(engine::Time::GameTime() - handedBackAt, 1.2, 0.05);
    EXPECT_FALSE(camera().isAnimationSkill);
}

// The music steps back for the main skill's cinematic and comes back when the match camera
// does.
TEST_F(SkillCameraTest, TheMusicIsDuckedForTheCinematicOnly) {
    engine::AudioSystem audio;
    game::MusicPlayer music(audio);
    EXPECT_FALSE(music.ducked());
    CastMainSkill(person());
    EXPECT_TRUE(music.ducked());
    ASSERT_TRUE(RunUntil([this] { return camera().enabled(); }, 480));
    EXPECT_FALSE(music.ducked());
}

// The same moment of the skill seen from a fighter facing -1 is the mirror image across the
// fight line of the one facing +1, and the camera stays on its own side of the stage.
TEST_F(SkillCameraTest, TheSkillCameraIsTheMirrorImageForFacingMinusOne) {
    glm::vec3 offsetRight{0.0f}, forwardRight{0.0f};
    for (Player* caster : {&person(), &opponent()}) {
        SCOPED_TRACE(caster == &person() ? "facing +1" : "facing -1");
        CastMainSkill(*caster);
        Hold(*caster, "SkillMain1", 0.35f);  // in the orbit
        RunGameSeconds(0.5);
        const engine::Transform& eye = camera().transform();
        const glm::vec3 offset = eye.position() - caster->transform().position();
        const glm::vec3 forward = eye.forward();
        EXPECT_GT(eye.position().x, 5.0f) << "on the camera's side";
        EXPECT_GT(glm::dot(glm::normalize(FollowNode(*caster).position() - eye.position()), forward), 0.999f)
            << "looking at the clip's node";
        if (caster == &person()) {
            offsetRight = offset;
            forwardRight = forward;
        } else {
            const glm::vec3 mirror{1.0f, 1.0f, -1.0f};
            EXPECT_NEAR(glm::distance(offset, offsetRight * mirror), 0.0f, 0.02f);
            EXPECT_NEAR(glm::distance(forward, forwardRight * mirror), 0.0f, 1e-3f);
            EXPECT_GT(std::abs(forward.z), 0.1f) << "the orbit has turned the camera off the square view";
        }
        caster->animator->SetSpeed(1.0f);
        ASSERT_TRUE(RunUntil([this] { return camera().type == CameraFollow::Type::Dynamic; }, 900));
        RunGameSeconds(2.0);
        Place(person(), -2.0f);
        Place(opponent(), 2.0f);
        ASSERT_TRUE(RunUntil([this] { return State(person()) == "Idle" && State(opponent()) == "Idle"; }, 600));
    }
}

// A fighter's magic flash and charging aura are made from the match's templates for its
// energy-effect index the first time and reused after; facing -1 the aura is mirrored along
// its own y, and the main skill's circle along its own z.
TEST_F(SkillCameraTest, EffectsAreMadeOnceAndMirroredForFacingMinusOne) {
    for (Player* fighter : {&person(), &opponent()}) {
        SCOPED_TRACE(fighter == &person() ? "facing +1" : "facing -1");
        const float facing = static_cast<float>(fighter->mainDirection);
        const std::string index = std::to_string(fighter->idEnergyEffect + 1);

        fighter->PlayMagicFlash();
        engine::ParticleSystem* flash = fighter->magicFlash;
        ASSERT_NE(flash, nullptr);
        EXPECT_EQ(flash->gameObject().name(), "MagicFlash" + index);
        EXPECT_EQ(flash->transform().parent(), fighter->transform().Find(game::FighterNodes::kMagicFlash));
        EXPECT_EQ(flash->transform().localPosition(), glm::vec3(0.0f));
        fighter->StopMagicFlash();
        EXPECT_FALSE(flash->isEmitting());
        fighter->PlayMagicFlash();
        EXPECT_EQ(fighter->magicFlash, flash);
        EXPECT_TRUE(flash->isEmitting());

        fighter->PlayEnergyEffect();
        engine::ParticleSystem* aura = fighter->energyEffect;
        ASSERT_NE(aura, nullptr);
        EXPECT_EQ(aura->gameObject().name(), "EnergyAura" + index);
        EXPECT_TRUE(fighter->isPlayingEnergy);
        fighter->StopEnergyEffect();
        EXPECT_FALSE(fighter->isPlayingEnergy);
        fighter->PlayEnergyEffect();
        EXPECT_EQ(fighter->energyEffect, aura);
        EXPECT_EQ(aura->transform().localScale(),
                  (glm::vec3{fighter->firstScaleEnergyEffect.x, fighter->firstScaleEnergyEffect.y * facing,
                             fighter->firstScaleEnergyEffect.z}));
        fighter->StopEnergyEffect();

        fighter->CameraAnimationSkillStart();
        EXPECT_EQ(fighter->circleEffect->localScale(),
                  (glm::vec3{fighter->firstScaleCircleEffect.x, fighter->firstScaleCircleEffect.y,
                             fighter->firstScaleCircleEffect.z * facing}));
        fighter->CameraAnimationSkillEnd();
        fighter->EndTimeStop();
        Frame();
    }
}

// The main skill from the air leaves the opponent hanging for its shot. A shot that misses
// must not leave it floating off for ever: it falls once the shot is gone.
TEST_F(SkillCameraTest, AnOpponentLeftHangingFallsOnceAMissedShotIsGone) {
    person().StartTimeStop();
    Place(opponent(), 2.0f, 12.0f);  // far above the shot's line
    person().CreateMainSkill();
    ASSERT_FALSE(Shots().empty());
    person().EndTimeStopForMainSkillAir();
    Frame(3);
    EXPECT_FALSE(opponent().rig->useGravity()) << "it hangs while the shot flies";
    engine::Destroy(&Shots().back()->gameObject());
    Frame(2);
    EXPECT_TRUE(opponent().rig->useGravity());
}

// Asking for the main skill freezes the opponent at once, and the skill's time stop then
// holds both fighters until the clip ends it. The freeze lasts while the skill is still to
// come (its clip waits for a guard to end). A skill cut short before its clip ended the time
// stop, by a blow or a fall, lets the opponent go and both fighters' time run again, or
// each would stand frozen for the rest of the round.
TEST_F(SkillCameraTest, AMainSkillCutShortLetsTheOpponentGo) {
    for (const bool isTimeStopped : {false, true}) {
        for (const char* cut : {"Damage7", "Falling"}) {
            SCOPED_TRACE(std::string(cut) + (isTimeStopped ? " in the time stop" : " before the time stop"));
            Hold(opponent(), "Defense", 0.5f);  // no way from the guard into the skill
            opponent().isMainSkill = true;      // the computer's request, taken at once
            Frame(30);
            EXPECT_TRUE(person().isDisableAll) << "frozen while the skill is still to come";
            if (isTimeStopped) {
                opponent().animator->SetSpeed(1.0f);
                ASSERT_TRUE(RunUntil([this] { return opponent().isDisableAll; }, 240)) << "no time stop";
                RunGameSeconds(0.3);
                ASSERT_EQ(State(opponent()), "SkillMain1");
                ASSERT_EQ(person().animator->speed(), 0.0f);
            } else {
                Hold(opponent(), "SkillMain1", 0.0f);  // the skill begins, short of its time stop
                Frame();
                EXPECT_TRUE(person().isDisableAll) << "frozen while the skill plays";
                ASSERT_FALSE(opponent().isDisableAll) << "the time stop has not begun";
            }
            opponent().animator->Play(cut, 0.3f);
            opponent().animator->SetSpeed(1.0f);
            Frame();
            EXPECT_FALSE(person().isDisableAll);
            EXPECT_FALSE(opponent().isDisableAll);
            EXPECT_EQ(person().animator->speed(), 1.0f);
            Frame(60);
            EXPECT_FALSE(person().isDisableAll);
            EXPECT_TRUE(camera().enabled()) << "the match camera has the view";
            ASSERT_TRUE(RunUntil([this] { return State(opponent()) == "Idle" && State(person()) == "Idle"; }, 900));
        }
    }
}
