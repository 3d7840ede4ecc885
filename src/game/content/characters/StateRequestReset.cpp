/*
 * Finds the object's animator at creation and, each late frame, clears the parameter of every rule
 * whose state is current; without an animator it does nothing.
 */
#include "game/content/characters/StateRequestReset.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace game {

void StateRequestReset::OnCreate() { animator_ = gameObject().GetComponent<engine::Animator>(); }

void StateRequestReset::OnLateFrame() {
    if (!animator_) return;
    const std::string& state = animator_->currentStateName();
    for (const Rule& rule : rules_)
        if (rule.state == state) animator_->SetBool(rule.parameter, false);
}

}  // namespace game
