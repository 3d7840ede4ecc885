#pragma once

namespace engine {

// Which cameras draw a mesh: each mesh renderer is on one or more layers (bits), and a camera
// draws the meshes on a layer of its `cullingMask`. Everything is on the default layer
// unless put elsewhere, and cameras draw only that one unless told otherwise, so a mesh put
// on a layer of its own is drawn only by the cameras meant for it (a portrait studio's).
constexpr unsigned kDefaultLayer = 1u;

}  // namespace engine
