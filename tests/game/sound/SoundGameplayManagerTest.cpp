/*
 * Checks the player of the fight's sounds in two setups. FightSound gives a bare player templates
 * that only log their name and pose, so the log shows which template a request picked and where it
 * was put. GameplaySoundContent takes the player that game::CreateSoundGameplayManager builds and
 * runs its real templates frame by frame until they end themselves. Both fixtures make their
 * player in the constructor, once the HeadlessSound base is built, and keep a reference to it for
 * the whole test.
 */
#include "HeadlessSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "game/content/sounds/SoundPlayerObjects.h"
#include "game/sound/SoundGameplayManager.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using game::SoundGameplayManager;
using soundtest::HeadlessSound;

namespace {

// A player whose templates only note their name and where they were created.
class FightSound : public HeadlessSound {
protected:
    FightSound() : player(GameObject::Create("Player")->AddComponent<SoundGameplayManager>()) {}

    // The name is captured by value because the builder runs long after this call returns, at each
    // creation. It also holds the fixture's address, so such a template must not be used after its
    // test. The three logs grow together: one index describes one creation in all of them.
    Prefab Noting(std::string name) {
        return Prefab(name, [this, name](GameObject& root) {
            created.push_back(name);
            createdAt.push_back(root.transform().position());
            createdTurned.push_back(root.transform().rotation());
        });
    }
    // The number added to the name is the place in the list: a count of 3 gives whoosh0, whoosh1
    // and whoosh2.
    std::vector<Prefab> NotingList(const std::string& name, int count) {
        std::vector<Prefab> list;
        for (int i = 0; i < count; ++i) list.push_back(Noting(name + std::to_string(i)));
        return list;
    }

    SoundGameplayManager& player;
    std::vector<std::string> created;
    std::vector<glm::vec3> createdAt;
    std::vector<glm::quat> createdTurned;
};

}  // namespace

TEST_F(FightSound, SwingsAndHitsTakeTheirVariantsInTurnFromTheFirst) {
    EXPECT_EQ(SoundGameplayManager::Instance, &player);
    // The index tells which variant played last, so before the first request it stands at -1.
    EXPECT_EQ(player.idWhooshSound, -1);
    EXPECT_EQ(player.idPunchSound, -1);
    player.listWhooshSound = NotingList("whoosh", 3);
    player.listPunchSound = NotingList("punch", 2);
    for (int i = 0; i < 5; ++i) player.PlayWhooshSound();
    player.PlayPunchSound();
    player.PlayPunchSound();
    player.PlayPunchSound();
    EXPECT_EQ(created, (std::vector<std::string>{"whoosh0", "whoosh1", "whoosh2", "whoosh0", "whoosh1", "punch0",
                                                  "punch1", "punch0"}));
    // Five requests over three variants step through 0, 1, 2, 0, 1 and stop at 1; three requests
    // over two step through 0, 1, 0 and stop at 0. Each list keeps an index of its own.
    EXPECT_EQ(player.idWhooshSound, 1);
    EXPECT_EQ(player.idPunchSound, 0);

    // An empty list plays nothing and keeps its place.
    player.listWhooshSound.clear();
    player.PlayWhooshSound();
    // Still the five swings and three hits from above.
    EXPECT_EQ(created.size(), 8u);
    EXPECT_EQ(player.idWhooshSound, 1);
}

