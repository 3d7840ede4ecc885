#pragma once

namespace game {

class CameraFollow;

// The match camera stands this far from the fight line along its view. The gameplay scene's
// PostProcessVolume focuses its depth of field here (fighters use 25.05 and 25.5 in hits).
inline constexpr float kMatchCameraDistance = 25.5f;

// Builds the match camera in the scene being built and returns its controller, ready to be
// handed to GameManager::cameraFollow:
//   "CameraRig"        root, at (0, 1.9, 0) on the fight line, turned to the match view
//                      (7, 270, 0): its +x runs along the stage (world +z)
//     "MatchCamera"    tagged "MainCamera": orthographic Camera (size 3.3), the Animator
//                      playing assets/camera/camera.controller.json ("Opening"), its size
//                      bound as the clip channel "orthographicSize", and CameraFollow;
//                      local (0, CameraFollow::LiftFor(3.3), -kMatchCameraDistance)
//       "WallLeft"     child 0, the left screen-edge marker, on the fight line
//       "WallRight"    child 1, the right one
// The scene adds the PostProcessVolume and the fighters (GameManager::Instance) itself. A
// controller file that fails to load is logged and the camera follows without an opening.
CameraFollow& BuildMatchCameraRig();

}  // namespace game
