#pragma once

#include "engine/core/Task.h"

#include <string>

namespace engine {
class UIImage;
}

namespace game {

// The black fades between scenes, on a full-screen image. Both follow game time, so a
// pause holds them, and both show the layer while they run.
// Opaque at once, then clearing over `time` seconds; the layer is hidden once clear.
engine::Task FadeFromBlack(engine::UIImage& layer, float time);
// Clear at once, then darkening over `time` seconds; once opaque, `nameScene` is loaded in
// place of every scene.
engine::Task FadeToBlackAndLoad(engine::UIImage& layer, float time, std::string nameScene);

}  // namespace game
