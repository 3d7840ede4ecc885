/*
 * Checks what a match needs from each of the five stage scenes: a floor along the fight line,
 * surfaces that dim together, one light, fog and airborne particles. StageScene runs its tests
 * once per stage number; SetUp only registers the scenes, and each test calls Load itself, after
 * preparing whatever must be there first. The last test instead adds every stage in turn to a
 * scene with the match camera and compares them with each other. The material from
 * game::StageMaterial is shared beyond a single engine, so a test that dims it relies on TearDown
 * to light it again.
 */
#include "MatchCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/stages/StageMaterial.h"
#include "game/scenes/StageScenes.h"

#include <gtest/gtest.h>

#include <glm/common.hpp>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::Material;

// Where the match can look: the camera's view stops at z = ±18.7, and a zoom in at a stage
// end slides it 0.8 further.
constexpr float kFightRangeEnd = 20.0f;

// Has to match the names under which RegisterStageScenes registers the scenes; numbers start at 1.
std::string StageName(int number) { return "Stage" + std::to_string(number); }

// Starts inside out, so the first point added sets both min and max.
struct WorldBox {
    glm::vec3 min{1e9f};
    glm::vec3 max{-1e9f};
};

// Takes all eight corners to the world and encloses them, which also holds for a turned box, where
// two opposite corners would not give the full extent.
WorldBox BoundsOf(const engine::BoxCollider& box) {
    WorldBox bounds;
    const glm::mat4 toWorld = box.transform().localToWorld();
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner number choose the side in x, y and z: corner 5, binary
        // 101, gives (1, -1, 1).
        const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        const glm::vec3 world = glm::vec3(toWorld * glm::vec4(box.centre() + sign * box.size() * 0.5f, 1.0f));
        bounds.min = glm::min(bounds.min, world);
        bounds.max = glm::max(bounds.max, world);
    }
    return bounds;
}

// Renderers without a material are passed over. The pointers belong to the loaded scene and are
// good only until the next scene replaces it.
std::vector<engine::MeshRenderer*> LitRenderers() {
    std::vector<engine::MeshRenderer*> lit;
    for (engine::MeshRenderer* renderer : engine::FindAllComponents<engine::MeshRenderer>())
        if (renderer->material && renderer->material->lit) lit.push_back(renderer);
    return lit;
}

class StageScene : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { game::RegisterStageScenes(engine.scenes()); }
    // Runs after a failed test too, so a dimmed material does not reach the next one.
    void TearDown() override { game::StageMaterial()->brightness = 1.0f; }

    void Load() { engine.LoadSceneNow(StageName(GetParam())); }

    engine::Engine engine;
};

TEST_P(StageScene, HasOneSolidGroundUnderTheWholeFightLine) {
    Load();
    const std::vector<engine::GameObject*> grounds = engine::GameObject::FindAllWithTag("Ground");
    ASSERT_EQ(grounds.size(), 1u);
    const auto* box = grounds[0]->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr) << "the ground needs a box collider";
    EXPECT_TRUE(box->isActiveAndEnabled());
    EXPECT_FALSE(box->isTrigger()) << "fighters must stand on the ground, not pass through";
    EXPECT_EQ(box->attachedRigidbody(), nullptr) << "the ground is static";
    const WorldBox bounds = BoundsOf(*box);
    // The top of the ground is the height 0 on which fighters stand.
    EXPECT_NEAR(bounds.max.y, 0.0f, 1e-4f);
    // The fight line runs along z, so z has to cover the whole range, while in x a strip more than
    // one unit to either side is enough.
    EXPECT_LE(bounds.min.z, -kFightRangeEnd);
    EXPECT_GE(bounds.max.z, kFightRangeEnd);
    EXPECT_LT(bounds.min.x, -1.0f);
    EXPECT_GT(bounds.max.x, 1.0f);
}

TEST_P(StageScene, BodiesComeToRestOnTheFloorAlongTheFightLine) {
    // Made before the stage loads; as a local it also goes before the fixture's engine, which it
    // refers to.
    engine::PhysicsWorld world{engine};
    Load();
    constexpr float kRadius = 0.4f;
    // The outermost balls, with their radius of 0.4, reach to 19.9, just inside kFightRangeEnd.
    const float stations[] = {-19.5f, -11.4f, 0.0f, 11.4f, 19.5f};
    std::vector<engine::GameObject*> bodies;
    for (float z : stations) {
        engine::GameObject* body = engine::GameObject::Create("Body");
        // The centre starts at 1.5 and rests at the radius, 0.4, above a floor at height 0: a fall
        // of 1.1.
        body->transform().SetLocalPosition({0.0f, 1.5f, z});
        body->AddComponent<engine::SphereCollider>().SetRadius(kRadius);
        body->AddComponent<engine::Rigidbody>();
        bodies.push_back(body);
    }
    // Each frame lasts one fixed step, so physics advances evenly with the frames.
    for (int step = 0; step < 150; ++step) engine.RunFrame(engine::Time::kFixedStep);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        EXPECT_NEAR(bodies[i]->transform().position().y, kRadius, 0.03f) << "at z = " << stations[i];
}

