#pragma once

#include "engine/core/Component.h"
#include "game/sound/MusicPlayer.h"

namespace game {

// Turns the music down while its object is shown, for panels that hold the game up (the
// pause panel): showing the panel ducks, hiding or removing it lets the music back up.
class MusicDuckWhileShown : public engine::Component {
public:
    explicit MusicDuckWhileShown(MusicDuck duckReason) : reason(duckReason) {}

    MusicDuck reason;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
