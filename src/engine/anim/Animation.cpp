#include "engine/anim/Animation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

void Animation::OnAnimate(float delta) {
    // An event of one animator may disable another later in the list.
    for (Animator* animator : FindAllComponents<Animator>())
        if (animator->isActiveAndEnabled()) animator->Advance(delta);
}

}  // namespace engine