TEST_P(StageScene, EveryLitSurfaceDimsWithTheSharedHighlight) {
    Load();
    const std::vector<engine::MeshRenderer*> lit = LitRenderers();
    // Keeps the loop below from passing because it found nothing to check.
    ASSERT_GE(lit.size(), 3u);
    const auto* ground = engine::GameObject::FindWithTag("Ground")->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->material, game::StageMaterial());

    game::StageMaterial()->brightness = 0.0f;
    for (const engine::MeshRenderer* renderer : lit) {
        // Compares pointers, not values: only a surface that uses the very same material follows a
        // single change of brightness.
        EXPECT_EQ(renderer->material, game::StageMaterial()) << renderer->gameObject().path();
        EXPECT_EQ(renderer->material->brightness, 0.0f)
            << renderer->gameObject().path() << " would stay lit during a special move";
    }
    // The sky has a material of its own and follows within the frame, there and back.
    const auto* sky = engine::GameObject::Find("Sky")->GetComponent<engine::MeshRenderer>();
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(sky->material->brightness, 0.0f);
    game::StageMaterial()->brightness = 1.0f;
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(sky->material->brightness, 1.0f);
}

TEST_P(StageScene, BringsItsOwnLightAirAndLife) {
    Load();
    EXPECT_EQ(engine::FindAllComponents<engine::Light>().size(), 1u);
    const std::vector<engine::Environment*> environments = engine::FindAllComponents<engine::Environment>();
    ASSERT_EQ(environments.size(), 1u);
    EXPECT_TRUE(environments[0]->fog);
    EXPECT_LT(environments[0]->fogStart, environments[0]->fogEnd);

    // One second, for the emitters to bring out their first particles.
    for (int frame = 0; frame < 60; ++frame) engine.RunFrame(1.0 / 60.0);
    bool alive = false;
    // One playing system with living particles is enough; others may be empty at this moment.
    for (const engine::ParticleSystem* particles : engine::FindAllComponents<engine::ParticleSystem>())
        alive = alive || (particles->IsPlaying() && particles->particleCount() > 0);
    EXPECT_TRUE(alive) << "the stage has no airborne life";
    // Static scenery is merged into a few objects, each drawn in stretches along the fight
    // line of which a camera sees three or four, so a stage costs tens of draws.
    std::set<const engine::GameObject*> drawn;
    for (const engine::MeshRenderer* renderer : engine::FindAllComponents<engine::MeshRenderer>())
        drawn.insert(&renderer->gameObject());
    // The set counts objects, so several renderers on one object count once.
    EXPECT_LE(drawn.size(), 30u);
}

TEST_P(StageScene, LeavesTheSharedRandomSequenceAlone) {
    // The match's opponent draws from the shared sequence; loading a stage must not shift it.
    engine::Random::Shared().Seed(99);
    Load();
    // A fresh generator with the same seed gives the number due first. A single draw during the
    // load would leave the shared one a step ahead, and a new seed would put it elsewhere; both
    // show up in this comparison.
    engine::Random expected(99);
    EXPECT_EQ(engine::Random::Shared().NextU32(), expected.NextU32());
}

// The end of the range is left out: stages 1 to 5. The name function makes a failure read Stage3
// instead of a bare index.
INSTANTIATE_TEST_SUITE_P(AllStages, StageScene, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& testCase) { return StageName(testCase.param); });

// Loaded on top of a scene with the match camera, as a round does.
TEST(StageScenes, EachStageGivesTheMatchItsOwnSkyAndLight) {
    engine::Engine engine;
    game::RegisterStageScenes(engine.scenes());
    engine.scenes().Register("Match", [](engine::Scene&) { AddMatchCamera(); });
    std::vector<glm::vec4> skies;
    std::vector<glm::vec3> suns;
    for (int number = 1; number <= 5; ++number) {
        // Replaces the previous stage along with the old match scene, so that the single light
        // found below belongs to this stage.
        engine.LoadSceneNow("Match");
        // Read before the stage is added, since the stage changes the colour of this same camera.
        const glm::vec4 untouched = engine::Camera::Main()->clearColour;
        engine.scenes().LoadSceneAdditiveAsync(StageName(number));
        // The load is only asked for above; this frame carries it out and lets the stage set the
        // sky.
        engine.RunFrame(1.0 / 60.0);
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        EXPECT_NE(camera->clearColour, untouched) << StageName(number) << " left the sky to the camera's default";
        const std::vector<engine::Light*> lights = engine::FindAllComponents<engine::Light>();
        ASSERT_EQ(lights.size(), 1u) << StageName(number);
        // The fog starts behind the fighters wherever the camera stands.
        const float distance = glm::dot(-camera->transform().position(), camera->transform().forward());
        // The distance is how deep the world's origin lies along the view: a camera at (20, 0, 0)
        // looking along -x gives 20, and moving it sideways or up changes nothing.
        EXPECT_GT(engine::FindFirstComponent<engine::Environment>()->fogStart, distance) << StageName(number);
        // Copies of the colours, because the camera and light go with the next load.
        skies.push_back(camera->clearColour);
        suns.push_back(lights[0]->colour);
    }
    // Compares each pair once, 10 pairs for five stages; adding 1 turns an index into the stage's
    // number.
    for (std::size_t a = 0; a < skies.size(); ++a)
        for (std::size_t b = a + 1; b < skies.size(); ++b) {
            EXPECT_NE(skies[a], skies[b]) << "Stage" << a + 1 << " and Stage" << b + 1 << " share a sky";
            EXPECT_NE(suns[a], suns[b]) << "Stage" << a + 1 << " and Stage" << b + 1 << " share a light";
        }
}

}  // namespace
