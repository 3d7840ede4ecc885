#include "PowerMovesFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/characters/FighterRig.h"
#include "game/content/skills/SkillLook.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <string>

using game::Player;
using game::ProjectileMover;

class SkillShotTest : public PowerMovesFixture {
protected:
    void SetUp() override {
        PowerMovesFixture::SetUp();
        Apart();
        person().damageSkill = 10;
        opponent().damageSkill = 10;
    }
    static float ShotZ(const ProjectileMover& shot) { return shot.transform().position().z; }
    // Runs frames until the shot has burst or gone; false if it is still flying.
    bool RunUntilGone(const engine::WeakRef<engine::GameObject>& shot, int maxFrames = 240) {
        return RunUntil([&shot] { return !shot; }, maxFrames);
    }
    static engine::WeakRef<engine::GameObject> Ref(ProjectileMover& shot) { return &shot.gameObject(); }
};

// A sub skill fires one shot from the hands, three from the air, each doing 1.35 times the
// skill damage (13 for 10); the main skill one large shot of 10 times (100). Every shot
// belongs to its fighter, flies the way it faces and joins the match's live skill objects.
TEST_F(SkillShotTest, EachSkillFiresItsShots) {
    struct Case {
        void (Player::*operation)();
        const char* start;
        int count;
        int damage;
        bool isForCombo;
        float scale;
        const char* tag;
    };
    for (Player* fighter : {&person(), &opponent()}) {
        for (const Case& c : {Case{&Player::CreateSubSkill, game::FighterNodes::kSubSkill1, 1, 13, false, 1.0f, "SubSkill"},
                              Case{&Player::CreateSubSkillInAir, game::FighterNodes::kSubSkill2, 3, 13, true, 1.0f, "SubSkill"},
                              Case{&Player::CreateMainSkill, game::FighterNodes::kSubSkill1, 1, 100, false, 8.0f, "MainSkill"}}) {
            SCOPED_TRACE(std::string(c.tag) + " x" + std::to_string(c.count) + (fighter == &person() ? ", person" : ", opponent"));
            const glm::vec3 start = fighter->transform().Find(c.start)->position();
            const std::size_t before = Shots().size();
            const int whooshes = Played("magicWhoosh");
            (fighter->*c.operation)();
            const std::vector<ProjectileMover*> shots = Shots();
            ASSERT_EQ(shots.size(), before + static_cast<std::size_t>(c.count));
            EXPECT_EQ(Played("magicWhoosh"), whooshes + 1);
            const game::SkillLook& look = game::SkillLookOf(fighter->idCharacter);
            const float speed = c.scale > 1.0f ? look.mainSkillSpeed : look.subSkillSpeed;
            for (std::size_t i = before; i < shots.size(); ++i) {
                const ProjectileMover& shot = *shots[i];
                EXPECT_EQ(shot.owner, fighter);
                EXPECT_EQ(shot.damage, c.damage);
                EXPECT_EQ(shot.isSkillSubForCombo, c.isForCombo);
                EXPECT_FLOAT_EQ(shot.speed, speed * static_cast<float>(fighter->mainDirection));
                EXPECT_TRUE(shot.gameObject().CompareTag(c.tag));
                EXPECT_FLOAT_EQ(shot.transform().localScale().x, c.scale);
            }
            EXPECT_NEAR(glm::distance(shots[before]->transform().position(), start), 0.0f, 1e-4f);
            for (std::size_t i = before; i < shots.size(); ++i) engine.Destroy(&shots[i]->gameObject());
            Frame();
        }
    }
}

