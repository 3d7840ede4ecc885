#include "PowerMovesFixture.h"

#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "game/content/characters/FighterRig.h"

#include <cmath>
#include <vector>

using game::Player;

class TeleportTest : public PowerMovesFixture {
protected:
    // The person vanishes from in front of the opponent.
    void Teleport() {
        person().energyTeleport = 100.0f;
        person().isHandleTeleport = true;
        Frame();
        ASSERT_EQ(State(person()), "Teleport");
    }
    float StageHighlight() { return match().mainMaterial->brightness; }
    static bool BodyShown(const Player& fighter) { return fighter.transform().GetChild(1)->gameObject().activeSelf(); }
};

// The world slows for a moment as the fighter vanishes, then stands still for 0.2 s of real
// time; it runs on at the match's own pace as the fighter reappears behind its opponent,
// both turned to face each other, and strikes.
TEST_F(TeleportTest, TheWorldStandsStillWhileTheFighterGoesBehindItsOpponent) {
    match().timeScale = 1.1f;  // not the shipped pace, so a hard-wired one would show
    engine::Time::SetTimeScale(1.1f);
    Teleport();
    ASSERT_TRUE(RunUntil([] { return engine::Time::TimeScale() == 0.05f; }, 60)) << "the world slows first";
    EXPECT_FLOAT_EQ(StageHighlight(), 0.0f) << "the stage is dark while the fighter is gone";
    EXPECT_EQ(opponent().animator->speed(), 0.0f);

    ASSERT_TRUE(RunUntil([] { return engine::Time::TimeScale() == 0.0f; }, 60));
    const double stillFrom = engine::Time::RealTimeSinceStart();
    EXPECT_FALSE(BodyShown(person()));
    const glm::vec3 behind = opponent().transform().Find(game::FighterNodes::kTeleport)->position();
    ASSERT_TRUE(RunUntil([] { return engine::Time::TimeScale() != 0.0f; }, 120));
    EXPECT_NEAR(engine::Time::RealTimeSinceStart() - stillFrom, 0.2, kFrame + 1e-6);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.1f);
    EXPECT_TRUE(BodyShown(person()));
    EXPECT_NEAR(Z(person()), behind.z, 0.05f);
    EXPECT_GT(Z(person()), Z(opponent())) << "behind the opponent, who faced -z";
    EXPECT_EQ(person().mainDirection, -1);
    EXPECT_EQ(opponent().mainDirection, 1) << "the opponent turned round";
    EXPECT_EQ(Played("teleport"), 2) << "a flash where it vanished and one where it came back";
    EXPECT_EQ(person().flashEffect->transform().parent(), nullptr) << "the flash stays where it was put down";

    ASSERT_TRUE(RunUntil([this] { return State(person()) == "Attack10"; }, 30));
    Frame();
    EXPECT_FLOAT_EQ(StageHighlight(), 1.0f);
    ASSERT_TRUE(RunUntil([this] { return !person().isPlayingTeleport; }, 240));
    EXPECT_EQ(opponent().animator->speed(), 1.0f);
    EXPECT_TRUE(opponent().rig->useGravity());
    FinishHit(opponent());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.1f);
}

// The opponent hangs where it was caught, and gets its own motion back when the strike has
// missed and ended.
TEST_F(TeleportTest, TheOpponentGetsItsMotionBackAfterTheStrike) {
    Place(opponent(), 0.725f, 1.5f);
    Hold(opponent(), "Falling");
    opponent().animator->SetSpeed(1.0f);
    opponent().rig->SetVelocity({0.0f, 1.0f, -2.0f});
    engine::Physics::IgnoreCollision(*person().attackBox, *opponent().bodyBox);  // the strike will miss
    Teleport();
    ASSERT_TRUE(RunUntil([] { return engine::Time::TimeScale() == 0.0f; }, 60));
    const glm::vec3 saved = person().dataSavingVelocity;
    EXPECT_GT(std::abs(saved.z), 1.0f);
    const float heldAt = Y(opponent());
    ASSERT_TRUE(RunUntil([this] { return State(person()) == "Attack10"; }, 120));
    RunGameSeconds(0.2);
    EXPECT_NEAR(Y(opponent()), heldAt, 1e-3f) << "held in the air through the strike";
    EXPECT_FALSE(opponent().rig->useGravity());
    ASSERT_TRUE(RunUntil([this] { return !person().isPlayingTeleport; }, 240));
    EXPECT_NE(State(person()), "Attack10");
    EXPECT_EQ(opponent().rig->velocity(), saved);
    EXPECT_TRUE(opponent().rig->useGravity());
}

