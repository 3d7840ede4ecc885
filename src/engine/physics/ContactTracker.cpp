#include "engine/physics/ContactTracker.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void ContactTracker::Report(const std::map<TouchKey, Touch>& touches) {
    // Work out every report first, so callbacks that switch colliders off or ignore pairs
    // cannot disturb the bookkeeping.
    std::vector<Event> events;
    std::map<TouchKey, Pair> touching;
    for (const auto& [key, touch] : touches) {
        const Pair pair{{touch.a, touch.bodyA}, {touch.b, touch.bodyB}, touch.trigger};
        if (!pairs_.contains(key)) events.push_back({Phase::Begin, pair, touch.points});
        events.push_back({Phase::Stay, pair, touch.points});
        touching.emplace(key, pair);
    }
    for (const auto& [key, pair] : pairs_)
        if (!touching.contains(key)) events.push_back({Phase::End, pair, {}});
    pairs_ = std::move(touching);

    for (const Event& event : events) Deliver(event);
}

void ContactTracker::Deliver(const Event& event) {
    // A destroyed collider's touches end without a word, and ignored pairs never speak.
    Collider* a = event.pair.a.collider.get();
    Collider* b = event.pair.b.collider.get();
    if (!a || !b || a->IsIgnoring(*b)) return;
    Rigidbody* bodyA = event.pair.a.body.get();
    Rigidbody* bodyB = event.pair.b.body.get();
    DeliverTo(*a, bodyA, *b, bodyB, event.phase, event.pair.trigger, event.points);
    std::vector<ContactPoint> flipped = event.points;
    for (ContactPoint& point : flipped) point.normal = -point.normal;
    DeliverTo(*b, bodyB, *a, bodyA, event.phase, event.pair.trigger, flipped);
}

void ContactTracker::DeliverTo(Collider& receiver, Rigidbody* receiverBody, Collider& other, Rigidbody* otherBody,
                               Phase phase, bool trigger, const std::vector<ContactPoint>& points) {
    std::vector<GameObject*> objects{&receiver.gameObject()};
    if (receiverBody && &receiverBody->gameObject() != objects.front()) objects.push_back(&receiverBody->gameObject());
    const Contact contact{&other, &other.gameObject(), otherBody, points};

    for (GameObject* object : objects) {
        // Hooks may add components; call those that were there, while they still listen.
        std::vector<WeakRef<Component>> listeners;
        for (const auto& component : object->components()) listeners.emplace_back(component.get());
        for (const WeakRef<Component>& listener : listeners) {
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
                    case Phase::Begin: component->OnContactBegin(contact); break;
                    case Phase::Stay: component->OnContactStay(contact); break;
                    case Phase::End: component->OnContactEnd(contact); break;
                }
            }
        }
    }
}

}  // namespace engine
