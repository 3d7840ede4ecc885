/*
 * Pins down when component hooks run: at creation, on activation, in the phases of a frame and
 * when a prefab is instantiated. Recorders append to a shared log, which the tests compare as a
 * whole list, so a missing, extra or misplaced hook fails. Creation and enabling are logged
 * without a frame having run, while the first-frame, fixed, frame and late hooks need RunFrame.
 */
#include "HookRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"

#include <gtest/gtest.h>

using namespace engine;
using Log = std::vector<std::string>;

namespace {
// Even two such frames add up to about 0.0167 seconds, short of the 0.02 step, so no "fixed"
// entries appear in the logs.
constexpr double kShortFrame = 1.0 / 120.0;  // less than a fixed step
}

TEST(Lifecycle, HooksOfOneFrameComeInOrder) {
    Log log;  // outlives the engine, which destroys the recorders
    Engine engine;
    GameObject::Create("A")->AddComponent<HookRecorder>(log, "a");
    EXPECT_EQ(log, (Log{"a.create", "a.enable"}));
    engine.RunFrame(kShortFrame);
    engine.RunFrame(kShortFrame);
    EXPECT_EQ(log, (Log{"a.create", "a.enable", "a.first", "a.frame", "a.late", "a.frame", "a.late"}));
}

TEST(Lifecycle, ObjectMadeInsideACreationHookIsCreatedAtOnceAndStartsBeforeAnyFrameStep) {
    Log log;  // outlives the engine, which destroys the recorders
    Engine engine;
    // The inner object is made while the outer creation hook is still running, so its create and
    // enable entries land between outer.create and outer.enable.
    GameObject::Create("Outer")->AddComponent<HookRecorder>(
        log, "outer", [&log] { GameObject::Create("Inner")->AddComponent<HookRecorder>(log, "inner"); });
    GameObject::Create("Later")->AddComponent<HookRecorder>(log, "later");
    EXPECT_EQ(log, (Log{"outer.create", "inner.create", "inner.enable", "outer.enable", "later.create",
                        "later.enable"}));
    log.clear();
    engine.RunFrame(kShortFrame);
    // A phase finishes for all three objects before the next begins. Outer still precedes inner,
    // although inner was enabled first.
    EXPECT_EQ(log, (Log{"outer.first", "inner.first", "later.first", "outer.frame", "inner.frame", "later.frame",
                        "outer.late", "inner.late", "later.late"}));
}

TEST(Lifecycle, FirstFrameHookComesBeforeTheFirstFixedStep) {
    Log log;  // outlives the engine, which destroys the recorders
    Engine engine;
    GameObject::Create("A")->AddComponent<HookRecorder>(log, "a");
    log.clear();
    engine.RunFrame(0.04);  // two fixed steps
    EXPECT_EQ(log, (Log{"a.first", "a.fixed", "a.fixed", "a.frame", "a.late"}));
}

TEST(Lifecycle, InactiveObjectsWaitForActivationAndChildrenFollowTheirParent) {
    Log log;  // outlives the engine, which destroys the recorders
    Engine engine;
    auto* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("Child", &parent->transform());
    // Adding a component under an inactive parent holds back even its creation hook; activating
    // the parent later runs create and enable together.
    child->AddComponent<HookRecorder>(log, "child");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());

    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"child.create", "child.enable"}));
    parent->SetActive(false);
    EXPECT_EQ(log.back(), "child.disable");
    engine.RunFrame(kShortFrame);
    EXPECT_EQ(log.back(), "child.disable") << "an inactive object gets no frame hooks";
}

TEST(Lifecycle, DisabledComponentSkipsFrameHooks) {
    Log log;  // outlives the engine, which destroys the recorders
    Engine engine;
    auto& recorder = GameObject::Create("A")->AddComponent<HookRecorder>(log, "a");
    // Switched off before any frame has run, the component still has its first-frame hook pending,
    // which is why a.first appears only after it is enabled again.
    recorder.SetEnabled(false);
    log.clear();
    engine.RunFrame(kShortFrame);
    EXPECT_TRUE(log.empty());
    recorder.SetEnabled(true);
    engine.RunFrame(kShortFrame);
    EXPECT_EQ(log, (Log{"a.enable", "a.first", "a.frame", "a.late"}));
}

TEST(Lifecycle, PrefabRunsCreationHooksAfterTheWholeTreeIsBuilt) {
    Log log;  // outlives the engine, which destroys the recorders
    Engine engine;
    bool childSeenAtCreation = false;
    Prefab prefab("Fighter", [&](GameObject& root) {
        // The recorder is added before "Body" exists. Its creation hook can find the child only
        // because Instantiate holds the hooks back until the builder has returned.
        root.AddComponent<HookRecorder>(log, "root", [&root, &childSeenAtCreation] {
            childSeenAtCreation = root.transform().Find("Body") != nullptr;
        });
        GameObject::Create("Body", &root.transform())->AddComponent<HookRecorder>(log, "body");
    });
    GameObject* made = prefab.Instantiate({1.0f, 2.0f, 3.0f});
    EXPECT_TRUE(childSeenAtCreation);
    EXPECT_EQ(log, (Log{"root.create", "root.enable", "body.create", "body.enable"}));
    EXPECT_EQ(made->transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(made->name(), "Fighter");
}

TEST(Lifecycle, FindsComponentsAcrossTheLoadedScenes) {
    Log log;  // outlives the engine, which destroys the recorders
    Engine engine;
    auto& first = GameObject::Create("A")->AddComponent<HookRecorder>(log, "a");
    auto* hidden = GameObject::Create("B");
    hidden->AddComponent<HookRecorder>(log, "b");
    hidden->SetActive(false);
    auto& third = GameObject::Create("C")->AddComponent<HookRecorder>(log, "c");
    // Both searches pass over the component on the inactive object, and the full list comes back
    // in creation order.
    EXPECT_EQ(FindFirstComponent<HookRecorder>(), &first);
    EXPECT_EQ(FindAllComponents<HookRecorder>(), (std::vector<HookRecorder*>{&first, &third}));
}
