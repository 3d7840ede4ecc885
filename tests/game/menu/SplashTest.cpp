/*
 * Checks the splash screen, first as plain functions of time and then as a running scene that
 * hands over to the menu, and after that two small components, the frame rate label and the
 * delayed removal of an object. The scene tests load Splash and step the engine by frames or
 * seconds, so the expected values follow from the time stepped.
 */
#include "game/menu/MenuFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/UIImage.h"
#include "game/menu/AutoDestroyObject.h"
#include "game/menu/BackgroundLogo.h"
#include "game/menu/ShowFPS.h"

namespace {

using game::BackgroundLogo;

TEST(SplashCurve, WhiteToBlackThenTheLogoComesInWithTheLight) {
    struct Case {
        float time;
        float grey;
        float logo;
    };
    // Grey falls from 1 to 0 in the first 0.25 s, then rises together with the logo over 1.5 s: at
    // 0.625 s both are (0.625 - 0.25) / 1.5 = 0.25. Both stay at 1 from 1.75 s on.
    for (const Case& c : {Case{0.0f, 1.0f, 0.0f}, Case{0.125f, 0.5f, 0.0f}, Case{0.25f, 0.0f, 0.0f},
                          Case{0.625f, 0.25f, 0.25f}, Case{1.0f, 0.5f, 0.5f}, Case{1.75f, 1.0f, 1.0f},
                          Case{3.0f, 1.0f, 1.0f}}) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(BackgroundLogo::BackgroundGrey(c.time), c.grey, 1e-5);
        EXPECT_NEAR(BackgroundLogo::LogoOpacity(c.time), c.logo, 1e-5);
    }
}

class SplashTest : public MenuFixture {};

TEST_F(SplashTest, TheGameOpensOnTheLogoAndTheMenuFollows) {
    engine.LoadSceneNow("Splash");
    Seconds(1.0);
    const auto* background = Find("Canvas/Background").GetComponent<engine::UIImage>();
    // The curve moves about 0.006 a frame here, so the tolerance allows for a few frames of
    // offset.
    EXPECT_NEAR(background->color.r, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(background->color.a, 1.0f);
    // Each part of the logo keeps its own colour as it appears.
    const auto* line = Find("Canvas/Logo/Line").GetComponent<engine::Text>();
    EXPECT_NEAR(line->color.a, 0.5f, 0.02f);
    EXPECT_GT(line->color.r, 2.0f * line->color.g);
    // The scene is still there at 3.45 s and gone at 3.55 s, which pins the change to within a
    // tenth of a second.
    Seconds(2.45);
    EXPECT_NE(engine.scenes().FindLoaded("Splash"), nullptr);
    Seconds(0.1);
    EXPECT_EQ(engine.scenes().FindLoaded("Splash"), nullptr);
    EXPECT_NE(engine.scenes().FindLoaded("MainMenu"), nullptr);
}

class UtilitiesTest : public MenuFixture {};

TEST_F(UtilitiesTest, ShowFPSSmoothsTheRealFrameTime) {
    engine.LoadSceneNow("Splash");
    auto& label = engine::GameObject::Create("Fps")->AddComponent<engine::Text>();
    auto& fps = label.gameObject().AddComponent<game::ShowFPS>();
    fps.fpsText = &label;
    Frame();
    // From nothing, one frame of 1/120 s moves the average a tenth of the way.
    EXPECT_EQ(label.text(), "FPS: 1200");
    // Each frame leaves nine tenths of the remaining error, so after 300 more the average has
    // settled on 1/120 s.
    Frame(300);
    EXPECT_EQ(label.text(), "FPS: 120");
    engine::Time::SetTimeScale(0.0f);  // a paused game still shows its real rate
    Frame(10);
    EXPECT_EQ(label.text(), "FPS: 120");
    // The scale is set through a static call, so it is put back before another test runs.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(UtilitiesTest, AutoDestroyObjectRemovesItsObjectAfterItsDelay) {
    for (const float delay : {0.5f, 1.25f}) {
        SCOPED_TRACE(delay);
        engine.LoadSceneNow("Splash");
        engine::GameObject* effect = engine::GameObject::Create("Effect");
        auto& destroy = effect->AddComponent<game::AutoDestroyObject>();
        // The 0.5 s pass leaves the field alone and so checks the component's default.
        if (delay != 0.5f) destroy.timeDelay = delay;
        Frame();
        Seconds(delay - 0.05);
        // Looked up by name, because the pointer must not be used once the object is destroyed.
        EXPECT_NE(engine::GameObject::Find("Effect"), nullptr);
        Seconds(0.1);
        EXPECT_EQ(engine::GameObject::Find("Effect"), nullptr);
    }
}

}  // namespace
