#include "HookRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace engine;
using Log = std::vector<std::string>;

namespace {
constexpr double kFrame = 1.0 / 120.0;

// Two scenes and a stage: "Menu" holds a manager kept across scenes, "Match" asks for
// "Stage" beside it while it is built.
struct SceneFixture : ::testing::Test {
    Log log;
    int menuBuilds = 0;
    Engine engine;
    std::shared_ptr<const SceneLoad> stageLoad;

    SceneFixture() {
        engine.scenes().Register("Menu", [this](Scene&) {
            ++menuBuilds;
            GameObject::Create("MenuRoot");
            if (!GameObject::Find("Music")) {
                auto* music = GameObject::Create("Music");
                engine.scenes().KeepAcrossScenes(*music);
            }
        });
        engine.scenes().Register("Match", [this](Scene&) {
            GameObject::Create("MatchRoot")->AddComponent<HookRecorder>(log, "match");
            stageLoad = engine.scenes().LoadSceneAdditiveAsync("Stage");
        });
        engine.scenes().Register("Stage", [](Scene&) { GameObject::Create("Ground")->SetTag("Ground"); });
    }
};
}  // namespace

TEST_F(SceneFixture, ReplaceHappensAtTheEndOfTheFrameAndKeepsSurvivors) {
    engine.LoadSceneNow("Menu");
    auto* music = GameObject::Find("Music");
    ASSERT_NE(music, nullptr);
    engine.scenes().LoadScene("Match");
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr) << "still there until the frame ends";
    engine.RunFrame(kFrame);
    EXPECT_EQ(GameObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::Find("MatchRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("Music"), music);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Match");
}

TEST_F(SceneFixture, AdditiveLoadIsBuiltAtTheStartOfTheNextFrame) {
    engine.LoadSceneNow("Match");
    ASSERT_TRUE(stageLoad);
    EXPECT_FALSE(stageLoad->isDone);
    EXPECT_EQ(GameObject::FindWithTag("Ground"), nullptr);
    engine.RunFrame(kFrame);
    EXPECT_TRUE(stageLoad->isDone);
    EXPECT_NE(GameObject::FindWithTag("Ground"), nullptr);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Match") << "new objects still go to the match";
    EXPECT_EQ(GameObject::Create("Spawned")->scene().name(), "Match");
}

TEST_F(SceneFixture, EveryLoadRunsTheBuilderAgainAndUnloadsTheAdditiveScene) {
    engine.LoadSceneNow("Match");
    engine.RunFrame(kFrame);
    engine.scenes().LoadScene("Menu");
    engine.RunFrame(kFrame);
    EXPECT_EQ(engine.scenes().FindLoaded("Stage"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Ground"), nullptr);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "match.destroy") != log.end());
    engine.scenes().LoadScene("Menu");
    engine.RunFrame(kFrame);
    EXPECT_EQ(menuBuilds, 2);
    EXPECT_EQ(GameObject::FindAllWithTag("Untagged").size(), 2u) << "one menu root and the kept music";
}

TEST_F(SceneFixture, UnknownSceneIsRefusedWithoutUnloading) {
    engine.LoadSceneNow("Menu");
    engine.scenes().LoadScene("Nowhere");
    engine.RunFrame(kFrame);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}
