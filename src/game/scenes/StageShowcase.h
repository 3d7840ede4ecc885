#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// "StageShowcase": one stage seen through a camera posed as in a match, with the six
// fighters standing in a row, so each can be judged against the stage. Preferences choose what is shown: "ShowcaseStage" (int, 1 to 5),
// the floats "ShowcaseCameraZ" and "ShowcaseCameraY" (the camera rig's position),
// "ShowcaseSize" (the orthographic size) and "ShowcaseDim" (1 dims the stage fully, as a
// special move does). Unset values give the match's usual view of stage 1.
void RegisterStageShowcase(engine::SceneManager& scenes);

}  // namespace game
