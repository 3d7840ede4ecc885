/*
 * Builds the menu's and the fight's sound objects and fills their player components from the
 * shared clip library. Whichever call uses that library first also starts the making of its clips.
 * A clip reaches a player in one of three ways: as it is, wrapped in a prefab that makes a new
 * sound object, or on a looping child source.
 */
#include "game/content/sounds/SoundPlayerObjects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/content/sounds/SoundLibrary.h"
#include "game/content/sounds/SoundTemplates.h"
#include "game/sound/SoundGameplayManager.h"
#include "game/sound/SoundManager.h"

namespace game {

namespace {

// The hum is a child of `parent`, and the returned pointer belongs to that child object, so it is
// only good while the child exists.
engine::AudioSource* CreateEnergySound(const char* name, engine::AudioClipRef clip, engine::Transform& parent) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    return &object->AddComponent<engine::AudioSource>(std::move(clip),
                                                      engine::VoiceSettings{.volume = 0.0f, .loop = true}, true);
}

}  // namespace

engine::GameObject* CreateSoundManager() {
    const SoundLibrary& sounds = SoundLibrary::Shared();
    engine::GameObject* object = engine::GameObject::Create("SoundManager");
    // This source is added before SoundManager, so it is already on the object when that component
    // arrives.
    object->AddComponent<engine::AudioSource>();
    auto& player = object->AddComponent<SoundManager>();
    player.clickRight = sounds.clickRight;
    player.clickWrong = sounds.clickWrong;
    // These three templates do not end themselves: the code that creates a sound from them must
    // also remove it, unlike the fight's templates below.
    player.soundGunHit = SoundTemplate(sounds.gunHit);
    player.soundJump = SoundTemplate(sounds.jump);
    player.soundCoin = SoundTemplate(sounds.coin);
    return object;
}

engine::GameObject* CreateSoundGameplayManager() {
    const SoundLibrary& sounds = SoundLibrary::Shared();
    engine::GameObject* object = engine::GameObject::Create("SoundGameplayManager");
    auto& player = object->AddComponent<SoundGameplayManager>();
    // The lists keep the library's order.
    for (const engine::AudioClipRef& clip : sounds.whooshes)
        player.listWhooshSound.push_back(SelfEndingSoundTemplate(clip));
    for (const engine::AudioClipRef& clip : sounds.punches)
        player.listPunchSound.push_back(SelfEndingSoundTemplate(clip));
    player.startJumpSound = SelfEndingSoundTemplate(sounds.takeOff);
    player.endJumpSound = SelfEndingSoundTemplate(sounds.landing);
    player.teleportSound = SelfEndingSoundTemplate(sounds.teleport);
    player.magicWhooshSound = SelfEndingSoundTemplate(sounds.magicWhoosh);
    player.activeSkillSound = SelfEndingSoundTemplate(sounds.activeSkill);
    player.arcaneSound = SelfEndingSoundTemplate(sounds.arcane);
    player.explosionSound1 = SelfEndingSoundTemplate(sounds.smallExplosion);
    player.explosionSound2 = SelfEndingSoundTemplate(sounds.bigExplosion);
    player.energySound1 = CreateEnergySound("EnergySound1", sounds.energyCharge1, object->transform());
    player.energySound2 = CreateEnergySound("EnergySound2", sounds.energyCharge2, object->transform());
    return object;
}

}  // namespace game
