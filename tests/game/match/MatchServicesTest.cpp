/*
 * Checks services the match object offers to the rest of a round: stage highlight, control over
 * projectiles in flight, and the clock after a panel closes. Each test starts in a training round
 * that has already run one frame, then calls the match directly and reads the result from the
 * shared stage material, the projectiles' components or the global time scale. Projectiles are
 * built by hand and put in the match's own list, so no fighter has to cast a skill.
 */
#include "game/GameplayFixture.h"

#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "game/content/stages/StageMaterial.h"
#include "game/fighter/ProjectileMover.h"
#include "game/menu/UIPanel.h"

using game::GameManager;
using game::ProjectileMover;

class MatchServicesTest : public GameplayFixture {
protected:
    void SetUp() override {
        // The mode is stored before the load because the round is set up from it while the scene
        // loads.
        Training();
        LoadGameplay();
        Frame();
    }
    engine::GameObject& Projectile(const std::string& name) {
        engine::GameObject& object = *engine::GameObject::Create(name);
        object.AddComponent<ProjectileMover>();
        object.AddComponent<engine::SphereCollider>();
        // The bulk calls find projectiles through this list, so an object left out of it would be
        // untouched by them.
        match().listSkillGO.emplace_back(&object);
        return object;
    }
    // Neither helper checks for a missing component, so pass only live objects built by
    // Projectile.
    static bool Stopped(const engine::GameObject& object) { return object.GetComponent<ProjectileMover>()->isStop; }
    static bool Armed(const engine::GameObject& object) { return object.GetComponent<engine::SphereCollider>()->enabled(); }
};

TEST_F(MatchServicesTest, TheStageHighlightIsOnFromTheFirstFrame) {
    EXPECT_EQ(match().mainMaterial, game::StageMaterial());
    EXPECT_FLOAT_EQ(match().mainMaterial->brightness, 1.0f);
    match().SetHighlightColorPowerForScene(0.0f);
    // Read through the shared material rather than the match's pointer, proving the change reaches
    // the stage itself.
    EXPECT_FLOAT_EQ(game::StageMaterial()->brightness, 0.0f);
}

// Live projectiles pause and resume together; one that is gone by then is skipped.
TEST_F(MatchServicesTest, SkillProjectilesPauseResumeAndDisarmTogether) {
    engine::GameObject& first = Projectile("First");
    engine::GameObject& gone = Projectile("Gone");
    engine::GameObject& last = Projectile("Last");
    engine::Destroy(&gone);
    Frame();
    // The destroyed entry keeps its slot and tests false, so the calls below must get past index 1
    // to reach the last projectile.
    ASSERT_FALSE(match().listSkillGO[1]);

    match().StopAllSkillGO();
    for (engine::GameObject* object : {&first, &last}) {
        EXPECT_TRUE(Stopped(*object));
        EXPECT_FALSE(Armed(*object));
    }
    match().PlayAllSkillGO();
    for (engine::GameObject* object : {&first, &last}) {
        EXPECT_FALSE(Stopped(*object));
        EXPECT_TRUE(Armed(*object));
    }
    // Disarming leaves movement alone: isStop stays false while the collider goes off, unlike
    // StopAllSkillGO, which changes both.
    match().DisableBoxCollierAllSkillGO();
    for (engine::GameObject* object : {&first, &last}) {
        EXPECT_FALSE(Stopped(*object));
        EXPECT_FALSE(Armed(*object));
    }
}

// Closing a panel during a round resumes game time at the match's pace (1.25), not at the
// menus' 1; a panel that opts out leaves time alone.
TEST_F(MatchServicesTest, ClosingAPanelResumesGameTime) {
    match().PanelSetting();
    ASSERT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    match().popupPauseGame->GetComponent<game::UIPanel>()->ClosePanel();
    EXPECT_FALSE(match().popupPauseGame->activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.25f);

    engine::GameObject& notice = *engine::GameObject::Create("Notice");
    auto& panel = notice.AddComponent<game::UIPanel>();
    panel.isNormalTimeScale = false;
    // Starting from 0 exposes an unwanted resume, whether to 1 or to 1.25.
    engine::Time::SetTimeScale(0.0f);
    panel.ClosePanel();
    EXPECT_FALSE(notice.activeSelf());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}
