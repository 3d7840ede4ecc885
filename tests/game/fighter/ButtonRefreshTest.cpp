#include "MovementFixture.h"

#include "engine/ui/UIImage.h"

using game::Player;

class ButtonRefreshTest : public MovementFixture {
protected:
    engine::GameObject& Control(const char* name) { return Find(std::string("Canvas/HUD/RightControls/") + name); }
    float Fill(const char* name) {
        return Control(name).transform().Find("Gauge/Fill")->gameObject().GetComponent<engine::UIImage>()->fillAmount();
    }
    bool IsReady(const char* name) {
        engine::GameObject& control = Control(name);
        const bool glow = control.transform().Find("Gauge/ReadyGlow")->gameObject().activeSelf();
        EXPECT_EQ(control.transform().Find("Ready")->gameObject().activeSelf(), glow) << name;
        return glow;
    }
};

// Each special control shows its gauge; a full gauge is held at exactly 100, shows the
// ready markers and chimes once, until the gauge is spent and fills again.
TEST_F(ButtonRefreshTest, TheSpecialControlsShowThePersonsGauges) {
    struct Case {
        const char* control;
        float Player::*gauge;
    };
    for (const Case& c : {Case{"FlyFastButton", &Player::energyFlyFast}, Case{"TeleportButton", &Player::energyTeleport},
                          Case{"SubSkillButton", &Player::energySubSkill}, Case{"MainSkillButton", &Player::energyMainSkill}}) {
        SCOPED_TRACE(c.control);
        sounds.clear();
        EXPECT_EQ(Fill(c.control), 0.0f);
        EXPECT_FALSE(IsReady(c.control));

        person().*c.gauge = 40.0f;
        Frame();
        EXPECT_FLOAT_EQ(Fill(c.control), 0.4f);
        EXPECT_FALSE(IsReady(c.control));

        person().*c.gauge = 130.0f;
        Frame();
        EXPECT_EQ(person().*c.gauge, 100.0f);
        EXPECT_EQ(Fill(c.control), 1.0f);
        EXPECT_TRUE(IsReady(c.control));
        Frame(10);
        EXPECT_EQ(Played("activeSkill"), 1);

        person().*c.gauge = 0.0f;
        Frame();
        EXPECT_FALSE(IsReady(c.control));
        person().*c.gauge = 100.0f;
        Frame();
        EXPECT_EQ(Played("activeSkill"), 2);
        person().*c.gauge = 0.0f;
        Frame();
    }
}

// The opponent's gauges are nobody's controls: they are never clamped and change nothing on
// screen.
TEST_F(ButtonRefreshTest, TheOpponentsGaugesAreNotClamped) {
    for (float Player::*gauge : {&Player::energyFlyFast, &Player::energyTeleport, &Player::energySubSkill,
                                 &Player::energyMainSkill})
        opponent().*gauge = 150.0f;
    Frame(10);
    for (float Player::*gauge : {&Player::energyFlyFast, &Player::energyTeleport, &Player::energySubSkill,
                                 &Player::energyMainSkill})
        EXPECT_EQ(opponent().*gauge, 150.0f);
    for (const char* control : {"FlyFastButton", "TeleportButton", "SubSkillButton", "MainSkillButton"}) {
        EXPECT_EQ(Fill(control), 0.0f) << control;
        EXPECT_FALSE(IsReady(control));
    }
    EXPECT_EQ(Played("activeSkill"), 0);
}

// An attack control goes once its chain has been done both on the ground and in the air
// (in the air, since standing in guard starts the chains over).
TEST_F(ButtonRefreshTest, AnAttackControlHidesOnceItsChainsAreDone) {
    Hold(person(), "Falling");
    person().isDoneComboGround1 = true;
    Frame();
    EXPECT_TRUE(Control("Attack1Button").activeSelf());
    person().isDoneComboAir1 = true;
    Frame();
    EXPECT_FALSE(Control("Attack1Button").activeSelf());
    EXPECT_TRUE(Control("Attack2Button").activeSelf());
    person().isDoneComboGround2 = true;
    person().isDoneComboAir2 = true;
    person().isDoneComboGround1 = false;
    Frame();
    EXPECT_TRUE(Control("Attack1Button").activeSelf());
    EXPECT_FALSE(Control("Attack2Button").activeSelf());
}
