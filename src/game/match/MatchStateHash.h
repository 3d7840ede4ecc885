#pragma once

namespace engine {
class StateHash;
}

namespace game {

// The match's part of a frame's fingerprint: the round's state and, for each fighter, its
// pose and the fields that decide what it does next (stats, gauges, requests, movement and
// animation state). Nothing when no round is loaded.
void AddMatchState(engine::StateHash& hash);

}  // namespace game