// Shots of one fighter never meet: two fired together fly on side by side, and one turned
// back through its own fighter passes through it. Shots of the two fighters burst on each
// other.
TEST_F(SkillShotTest, OneFightersShotsPassThroughEachOtherAndThroughIt) {
    person().CreateSubSkill();
    person().CreateSubSkill();
    const std::vector<ProjectileMover*> pair = Shots();
    ASSERT_EQ(pair.size(), 2u);
    const engine::WeakRef<engine::GameObject> first = Ref(*pair[0]), second = Ref(*pair[1]);
    const glm::vec3 overlap{0.0f, 0.15f, 0.0f};  // well inside each other
    pair[1]->transform().SetPosition(pair[0]->transform().position() + overlap);
    const float from = ShotZ(*pair[0]);
    RunSteps(6);
    ASSERT_TRUE(first && second) << "they did not burst on each other";
    EXPECT_GT(ShotZ(*pair[0]), from + 1.0f);
    EXPECT_NEAR(glm::distance(pair[1]->transform().position() - pair[0]->transform().position(), overlap), 0.0f, 1e-3f)
        << "nor pushed each other aside";
    engine.Destroy(first.get());
    engine.Destroy(second.get());
    Frame();

    person().CreateSubSkill();
    ProjectileMover& back = *Shots().front();
    back.speed = -back.speed;
    const engine::WeakRef<engine::GameObject> backRef = Ref(back);
    const int hp = person().hp;
    ASSERT_TRUE(RunUntil([&] { return !backRef || ShotZ(back) < Z(person()) - 1.5f; }, 120));
    EXPECT_TRUE(backRef) << "it burst on its own fighter";
    EXPECT_EQ(person().hp, hp);
    engine.Destroy(backRef.get());
    Frame();

    person().CreateSubSkill();
    opponent().CreateSubSkill();
    const engine::WeakRef<engine::GameObject> mine = Ref(*Shots()[0]), theirs = Ref(*Shots()[1]);
    ASSERT_TRUE(RunUntil([&] { return !mine && !theirs; }, 120)) << "shots of the two fighters clash";
    EXPECT_EQ(person().hp, hp);
    EXPECT_EQ(opponent().hp, opponent().maxHp);
}

// A shot that reaches the other fighter bursts there: the match's one impact of its kind
// plays at the contact in the shot's colours, with the explosion of its kind, and the shot's
// trail is left behind to fade and go.
TEST_F(SkillShotTest, AShotBurstsThroughTheMatchsImpactOfItsKind) {
    struct Case {
        void (Player::*operation)();
        std::vector<engine::GameObject*> game::GameManager::*impacts;
        const char* explosion;
    };
    for (const Case& c : {Case{&Player::CreateSubSkill, &game::GameManager::listHitSubSkillGO, "explosion0"},
                          Case{&Player::CreateMainSkill, &game::GameManager::listHitMainSkillGO, "explosion1"},
                          Case{&Player::CreateSubSkill, &game::GameManager::listHitSubSkillGO, "explosion0"}}) {
        SCOPED_TRACE(c.explosion);
        Apart();
        (person().*c.operation)();
        ProjectileMover& shot = *Shots().back();
        const engine::ColourRange colour = shot.hitColour;
        const engine::WeakRef<engine::GameObject> trail = shot.Detached.front();
        const engine::WeakRef<engine::GameObject> ref = Ref(shot);
        const int explosions = Played(c.explosion);
        const int hp = opponent().hp;
        ASSERT_TRUE(RunUntilGone(ref));
        EXPECT_LT(opponent().hp, hp);
        EXPECT_EQ(Played(c.explosion), explosions + 1);

        ASSERT_EQ((match().*c.impacts).size(), 1u);
        engine::GameObject& impact = *(match().*c.impacts).front();
        EXPECT_LT(std::abs(impact.transform().position().z - Z(opponent())), 1.5f) << "at the contact";
        for (engine::ParticleSystem* system : impact.GetComponentsInChildren<engine::ParticleSystem>()) {
            EXPECT_TRUE(system->IsPlaying(false));
            EXPECT_EQ(system->startColour.b, colour.b);
        }
        ASSERT_TRUE(trail);
        EXPECT_EQ(trail->transform().parent(), nullptr);
        EXPECT_FALSE(trail->GetComponent<engine::ParticleSystem>()->isEmitting());
        RunGameSeconds(1.0);
        EXPECT_FALSE(trail) << "the trail goes once its last puff has died";
        FinishHit(opponent());
        RunGameSeconds(1.5);
    }
}

