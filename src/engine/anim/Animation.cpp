#include "engine/anim/Animation.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

void Animation::OnAnimate(float delta) {
    // An event of one animator may disable another later in the list, or enable one that
    // waits for the next frame: walk the list as it was, asking each whether it still runs.
    const ComponentView<Animator> animators = Engine::Current().Active<Animator>();
    advancing_.assign(animators.begin(), animators.end());
    for (Animator* animator : advancing_)
        if (animator->isActiveAndEnabled()) animator->Advance(delta);
}

}  // namespace engine
