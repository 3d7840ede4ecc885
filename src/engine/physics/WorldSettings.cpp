#include "engine/physics/WorldSettings.h"

#include <btBulletDynamicsCommon.h>

namespace engine {

void ApplyWorldSettings(btDiscreteDynamicsWorld& world) {
    world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // A fast landing ends a step well inside the floor; split impulses push it out within a
    // step or two without the push turning into a bounce.
    btContactSolverInfo& solver = world.getSolverInfo();
    solver.m_splitImpulse = 1;
    solver.m_splitImpulsePenetrationThreshold = -0.005f;
    solver.m_erp2 = 0.8f;
}

}  // namespace engine
