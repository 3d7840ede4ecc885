#pragma once

#include "engine/audio/AudioClip.h"

#include <vector>

namespace game {

struct SoundRecipes;

// Every sound clip of the game, made from its recipe.
struct SoundLibrary {
    std::vector<engine::AudioClipRef> whooshes;
    std::vector<engine::AudioClipRef> punches;
    engine::AudioClipRef takeOff;
    engine::AudioClipRef landing;
    engine::AudioClipRef teleport;
    engine::AudioClipRef magicWhoosh;
    engine::AudioClipRef activeSkill;
    engine::AudioClipRef arcane;
    engine::AudioClipRef smallExplosion;
    engine::AudioClipRef bigExplosion;
    engine::AudioClipRef energyCharge1;
    engine::AudioClipRef energyCharge2;
    engine::AudioClipRef clickRight;
    engine::AudioClipRef clickWrong;
    engine::AudioClipRef gunHit;
    engine::AudioClipRef jump;
    engine::AudioClipRef coin;

    // Renders every recipe now, on the calling thread.
    static SoundLibrary Render(const SoundRecipes& recipes);
    // The run's clips for the current recipes. The first use makes every clip with its
    // length at once and synthesises the samples on a background thread, so no scene load
    // waits for them; a clip still being made plays as soon as it is ready. After the
    // recipes are read again (F5) the next use makes the clips anew.
    static const SoundLibrary& Shared();
};

}  // namespace game