TEST_F(FightSound, EachRequestCreatesItsTemplateAtTheOriginUnturned) {
    player.startJumpSound = Noting("startJump");
    player.endJumpSound = Noting("endJump");
    player.teleportSound = Noting("teleport");
    player.magicWhooshSound = Noting("magicWhoosh");
    player.activeSkillSound = Noting("activeSkill");
    player.arcaneSound = Noting("arcane");
    player.explosionSound1 = Noting("explosion1");
    player.explosionSound2 = Noting("explosion2");
    // Where a request takes a number, 0 picks the first template and the other values tried here,
    // negative ones included, pick the second.
    const struct {
        std::function<void()> request;
        const char* expected;
    } cases[] = {
        {[&] { player.PlayJumpSound(0); }, "startJump"},
        {[&] { player.PlayJumpSound(1); }, "endJump"},
        {[&] { player.PlayJumpSound(-3); }, "endJump"},
        {[&] { player.PlayTeleportSound(); }, "teleport"},
        {[&] { player.PlayMagicWhooshSound(); }, "magicWhoosh"},
        {[&] { player.PlayActiveSkillSound(); }, "activeSkill"},
        {[&] { player.PlayArcaneSound(); }, "arcane"},
        {[&] { player.PlayExplosionSound(0); }, "explosion1"},
        {[&] { player.PlayExplosionSound(1); }, "explosion2"},
        {[&] { player.PlayExplosionSound(5); }, "explosion2"},
    };
    player.transform().SetPosition({3.0f, 1.0f, -2.0f});  // the player's own place does not matter
    for (const auto& test : cases) {
        // Emptied for each case, so that the one entry checked at index 0 comes from this request.
        created.clear();
        createdAt.clear();
        createdTurned.clear();
        test.request();
        // Stops the test if nothing was created, since the checks below read the first entry of
        // each log.
        ASSERT_EQ(created.size(), 1u) << test.expected;
        EXPECT_EQ(created[0], test.expected);
        EXPECT_EQ(createdAt[0], glm::vec3(0.0f)) << test.expected;
        // glm takes w first, so this is the identity rotation.
        EXPECT_EQ(createdTurned[0], glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << test.expected;
    }
}

TEST_F(FightSound, InstanceIsTheLatestPlayerUntilItGoes) {
    auto& next = GameObject::Create("Next")->AddComponent<SoundGameplayManager>();
    EXPECT_EQ(SoundGameplayManager::Instance, &next);
    Destroy(&next.gameObject());
    // Destroying takes effect as the frame runs, so Instance is only read after one.
    Frames(1);
    // The fixture's first player still exists here, but Instance does not fall back to it.
    EXPECT_EQ(SoundGameplayManager::Instance, nullptr);
}

namespace {

// Starts from the finished player of the game's content, so the tests see its own templates and
// hums instead of stand-alone logs.
class GameplaySoundContent : public HeadlessSound {
protected:
    GameplaySoundContent() : player(*game::CreateSoundGameplayManager()->GetComponent<SoundGameplayManager>()) {}

    SoundGameplayManager& player;
};

}  // namespace

TEST_F(GameplaySoundContent, EveryTemplatePlaysAndEndsItselfOnceHeardAlsoAtMatchPace) {
    ASSERT_GE(player.listWhooshSound.size(), 3u);
    ASSERT_GE(player.listPunchSound.size(), 3u);
    // Pointers to the player's own members and list entries: they hold as long as the lists are
    // not changed, which this test never does.
    std::vector<const Prefab*> templates = {&player.startJumpSound,   &player.endJumpSound,    &player.teleportSound,
                                            &player.magicWhooshSound, &player.activeSkillSound, &player.arcaneSound,
                                            &player.explosionSound1,  &player.explosionSound2};
    for (const Prefab& sound : player.listWhooshSound) templates.push_back(&sound);
    for (const Prefab& sound : player.listPunchSound) templates.push_back(&sound);

    // Clips are heard in real seconds while game time runs faster at 1.25, so a removal counted in
    // game seconds comes earlier. A 2 s clip whose object is kept for 2.5 game seconds goes after
    // 2.5 s at scale 1 and after 2 s at scale 1.25: not before the clip's end, and within the
    // limit of 2 * 1.25 + 0.1 = 2.6 s.
    for (float timeScale : {1.0f, 1.25f}) {
        Time::SetTimeScale(timeScale);
        for (const Prefab* sound : templates) {
            ASSERT_TRUE(*sound);
            GameObject* object = sound->Instantiate();
            // Turns false once the object is gone; the plain pointers beside it must not be
            // followed after that.
            const WeakRef<GameObject> alive(object);
            const AudioSource* source = object->GetComponent<AudioSource>();
            ASSERT_TRUE(source && source->isPlaying()) << sound->name();
            // Read before the loop, because the source goes together with its object.
            const double heard = source->clip()->lengthSeconds();
            double elapsed = 0.0;
            // The object stays for as long as its sound plays, and goes soon after.
            while (alive && elapsed < heard + 1.0) {
                Frames(1);
                elapsed += soundtest::kFrame;
                // Only frames that end before the clip does demand the object; from then on it may
                // go at any time.
                if (elapsed < heard) {
                    ASSERT_TRUE(alive) << sound->name() << " cut at " << elapsed << " s";
                }
            }
            EXPECT_FALSE(alive) << sound->name();
            EXPECT_LT(elapsed, heard * 1.25 + 0.1) << sound->name() << " at time scale " << timeScale;
        }
    }
}

TEST_F(GameplaySoundContent, ChargingHumsLoopSilentlyUntilAFighterTurnsThemUp) {
    for (AudioSource* hum : {player.energySound1, player.energySound2}) {
        ASSERT_NE(hum, nullptr);
        EXPECT_TRUE(hum->loop());
        // Volume is what silences the hums: they are already playing, so turning them up is enough
        // to hear them.
        EXPECT_EQ(hum->volume(), 0.0f);
        EXPECT_TRUE(hum->isPlaying());
    }
    EXPECT_NE(player.energySound1->clip(), player.energySound2->clip());
    // Running on shows that neither time nor the zero volume stops them.
    RunSeconds(3.0);
    EXPECT_TRUE(player.energySound1->isPlaying());
    EXPECT_TRUE(player.energySound2->isPlaying());
}
