#include "game/sound/MusicCue.h"

#include "game/sound/MusicPlayer.h"

namespace game {

void MusicCue::OnFirstFrame() {
    if (MusicPlayer::Instance) MusicPlayer::Instance->Play(track, ambience);
}

}  // namespace game