// The pause panel opened while the world stands still keeps the game stopped: the teleport
// never lifts it.
TEST_F(TeleportTest, APauseDuringTheTeleportStaysPaused) {
    Teleport();
    ASSERT_TRUE(RunUntil([] { return engine::Time::TimeScale() == 0.0f; }, 60));
    match().PanelSetting();
    for (int frame = 0; frame < 120; ++frame) {
        Frame();
        ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f) << "frame " << frame;
    }
    match().popupPauseGame->SetActive(false);  // as the panel's close does
    engine::Time::SetTimeScale(kMatchTimeScale);
    ASSERT_TRUE(RunUntil([this] { return !person().isPlayingTeleport; }, 480));
    FinishHit(opponent());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), kMatchTimeScale);
}

// A vanish cut short before its strike still lets the opponent go.
TEST_F(TeleportTest, AVanishCutShortReleasesTheOpponent) {
    Teleport();
    ASSERT_TRUE(RunUntil([this] { return !BodyShown(person()); }, 60));
    person().animator->Play("Damage1");
    ASSERT_TRUE(RunUntil([this] { return !person().isPlayingTeleport; }, 120));
    EXPECT_EQ(opponent().animator->speed(), 1.0f);
    EXPECT_TRUE(opponent().rig->useGravity());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), kMatchTimeScale);
}

// A fighter held still by the teleport starts nothing: a main skill asked for then would
// freeze the vanished fighter, which could never reappear nor let time run on. The request
// is dropped with the gauge kept, both as the vanish starts and while the world stands still.
class TeleportHoldTest : public TeleportTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TeleportHoldTest, TheHeldOpponentCannotCastUntilTheTeleportEnds) {
    Teleport();
    if (GetParam()) {
        ASSERT_TRUE(RunUntil([] { return engine::Time::TimeScale() == 0.0f; }, 60));
    }
    opponent().energyMainSkill = 100.0f;
    opponent().isMainSkill = true;
    Frame();
    EXPECT_FALSE(person().isDisableAll);
    EXPECT_FALSE(opponent().animator->GetBool("MainSkill1"));
    EXPECT_FLOAT_EQ(opponent().energyMainSkill, 100.0f);
    ASSERT_TRUE(RunUntil([this] { return !person().isPlayingTeleport; }, 480)) << "the teleport ends";
    EXPECT_EQ(opponent().animator->speed(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), kMatchTimeScale);
}

INSTANTIATE_TEST_SUITE_P(Moments, TeleportHoldTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& moment) {
                             return moment.param ? "WhileTheWorldStandsStill" : "AsTheVanishStarts";
                         });

// A main skill asked for while the teleport is only queued freezes the fighter first, and
// the vanish that follows is called off and the main skill plays out, instead of each fighter holding
// the other still for ever.
TEST_F(TeleportTest, AMainSkillAskedForFirstCallsTheTeleportOff) {
    opponent().animator->Play("Defense");  // its main skill waits for the guard to end
    opponent().energyMainSkill = 100.0f;
    opponent().isMainSkill = true;
    person().animator->SetBool("Teleport", true);
    Frame();
    ASSERT_TRUE(person().isDisableAll) << "the main skill froze the person";
    ASSERT_TRUE(RunUntil([this] { return !person().isDisableAll; }, 1200)) << "the main skill ends";
    EXPECT_FALSE(person().isPlayingTeleport);
    EXPECT_NE(State(person()), "Teleport");
    EXPECT_TRUE(BodyShown(person()));
    EXPECT_EQ(opponent().animator->speed(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), kMatchTimeScale);
}
