#pragma once

#include "engine/audio/AudioClip.h"

#include <string_view>

namespace game {

// The clip of a track of the current music content: made at once with its length, its
// samples rendered on a background thread (a track takes a good fraction of a second), and
// shared while anyone holds it, so asking again for a playing track renders nothing. After
// the tracks are read again (F5) a changed track renders anew. Null for a track that does
// not exist or was left out for a fault.
engine::AudioClipRef MusicClip(std::string_view name);

}  // namespace game
