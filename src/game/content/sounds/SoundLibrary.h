#pragma once

#include "engine/audio/AudioClip.h"

#include <vector>

namespace game {

// Every sound clip of the game, rendered from its recipe. Rendering takes a few tens of
// milliseconds, so the game does it once per run and every scene shares the clips.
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

    // Renders every recipe anew.
    static SoundLibrary Render();
    // The run's clips, rendered on first use.
    static const SoundLibrary& Shared();
};

}  // namespace game
