#pragma once

#include "engine/core/Contact.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;

// Two colliders touching after a physics step, `a` being the one created first.
struct Touch {
    Collider* a = nullptr;
    Collider* b = nullptr;
    Rigidbody* bodyA = nullptr;  // the bodies they move with, null when static
    Rigidbody* bodyB = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  // as `a` sees them: normals point from b towards a
};

// Keyed by the two colliders' creation order, so reports come in the same order every run.
using TouchKey = std::pair<std::uint64_t, std::uint64_t>;

// Turns the touches of each step into begin, stay and end reports. Each side of a pair is
// told through the components of the collider's own object and, when it is another object,
// those of its rigidbody's object.
class ContactTracker {
public:
    void Report(const std::map<TouchKey, Touch>& touches);

private:
    struct Side {
        WeakRef<Collider> collider;
        WeakRef<Rigidbody> body;
    };
    struct Pair {
        Side a;
        Side b;
        bool trigger = false;
    };
    enum class Phase { Begin, Stay, End };
    struct Event {
        Phase phase;
        Pair pair;
        std::vector<ContactPoint> points;
    };

    static void Deliver(const Event& event);
    static void DeliverTo(Collider& receiver, Rigidbody* receiverBody, Collider& other, Rigidbody* otherBody,
                          Phase phase, bool trigger, const std::vector<ContactPoint>& points);

    std::map<TouchKey, Pair> pairs_;  // touching after the last step
};

}  // namespace engine
