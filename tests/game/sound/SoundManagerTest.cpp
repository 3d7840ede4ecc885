#include "HeadlessSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/content/sounds/SoundLibrary.h"
#include "game/content/sounds/SoundPlayerObjects.h"
#include "game/sound/SoundManager.h"

using namespace engine;
using game::SoundManager;
using soundtest::HeadlessSound;

namespace {

class MenuSound : public HeadlessSound {
protected:
    MenuSound() {
        // Every menu entry builds the player again, as the real scenes do.
        engine.scenes().Register("Menu", [](Scene&) { game::CreateSoundManager(); });
        engine.scenes().Register("Fight", [](Scene&) {});
        engine.LoadSceneNow("Menu");
    }

    static AudioSource* SoundNamed(const char* name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<AudioSource>() : nullptr;
    }
};

}  // namespace

TEST_F(MenuSound, OnePlayerSurvivesEverySceneChangeAndLaterCopiesRemoveThemselves) {
    SoundManager* first = SoundManager::Instance;
    ASSERT_NE(first, nullptr);
    const WeakRef<GameObject> kept(&first->gameObject());
    EXPECT_EQ(&kept->scene(), &engine.scenes().keptScene());
    EXPECT_EQ(first->audioSource, kept->GetComponent<AudioSource>());

    for (const char* scene : {"Fight", "Menu", "Menu"}) {
        engine.scenes().LoadScene(scene);
        Frames(2);  // the switch, then the copy's removal at the end of the next frame
        EXPECT_TRUE(kept) << scene;
        EXPECT_EQ(SoundManager::Instance, first) << scene;
        EXPECT_EQ(FindAllComponents<SoundManager>().size(), 1u) << scene;
    }

    // A copy does nothing but go: it takes no source and leaves the player's alone.
    GameObject* copy = game::CreateSoundManager();
    EXPECT_EQ(copy->GetComponent<SoundManager>()->audioSource, nullptr);
    EXPECT_EQ(SoundManager::Instance, first);

    Destroy(kept.get());
    Frames(1);
    EXPECT_EQ(SoundManager::Instance, nullptr);
}

TEST_F(MenuSound, ClicksPlayTheirClipOnThePlayersSource) {
    SoundManager& player = *SoundManager::Instance;
    const game::SoundLibrary& sounds = game::SoundLibrary::Shared();
    player.PlayClickWrong();
    EXPECT_EQ(player.audioSource->clip(), sounds.clickWrong);
    EXPECT_TRUE(player.audioSource->isPlaying());
    player.PlayClickRight();
    EXPECT_EQ(player.audioSource->clip(), sounds.clickRight);
    EXPECT_TRUE(player.audioSource->isPlaying());
}

TEST_F(MenuSound, OneShotsFollowThePlayersMuteAndGoAfterOneGameSecond) {
    SoundManager& player = *SoundManager::Instance;
    player.Mute();
    EXPECT_TRUE(player.audioSource->mute());
    player.PlaySoundCoin();
    player.Normal();
    player.PlaySoundJump();
    AudioSource* coin = SoundNamed("Sound coin");
    AudioSource* jump = SoundNamed("Sound jump");
    ASSERT_TRUE(coin && jump);
    EXPECT_TRUE(coin->mute());
    EXPECT_TRUE(coin->isPlaying());  // muted sounds still run their course
    EXPECT_FALSE(jump->mute());
    EXPECT_TRUE(jump->isPlaying());

    // Half speed: one game second is two real seconds.
    Time::SetTimeScale(0.5f);
    const WeakRef<GameObject> coinObject(&coin->gameObject()), jumpObject(&jump->gameObject());
    RunSeconds(1.98);
    EXPECT_TRUE(coinObject);
    EXPECT_TRUE(jumpObject);
    RunSeconds(0.03);  // a frame past the second, which summed frame times may miss by a hair
    EXPECT_FALSE(coinObject);
    EXPECT_FALSE(jumpObject);

    player.PlaySoundGunHit();
    EXPECT_TRUE(SoundNamed("Sound gunHit")->isPlaying());
}
