#pragma once

#include "engine/render/QualitySettings.h"
#include "game/content/ContentLibrary.h"

#include <string>
#include <vector>

namespace engine {
class PostProcessVolume;
}

namespace game {

// What one picture-quality level switches in the renderer, from the cheapest (0) to the
// most expensive: the scene's screen effects, the anti-aliasing and the sun's shadows.
// How strong each effect is stays the scene's own; a level only turns effects on or off.
struct QualityLevel {
    std::string name;   // its button on the settings page
    std::string about;  // what it draws, shown under the buttons
    bool postProcessing = false;  // the volume itself; off, no effect is drawn
    int antiAliasing = 0;         // multisample count: 0, 2, 4 or 8
    engine::ShadowQuality shadows = engine::ShadowQuality::HardOnly;
    bool vignette = false;
    bool ambientOcclusion = false;
    bool bloom = false;
    bool depthOfField = false;
    bool motionBlur = false;
    bool chromaticAberration = false;

    // Switches the renderer and `volume` (the scene's, when it has one) to this level.
    void Apply(engine::PostProcessVolume* volume) const;
};

// The levels the stored "Quality" chooses between: exactly six, 0 to 5.
struct QualityLevels {
    static constexpr int kCount = 6;
    std::vector<QualityLevel> levels;
};

// Reads assets/settings/quality.json; a fault names the file and the entry.
QualityLevels ReadQualityLevels(const engine::DataNode& file);
ContentKind<QualityLevels>& QualityLevelsContent();

}  // namespace game
