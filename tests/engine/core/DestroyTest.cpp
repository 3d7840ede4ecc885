/*
 * Checks that Destroy only marks its target and that the removal happens as a frame ends, for
 * whole objects, delayed requests and single components. The tests create objects under a live
 * Engine, ask for destruction, then call RunFrame so that the removal can take place. A WeakRef
 * shows the outcome, since it turns false once its target is gone, while the HookRecorder log
 * shows which hooks ran and in what order.
 */
#include "HookRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

using namespace engine;
using Log = std::vector<std::string>;

TEST(Destroy, TakesEffectAtTheEndOfTheFrameAndEmptiesWeakReferences) {
    // Declared before the engine so that it is destroyed after it: recorders still alive at
    // teardown may write to the log.
    Log log;
    Engine engine;
    auto* victim = GameObject::Create("Victim");
    auto& recorder = victim->AddComponent<HookRecorder>(log, "victim");
    auto* child = GameObject::Create("Child", &victim->transform());
    WeakRef<GameObject> victimRef(victim);
    WeakRef<GameObject> childRef(child);
    WeakRef<HookRecorder> recorderRef(&recorder);

    bool aliveWhenAsked = false;
    GameObject::Create("Killer")->AddComponent<HookRecorder>(log, "killer").onFrame = [&] {
        if (!victimRef) return;
        Destroy(victimRef.get());
        aliveWhenAsked = victimRef && GameObject::Find("Victim/Child") != nullptr;
    };
    engine.RunFrame(1.0 / 120.0);

    EXPECT_TRUE(aliveWhenAsked) << "destruction waits for the end of the frame";
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(GameObject::Find("Victim"), nullptr);
    // If the disable entry were missing, its iterator would be end(), which is not less than
    // destroy, so the order check also proves that the hook ran.
    const auto disable = std::find(log.begin(), log.end(), "victim.disable");
    const auto destroy = std::find(log.begin(), log.end(), "victim.destroy");
    ASSERT_NE(destroy, log.end());
    EXPECT_LT(disable, destroy);
}

TEST(Destroy, DelayCountsGameTime) {
    Engine engine;
    auto* object = GameObject::Create("Effect");
    WeakRef<GameObject> ref(object);
    Destroy(object, 0.5f);
    Time::SetTimeScale(0.5f);
    for (int frame = 0; frame < 98; ++frame) engine.RunFrame(0.01);  // 0.49 game seconds
    EXPECT_TRUE(ref) << "0.98 real seconds at half speed are 0.49 game seconds";
    // Two more frames of 0.005 game seconds bring the total to 0.50, the requested delay.
    for (int frame = 0; frame < 2; ++frame) engine.RunFrame(0.01);
    EXPECT_FALSE(ref);
}

TEST(Destroy, WeakListsSkipDestroyedEntries) {
    Engine engine;
    std::vector<WeakRef<GameObject>> live;
    for (int i = 0; i < 4; ++i) live.emplace_back(GameObject::Create("Projectile" + std::to_string(i)));
    Destroy(live[1].get());
    Destroy(live[3].get());
    Destroy(live[3].get());  // twice is harmless
    engine.RunFrame(1.0 / 120.0);
    std::vector<std::string> names;
    for (const auto& entry : live)
        if (entry) names.push_back(entry->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Projectile0", "Projectile2"}));
}

TEST(Destroy, SingleComponentLeavesItsObject) {
    Log log;
    Engine engine;
    auto* object = GameObject::Create("Object");
    auto& recorder = object->AddComponent<HookRecorder>(log, "part");
    Destroy(&recorder);
    engine.RunFrame(1.0 / 120.0);
    EXPECT_EQ(object->GetComponent<HookRecorder>(), nullptr);
    EXPECT_EQ(log.back(), "part.destroy");
    EXPECT_TRUE(std::find(log.begin(), log.end(), "part.frame") != log.end()) << "it lived through the frame";
}
