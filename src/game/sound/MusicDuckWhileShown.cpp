/*
 * Holds one duck reason on the music player while the component is enabled, and does nothing
 * without a player.
 */
#include "game/sound/MusicDuckWhileShown.h"

namespace game {

void MusicDuckWhileShown::OnEnable() {
    if (MusicPlayer::Instance) MusicPlayer::Instance->SetDuck(reason, true);
}

void MusicDuckWhileShown::OnDisable() {
    if (MusicPlayer::Instance) MusicPlayer::Instance->SetDuck(reason, false);
}

}  // namespace game
