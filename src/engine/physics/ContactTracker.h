#pragma once

#include "engine/core/Contact.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class Component;
class Rigidbody;

// Keyed by the two colliders' creation order, so reports come in the same order every run.
using TouchKey = std::pair<std::uint64_t, std::uint64_t>;

// Two colliders touching after a physics step, `a` being the one created first.
struct Touch {
    TouchKey key;
    Collider* a = nullptr;
    Collider* b = nullptr;
    Rigidbody* bodyA = nullptr;  // the bodies they move with, null when static
    Rigidbody* bodyB = nullptr;
    bool trigger = false;
    std::span<const ContactPoint> points;  // as `a` sees them: normals point from b towards a
};

// Turns the touches of each step into begin, stay and end reports. Each side of a pair is
// told through the components of the collider's own object and, when it is another object,
// those of its rigidbody's object.
class ContactTracker {
public:
    // `touches` in the order of their keys, each key once.
    void Report(std::span<const Touch> touches);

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
    using KeyedPair = std::pair<TouchKey, Pair>;
    enum class Phase { Begin, Stay, End };
    struct Event {
        Phase phase;
        Pair pair;
        std::span<const ContactPoint> points;
    };

    void Deliver(const Event& event);
    void DeliverTo(Collider& receiver, Rigidbody* receiverBody, Collider& other, Rigidbody* otherBody, Phase phase,
                   bool trigger);

    std::vector<KeyedPair> pairs_;  // touching after the last step, in key order
    // Kept from step to step, so once they have grown a step's reports allocate nothing.
    std::vector<KeyedPair> touching_;
    std::vector<Event> events_;
    std::vector<WeakRef<Component>> listeners_;
    Contact contact_;  // what the receiver being told hears
};

}  // namespace engine
