#include "game/GameplayFixture.h"

#include "engine/anim/Animator.h"

using game::Player;

class OnScreenControlsTest : public GameplayFixture {
protected:
    void SetUp() override {
        Training();
        LoadGameplay();
        PlayOpening();
    }
    Player& person() { return *match().player; }
};

// Taps ask on release, like any click; the attack and special controls never ask while the
// finger is still down. An attack control's strike starts in the frame it is asked for.
TEST_F(OnScreenControlsTest, TapsAskForTheirMoveOnRelease) {
    for (const auto& [control, strike] : {std::pair{"RightControls/Attack1Button", "Attack1"},
                                          std::pair{"RightControls/Attack2Button", "Attack13"}}) {
        SCOPED_TRACE(control);
        PointerDown(std::string("Canvas/HUD/") + control);
        EXPECT_EQ(person().animator->currentStateName(), "Idle");
        PointerUp(std::string("Canvas/HUD/") + control);
        EXPECT_EQ(person().animator->currentStateName(), strike);
        EXPECT_EQ(match().enemy->animator->currentStateName(), "Idle");
        ASSERT_TRUE(RunUntil([this] { return person().animator->currentStateName() == "Idle"; }, 240));
    }
    // A special's tap starts its move in the frame of the release, and spends its gauge.
    const std::vector<std::pair<std::string, float Player::*>> taps = {
        {"RightControls/FlyFastButton", &Player::energyFlyFast},
        {"RightControls/TeleportButton", &Player::energyTeleport},
        {"RightControls/SubSkillButton", &Player::energySubSkill},
        {"RightControls/MainSkillButton", &Player::energyMainSkill},
    };
    for (const auto& [control, gauge] : taps) {
        SCOPED_TRACE(control);
        person().animator->Play("Idle");
        person().animator->SetSpeed(0.0f);  // in guard, whatever the move before did
        person().*gauge = 100.0f;
        PointerDown("Canvas/HUD/" + control);
        EXPECT_EQ(person().*gauge, 100.0f);
        PointerUp("Canvas/HUD/" + control);
        EXPECT_EQ(person().*gauge, 0.0f);
        EXPECT_EQ(match().enemy->*gauge, 0.0f);
    }
}

TEST_F(OnScreenControlsTest, HeldControlsFollowThePointer) {
    struct Case {
        std::string control;
        bool Player::*hold;
        bool Player::*onceOnRelease;
    };
    for (const Case& c : {Case{"LeftControls/MoveForwardButton", &Player::isPressD, &Player::onceTimePressUpD},
                          Case{"LeftControls/MoveBackButton", &Player::isPressA, &Player::onceTimePressUpA},
                          Case{"LeftControls/EnergyButton", &Player::isPressE, &Player::onceTimePressUpE}}) {
        SCOPED_TRACE(c.control);
        PointerDown("Canvas/HUD/" + c.control);
        EXPECT_TRUE(person().*c.hold);
        EXPECT_TRUE(person().*c.onceOnRelease);
        Frame(30);
        EXPECT_TRUE(person().*c.hold);
        PointerUp("Canvas/HUD/" + c.control);
        EXPECT_FALSE(person().*c.hold);
    }
}

// The fighter takes the request in the frame of the press: standing, it jumps straight up.
TEST_F(OnScreenControlsTest, JumpAsksAsSoonAsItIsPressed) {
    PointerDown("Canvas/HUD/RightControls/JumpButton");
    EXPECT_TRUE(person().isJumpUp);
}

// Two fingers at once: walking forward while tapping an attack.
TEST_F(OnScreenControlsTest, ControlsWorkTogether) {
    PointerDown("Canvas/HUD/LeftControls/MoveForwardButton", 1);
    PointerDown("Canvas/HUD/RightControls/Attack1Button", 2);
    PointerUp("Canvas/HUD/RightControls/Attack1Button", 2);
    EXPECT_TRUE(person().isPressD);
    EXPECT_EQ(person().animator->currentStateName(), "Attack1");
}

// A thumb rocks between the walk arrows without lifting: sliding onto the other arrow walks
// the other way, sliding off both stops, and the charge control is not picked up on the way.
TEST_F(OnScreenControlsTest, SlidingBetweenTheArrowsSwitchesTheWalkAndSlidingOffStopsIt) {
    const std::string back = "Canvas/HUD/LeftControls/MoveBackButton";
    const std::string forward = "Canvas/HUD/LeftControls/MoveForwardButton";
    PointerDown(back);
    EXPECT_TRUE(person().isPressA);
    PointerMove(Centre(forward));
    EXPECT_FALSE(person().isPressA);
    EXPECT_TRUE(person().isPressD);
    PointerMove(Centre(back));
    EXPECT_TRUE(person().isPressA);
    EXPECT_FALSE(person().isPressD);
    PointerMove(Centre("Canvas/HUD/LeftControls/EnergyButton"));
    EXPECT_FALSE(person().isPressA);
    EXPECT_FALSE(person().isPressE);
    PointerMove(Centre(forward) + glm::vec2(0.0f, 400.0f));  // up into the fight
    EXPECT_FALSE(person().isPressD);
    PointerUp(back);
    EXPECT_FALSE(person().isPressA);
    EXPECT_FALSE(person().isPressD);
}

// A press shows at a glance: the control lights up and sinks, and both undo on release.
TEST_F(OnScreenControlsTest, APressLightsTheControlUp) {
    for (const std::string control : {"LeftControls/MoveForwardButton", "RightControls/Attack1Button",
                                      "RightControls/MainSkillButton"}) {
        SCOPED_TRACE(control);
        const std::string path = "Canvas/HUD/" + control;
        engine::GameObject& glow = Find(path + "/PressGlow");
        EXPECT_FALSE(glow.activeSelf());
        PointerDown(path);
        EXPECT_TRUE(glow.activeSelf());
        PointerUp(path);
        EXPECT_FALSE(glow.activeSelf());
    }
}
