#include "game/sound/MusicCue.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/sound/MusicPlayer.h"

#include <algorithm>

namespace game {

namespace {

bool HasCue(const engine::Scene* scene) {
    const std::vector<MusicCue*> cues = engine::FindAllComponents<MusicCue>();
    return std::any_of(cues.begin(), cues.end(), [scene](const MusicCue* cue) { return &cue->gameObject().scene() == scene; });
}

}  // namespace

void MusicCue::OnFirstFrame() {
    if (!MusicPlayer::Instance) return;
    // A scene loaded beside the leading one (a stage under a match, or behind the menu)
    // speaks only where the leading scene has no music of its own.
    const engine::Scene* lead = engine::Engine::Current().scenes().activeScene();
    if (&gameObject().scene() != lead && HasCue(lead)) return;
    MusicPlayer::Instance->Play(track, ambience);
}

}  // namespace game
