/*
 * Checks when scenes are replaced or added and what survives the change. The fixture registers
 * builder functions by name; a load runs the matching builder, which fills the scene with objects.
 * LoadScene waits for the end of the frame, an additive load for the start of the next one, and
 * LoadSceneNow acts at once but only between frames. The tests therefore look at the state both
 * before and after RunFrame.
 */
#include "HookRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

using namespace engine;
using HookLog = std::vector<std::string>;

namespace {
constexpr double kFrame = 1.0 / 120.0;

// Two scenes and a stage: "Menu" holds a manager kept across scenes, "Match" asks for
// "Stage" beside it while it is built.
struct SceneFixture : ::testing::Test {
    // The log and the counter come before the engine so that they outlive it: recorders destroyed
    // with the engine still write their last hooks.
    HookLog log;
    int menuBuilds = 0;
    Engine engine;
    std::shared_ptr<const SceneLoad> stageLoad;

    SceneFixture() {
        engine.scenes().Register("Menu", [this](Scene&) {
            ++menuBuilds;
            GameObject::Create("MenuRoot");
            // A kept Music object is still present when the menu is built again, so without this
            // test a second one would appear.
            if (!GameObject::Find("Music")) {
                auto* music = GameObject::Create("Music");
                engine.scenes().KeepAcrossScenes(*music);
            }
        });
        engine.scenes().Register("Match", [this](Scene&) {
            GameObject::Create("MatchRoot")->AddComponent<HookRecorder>(log, "match");
            // The load's handle is stored so that a test can watch isDone change.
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
    // Compares pointers, so a newly made object of the same name would not pass.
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
    // This frame builds the requested stage; without it there would be no additive scene to
    // unload.
    engine.RunFrame(kFrame);
    engine.scenes().LoadScene("Menu");
    engine.RunFrame(kFrame);
    EXPECT_EQ(engine.scenes().FindLoaded("Stage"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("Ground"), nullptr);
    EXPECT_TRUE(std::find(log.begin(), log.end(), "match.destroy") != log.end());
    engine.scenes().LoadScene("Menu");
    engine.RunFrame(kFrame);
    EXPECT_EQ(menuBuilds, 2);
    // The second menu load replaces the first MenuRoot and reuses the music, so two untagged
    // objects remain and not three or four.
    EXPECT_EQ(GameObject::FindAllWithTag("Untagged").size(), 2u) << "one menu root and the kept music";
}

TEST_F(SceneFixture, UnknownSceneIsRefusedWithoutUnloading) {
    engine.LoadSceneNow("Menu");
    engine.scenes().LoadScene("Nowhere");
    engine.RunFrame(kFrame);
    EXPECT_NE(GameObject::Find("MenuRoot"), nullptr);
}

// A replacement in the middle of a frame would leave the frame's phases walking objects
// that are gone; the engine refuses it and says so.
TEST_F(SceneFixture, LoadSceneNowIsRefusedInsideAFrame) {
    engine.LoadSceneNow("Match");
    auto& recorder = *GameObject::Find("MatchRoot")->GetComponent<HookRecorder>();
    recorder.onFrame = [this] { engine.LoadSceneNow("Menu"); };
#ifdef NDEBUG
    std::vector<std::string> errors;
    // Collects error lines only, so that other messages cannot upset the count of one below.
    engine::Log::SetSink([&errors](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    engine.RunFrame(kFrame);
    // The sink refers to the local vector, so it is removed before that vector goes out of scope.
    engine::Log::SetSink({});
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Match");
    EXPECT_EQ(menuBuilds, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("LoadSceneNow(\"Menu\") was refused"), std::string::npos) << errors[0];
#else
    // The death test runs the frame in a child process, so this process still has "Match" loaded
    // and can go on with the checks below.
    EXPECT_DEATH(engine.RunFrame(kFrame), "LoadSceneNow inside a frame");
#endif
    // Between frames it still works.
    recorder.onFrame = nullptr;
    engine.LoadSceneNow("Menu");
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Menu");
}