// The match pauses shots in flight where they are and lets them fly on; a shot stopped for
// good (speed 0) never moves again.
TEST_F(SkillShotTest, APausedShotHoldsItsPlaceAndFliesOnAfterwards) {
    opponent().bodyBox->SetEnabled(false);  // nothing in the way
    person().CreateSubSkill();
    ProjectileMover& shot = *Shots().front();
    RunSteps(2);
    match().StopAllSkillGO();
    const float heldAt = ShotZ(shot);
    RunSteps(10);
    EXPECT_NEAR(ShotZ(shot), heldAt, 1e-4f);
    EXPECT_FALSE(shot.gameObject().GetComponent<engine::SphereCollider>()->enabled()) << "it cannot burst meanwhile";
    match().PlayAllSkillGO();
    RunSteps(5);
    EXPECT_GT(ShotZ(shot), heldAt + 1.0f);

    shot.speed = 0.0f;
    shot.rb->SetVelocity(glm::vec3(0.0f));
    const float stoppedAt = ShotZ(shot);
    match().StopAllSkillGO();
    match().PlayAllSkillGO();
    RunSteps(10);
    EXPECT_NEAR(ShotZ(shot), stoppedAt, 1e-4f);
}

// A shot that meets nothing goes 5 game seconds after it was fired.
TEST_F(SkillShotTest, AShotThatMeetsNothingGoesAfterFiveSeconds) {
    opponent().bodyBox->SetEnabled(false);
    person().CreateSubSkill();
    const engine::WeakRef<engine::GameObject> shot = Ref(*Shots().front());
    RunGameSeconds(4.9);
    EXPECT_TRUE(shot);
    RunGameSeconds(0.15);
    EXPECT_FALSE(shot);
}

// A plain shot shows its own muzzle flash, turned along its flight, and makes its own
// impact, turned by its template's rule; both go after their particle systems' cycles.
TEST_F(SkillShotTest, APlainShotShowsItsFlashAndMakesItsOwnImpact) {
    const auto effect = [](const char* name, float duration) {
        return engine::Prefab(name, [duration](engine::GameObject& root) {
            auto& system = root.AddComponent<engine::ParticleSystem>();
            system.duration = duration;
        });
    };
    struct Case {
        const char* rule;
        std::function<void(ProjectileMover&)> set;
        glm::vec3 forward;
        float within;  // of the impact's forward, as a cosine
    };
    // The body struck stands turned 35 degrees from the line, and so does its face.
    const float outOfTheFace = std::cos(glm::radians(game::kFacingTurnDegrees)) - 0.01f;
    for (const Case& c :
         {Case{"looks out of the surface", [](ProjectileMover&) {}, {0.0f, 0.0f, -1.0f}, outOfTheFace},
          Case{"turned as the shot, about face", [](ProjectileMover& m) { m.UseFirePointRotation = true; },
               {0.0f, 0.0f, -1.0f}, 0.999f},
          Case{"a fixed turn", [](ProjectileMover& m) { m.rotationOffset = {0.0f, 90.0f, 0.0f}; }, {1.0f, 0.0f, 0.0f},
               0.999f}}) {
        SCOPED_TRACE(c.rule);
        Apart();
        engine::GameObject& object = *engine::GameObject::Create("PlainShot");
        object.transform().SetPosition({0.0f, 1.1f, Z(person()) + 1.0f});
        object.SetTag("SubSkill");
        auto& body = object.AddComponent<engine::Rigidbody>();
        body.SetUseGravity(false);
        body.SetFreezeRotation(glm::bvec3(true));
        object.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
        auto& mover = object.AddComponent<ProjectileMover>();
        mover.speed = 12.0f;
        mover.owner = &person();
        mover.damage = 5;
        mover.flash = effect("Flash", 0.3f);
        mover.hit = effect("Hit", 0.4f);
        c.set(mover);
        Frame();
        engine::GameObject* flash = engine::GameObject::Find("Flash");
        ASSERT_NE(flash, nullptr);
        EXPECT_GT(flash->transform().forward().z, 0.99f) << "along the flight";
        const engine::WeakRef<engine::GameObject> shot = &object;
        ASSERT_TRUE(RunUntilGone(shot));
        engine::GameObject* hit = engine::GameObject::Find("Hit");
        ASSERT_NE(hit, nullptr);
        EXPECT_GT(glm::dot(hit->transform().forward(), c.forward), c.within);
        const engine::WeakRef<engine::GameObject> hitRef = hit;
        RunGameSeconds(0.45);
        EXPECT_FALSE(hitRef);
        EXPECT_EQ(engine::GameObject::Find("Flash"), nullptr);
        FinishHit(opponent());
    }
}
