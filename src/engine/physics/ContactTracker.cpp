#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <array>

namespace engine {
namespace {
// Whether `key` is among `pairs` (in key order), moving `from` on past the keys before it;
// called with rising keys, the walk over `pairs` is done once for all of them.
template <typename Iterator>
bool Holds(Iterator& from, Iterator end, const TouchKey& key) {
    while (from != end && from->first < key) ++from;
    return from != end && from->first == key;
}
}  // namespace

void ContactTracker::Report(std::span<const Touch> touches) {
    // Work out every report first, so callbacks that switch colliders off or ignore pairs
    // cannot disturb the bookkeeping.
    events_.clear();
    touching_.clear();
    auto before = pairs_.cbegin();
    for (const Touch& touch : touches) {
        const Pair pair{{touch.a, touch.bodyA}, {touch.b, touch.bodyB}, touch.trigger};
        if (!Holds(before, pairs_.cend(), touch.key)) events_.push_back({Phase::Begin, pair, touch.points});
        events_.push_back({Phase::Stay, pair, touch.points});
        touching_.emplace_back(touch.key, pair);
    }
    auto now = touching_.cbegin();
    for (const auto& [key, pair] : pairs_)
        if (!Holds(now, touching_.cend(), key)) events_.push_back({Phase::End, pair, {}});
    std::swap(pairs_, touching_);

    for (const Event& event : events_) Deliver(event);
    events_.clear();
}

void ContactTracker::Deliver(const Event& event) {
    // A destroyed collider's touches end without a word, and ignored pairs never speak.
    Collider* a = event.pair.a.collider.get();
    Collider* b = event.pair.b.collider.get();
    if (!a || !b || a->IsIgnoring(*b)) return;
    Rigidbody* bodyA = event.pair.a.body.get();
    Rigidbody* bodyB = event.pair.b.body.get();
    contact_.points.assign(event.points.begin(), event.points.end());
    DeliverTo(*a, bodyA, *b, bodyB, event.phase, event.pair.trigger);
    contact_.points.assign(event.points.begin(), event.points.end());
    for (ContactPoint& point : contact_.points) point.normal = -point.normal;
    DeliverTo(*b, bodyB, *a, bodyA, event.phase, event.pair.trigger);
}

void ContactTracker::DeliverTo(Collider& receiver, Rigidbody* receiverBody, Collider& other, Rigidbody* otherBody,
                               Phase phase, bool trigger) {
    GameObject* const own = &receiver.gameObject();
    GameObject* const moving = receiverBody ? &receiverBody->gameObject() : own;
    const std::array<GameObject*, 2> objects{own, moving != own ? moving : nullptr};
    contact_.collider = &other;
    contact_.gameObject = &other.gameObject();
    contact_.rigidbody = otherBody;

    for (GameObject* object : objects) {
        if (!object) continue;
        // Hooks may add components; call those that were there, while they still listen.
        listeners_.clear();
        for (const auto& component : object->components()) listeners_.emplace_back(component.get());
        for (const WeakRef<Component>& listener : listeners_) {
            Component* component = listener.get();
            if (!component || !component->isActiveAndEnabled()) continue;
            if (trigger) {
                switch (phase) {
                    case Phase::Begin: component->OnTriggerBegin(other); break;
                    case Phase::Stay: component->OnTriggerStay(other); break;
                    case Phase::End: component->OnTriggerEnd(other); break;
                }
            } else {
                switch (phase) {
                    case Phase::Begin: component->OnContactBegin(contact_); break;
                    case Phase::Stay: component->OnContactStay(contact_); break;
                    case Phase::End: component->OnContactEnd(contact_); break;
                }
            }
        }
    }
    listeners_.clear();
}

}  // namespace engine
