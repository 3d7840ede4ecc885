#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

// What a scene wants to hear, by track name: the scene's builder adds one, and when the
// scene starts the music player crossfades to it. A scene without one leaves the music as
// it is. A scene loaded beside another (a stage) is heard only when the one it joins has
// no cue: a stage plays its music under a match, not behind the menu.
class MusicCue : public engine::Component {
public:
    explicit MusicCue(std::string musicTrack, std::string ambienceTrack = {})
        : track(std::move(musicTrack)), ambience(std::move(ambienceTrack)) {}

    std::string track;
    std::string ambience;

    void OnFirstFrame() override;
};

}  // namespace game
