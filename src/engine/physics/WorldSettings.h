#pragma once

class btDiscreteDynamicsWorld;

namespace engine {

// Gravity and the solver settings every physics world of the game steps with; the
// benchmark's bare Bullet world takes the same ones.
void ApplyWorldSettings(btDiscreteDynamicsWorld& world);

}  // namespace engine
