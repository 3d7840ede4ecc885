#include "engine/physics/Physics.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Finite.h"
#include "engine/physics/PhysicsWorld.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace engine {
namespace {
// Drops the other collider, and colliders that are gone, from a list of ignored ones.
void Prune(std::vector<WeakRef<Collider>>& ignored, const Collider& other) {
    std::erase_if(ignored, [&](const WeakRef<Collider>& entry) { return !entry || entry.get() == &other; });
}
}  // namespace

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b || a.IsIgnoring(b) == ignore) return;
    Prune(a.ignored_, b);
    Prune(b.ignored_, a);
    if (ignore) {
        a.ignored_.emplace_back(&b);
        b.ignored_.emplace_back(&a);
    }
    // New pairings for both, so a touch that exists now ends without a report.
    ++a.revision_;
    ++b.revision_;
}

std::optional<RaycastHit> Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
    if (!IsFinite(origin) || !IsFinite(direction) || glm::length(direction) == 0.0f || !std::isfinite(maxDistance) ||
        maxDistance < 0.0f) {
        Log::Error(
            "Physics::Raycast: the origin, a non-zero direction and a distance of at least 0 must be finite numbers");
        return std::nullopt;
    }
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world || maxDistance == 0.0f) return std::nullopt;
    return world->Raycast(origin, glm::normalize(direction), maxDistance);
}

}  // namespace engine
