#pragma once

#include "engine/data/DataNode.h"
#include "game/content/ContentLibrary.h"
#include "game/content/ParticlePreset.h"
#include "game/content/stages/StageAtmosphere.h"

#include <string>
#include <vector>

namespace game {

constexpr int kStageCount = 5;

// A looping world-space emitter filling a box with airborne life: snow, embers, petals.
struct AirborneParticles {
    std::string name;
    glm::vec3 centre{0.0f};
    glm::vec3 size{1.0f};  // the box; it should cover what the camera sees along the whole stage
    ParticlePreset preset;
};

// What a stage's place is like, as opposed to what stands in it (its scenery is built in
// code): its light and air, and what drifts through it.
struct StageContent {
    std::string name;
    std::string title;
    StageAtmosphere atmosphere;
    std::vector<AirborneParticles> airborne;
    // The tracks a round here is fought to (assets/music/tracks/); empty is silence.
    std::string music;
    std::string ambience;
};

// The five stages, "Stage1" to "Stage5" in order, from assets/stages/stages.json.
struct StageRoster {
    std::vector<StageContent> stages;
};

StageRoster ReadStageRoster(const engine::DataNode& file);

ContentKind<StageRoster>& StageContentKind();

// Stage 0..4 of the current content; out of range is an error (std::out_of_range).
const StageContent& StageContentOf(int index);

}  // namespace game
