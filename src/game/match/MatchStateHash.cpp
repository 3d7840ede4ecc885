/*
 * Feeds the running match into a state hash as named values: the match-wide flags and times first,
 * then the player, then the enemy. Both fighters go through the same helper, which puts the side
 * in front of each field name. Parts that are absent add no entry at all, so the set of names
 * varies with the match as well as the values.
 */
#include "game/match/MatchStateHash.h"

#include "engine/anim/Animator.h"
#include "engine/core/StateHash.h"
#include "engine/core/Transform.h"
#include "game/ai/AI.h"
#include "game/fighter/Player.h"
#include "game/match/GameManager.h"

#include <string>

namespace game {
namespace {

void AddFighter(engine::StateHash& hash, const std::string& side, const Player& fighter) {
    // The side keeps the fighters apart: the same field goes in as "player.hp" for one and
    // "enemy.hp" for the other.
    const auto add = [&hash, &side](const char* field, const auto& value) { hash.Add(side + "." + field, value); };
    const engine::Transform& node = fighter.transform();
    add("position", node.position());
    add("rotation", node.rotation());
    add("scale", node.localScale());
    add("character", fighter.idCharacter);
    add("hp", fighter.hp);
    add("maxHp", fighter.maxHp);
    add("attack", fighter.attack);
    add("defense", fighter.defense);
    add("skill", fighter.skill);
    add("score", fighter.score);
    add("energyTeleport", fighter.energyTeleport);
    add("energyFlyFast", fighter.energyFlyFast);
    add("energySubSkill", fighter.energySubSkill);
    add("energyMainSkill", fighter.energyMainSkill);
    add("mainDirection", fighter.mainDirection);
    add("direction", fighter.direction);
    add("isPressA", fighter.isPressA);
    add("isPressD", fighter.isPressD);
    add("isPressW", fighter.isPressW);
    add("isPressE", fighter.isPressE);
    add("isMove", fighter.isMove);
    add("isJumpUp", fighter.isJumpUp);
    add("isJumpForward", fighter.isJumpForward);
    add("isJumpBack", fighter.isJumpBack);
    add("isTouchBody", fighter.isTouchBody);
    add("isAnimationAttack", fighter.isAnimationAttack);
    add("isAnimationDamaged", fighter.isAnimationDamaged);
    add("isAnimationSkill", fighter.isAnimationSkill);
    add("countComboGround", fighter.countComboGround);
    add("countComboAir", fighter.countComboAir);
    add("countCombo", fighter.countCombo);
    add("isDeath", fighter.isDeath);
    add("isDisableAll", fighter.isDisableAll);
    if (const engine::Animator* animator = fighter.animator) {
        // State and time go in together: two fighters in the same animation state still differ if
        // one is further through it.
        add("animator.state", std::string_view(animator->currentStateName()));
        add("animator.time", animator->normalisedTime());
    }
    // A disabled AI is left out like a missing one, so its leftover values do not affect the hash,
    // while switching it on adds five entries.
    if (const AI* ai = fighter.FindAI(); ai && ai->enabled()) {
        // The enums go in as plain integers, so reordering their enumerators changes the hash of
        // an otherwise equal match.
        add("ai.status", static_cast<int>(ai->status));
        add("ai.attackStatus", static_cast<int>(ai->attackStatus));
        add("ai.time", ai->time);
        add("ai.countFromFar", ai->countFromFar);
        add("ai.randomTypeAttack", ai->randomTypeAttack);
    }
}

}  // namespace

void AddMatchState(engine::StateHash& hash) {
    const GameManager* match = GameManager::Instance;
    // With no match loaded the hash is left exactly as it came in.
    if (!match) return;
    hash.Add("match.isOpening", match->isOpening);
    hash.Add("match.isEndGame", match->isEndGame);
    hash.Add("match.timeEndGame", match->timeEndGame);
    hash.Add("match.timeScale", match->timeScale);
    hash.Add("match.isWin", match->isWin);
    // Each fighter is checked on its own, so a match with just one of them still adds that one.
    if (match->player) AddFighter(hash, "player", *match->player);
    if (match->enemy) AddFighter(hash, "enemy", *match->enemy);
}

}  // namespace game
