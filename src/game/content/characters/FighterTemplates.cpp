/*
 * Makes one prefab for each character index, holding a callback that fills in a fighter's root
 * object. The callback builds the rig before the Player, because the Player's colliders and
 * hit-effect point are looked up in the finished rig. Movement and stats are then copied from the
 * character's template values, and the AI is added last, switched off.
 */
#include "game/content/characters/FighterTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/ai/AI.h"
#include "game/content/characters/FighterRig.h"
#include "game/content/characters/FighterTemplate.h"
#include "game/fighter/Player.h"

#include <string>

namespace game {
namespace {

void BuildFighter(engine::GameObject& root, int character, LookVariant variant) {
    BuildFighterRig(root, character, variant);
    const FighterTemplate values = FighterTemplateValues(character);

    Player& player = root.AddComponent<Player>();
    // The index is cast unchecked, so Player::Character has to number its fighters in the same
    // order as the templates.
    player.character = static_cast<Player::Character>(character);
    player.bodyBox = root.GetComponent<engine::BoxCollider>();
    // Find can come back null, so the node is tested before its collider is asked for.
    if (engine::Transform* attack = root.transform().Find(FighterNodes::kAttackBox))
        player.attackBox = attack->gameObject().GetComponent<engine::BoxCollider>();
    player.positionHitEffect = root.transform().Find(FighterNodes::kHitEffect);
    const FighterMovement& movement = values.movement;
    player.idEnergyEffect = movement.idEnergyEffect;
    player.speedMoveForward = movement.speedMoveForward;
    player.speedMoveBack = movement.speedMoveBack;
    player.speedJumpUp = movement.speedJumpUp;
    player.speedJumpFB = movement.speedJumpFB;
    player.isForceStopMove = movement.isForceStopMove;
    player.maxHp = values.maxHp;
    player.hp = values.maxHp;
    player.attack = values.attack;
    player.defense = values.defense;
    player.skill = values.skill;

    // The fighter turns its AI on in set-up when it is the computer's.
    root.AddComponent<AI>().SetEnabled(false);
}

}  // namespace

std::vector<engine::Prefab> FighterTemplates(LookVariant variant) {
    std::vector<engine::Prefab> templates;
    // Each lambda captures by value, since it can run after the loop variable and the variant
    // parameter are gone.
    for (int character = 0; character < kFighterCount; ++character)
        templates.emplace_back(FighterName(character, variant), [character, variant](engine::GameObject& root) {
            BuildFighter(root, character, variant);
        });
    return templates;
}

}  // namespace game
