/*
 * Brings a fighter to a playable state on its first frame, drawing on the match, the profile
 * database and the stored preferences. OnFirstFrame runs the steps in a fixed order: the link to
 * the opponent settles which side this fighter is on, that side selects where the stats come from,
 * and the stats then feed the HUD and the values derived for fighting. The lookup helpers answer
 * null or an empty optional when something is absent, and the code after them tests for that
 * before drawing or assigning.
 */
#include "game/fighter/Player.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ai/AI.h"
#include "game/content/OpponentLadders.h"
#include "game/content/characters/FighterRig.h"
#include "game/match/GameManager.h"
#include "game/profile/HandleDatabase.h"
#include "game/profile/PrefKeys.h"
#include "game/profile/StoredNumbers.h"
#include "game/sound/SoundGameplayManager.h"

#include <glm/common.hpp>
#include <optional>
#include <string>

namespace game {
namespace {

// A named child the fighter templates must carry; a missing one is a content fault, logged
// once per lookup so a broken template is easy to find.
engine::Transform* NamedChild(const engine::Transform& parent, std::string_view name) {
    engine::Transform* child = parent.Find(name);
    if (!child)
        engine::Log::Error("fighter \"" + parent.gameObject().name() + "\" has no child \"" + std::string(name) + "\"");
    return child;
}

// The stored level a fighter shows: the person's character's, or the record's of a campaign
// or league opponent; a training opponent has none.
std::optional<int> StoredLevel(Player::Type type, int idCharacter) {
    // Levels are stored counting from 0. An empty result makes ShowOnHud hide the level display
    // instead of showing a made-up number.
    const HandleDatabase* database = HandleDatabase::Instance;
    if (!database) return std::nullopt;
    if (type == Player::Type::Player) return database->ReturnLevel(idCharacter);
    const std::optional<EnemyRecord> record = CurrentEnemyRecord();
    if (!record) return std::nullopt;
    return database->ReturnLevelEnemy(record->name, record->idEnemy);
}

// Accepts a null parent, so the result of NamedChild can be passed straight in; an index past the
// last child gives null too.
engine::GameObject* ChildAt(const engine::Transform* parent, int index) {
    if (!parent || index >= parent->childCount()) return nullptr;
    return &parent->GetChild(index)->gameObject();
}

engine::ParticleSystem* EffectAt(const engine::Transform* parent, int index) {
    engine::GameObject* child = ChildAt(parent, index);
    return child ? child->GetComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

// LinkOpponent has to come before the AI switch, the stats and the HUD, since all three read the
// type it sets. SetAILevelAndStats has to come before ShowOnHud and SetDerivedStats, which work
// from maxHp, attack, defense and skill.
void Player::OnFirstFrame() {
    ResolveOwnLinks();
    RegisterClipOperations();
    // Without a match only the fighter's own components and clip operations are set up; stats, HUD
    // and the limits task are left out.
    if (!GameManager::Instance) {
        engine::Log::Error("fighter \"" + gameObject().name() + "\" is in no match: it has no opponent and no HUD");
        return;
    }
    GameManager& match = *GameManager::Instance;
    LinkOpponent(match);
    IgnoreOpponentsAttackBox();
    cameraFollow = match.cameraFollow;
    wallLeft = match.wallLeft;
    wallRight = match.wallRight;
    soundPlayer = SoundGameplayManager::Instance;

    if (engine::Transform* skillCamera = NamedChild(transform(), FighterNodes::kCameraSkill)) {
        firstLocalEulerAngleAnimationCameraSkill1 = skillCamera->localEulerAngles();
        firstLocalPositionAnimationCameraSkill1 = skillCamera->localPosition();
    }
    if (animator) animator->SetSpeed(1.0f);

    attack1Button = match.attack1Button;
    attack2Button = match.attack2Button;
    RefreshButtons();

    // ShowOnHud uses this as the index of the avatar texture and for the name and level texts, so
    // it is set first.
    idCharacter = static_cast<int>(character);
    AI* ai = FindAI();
    // Only the opponent's AI runs; one on the person's fighter is switched off. isAI is read from
    // the component further down, after this switch.
    if (ai) ai->SetEnabled(type == Type::Enemy);

    SetAILevelAndStats();
    ShowOnHud();
    SetDerivedStats();
    isAI = ai && ai->enabled();
    ResolveEffects();
    // The task loops without end and uses animator and rig after each physics step, so it is
    // started once, and only when both exist.
    if (enemyScript && animator && rig) StartTask(HandleLimitsAfterEachStep());
}

void Player::ResolveOwnLinks() {
    myTransform = &transform();
    rig = gameObject().GetComponent<engine::Rigidbody>();
    animator = gameObject().GetComponent<engine::Animator>();
}

void Player::LinkOpponent(const GameManager& match) {
    // Whichever fighter is not the match's player counts as the enemy. The type is set before the
    // early return, so it holds even when there is no opponent.
    const bool isPerson = match.player == this;
    enemyScript = isPerson ? match.enemy : match.player;
    type = isPerson ? Type::Player : Type::Enemy;
    if (!enemyScript) return;
    enemyTransform = &enemyScript->transform();
    positionLookAtEnemy = NamedChild(*enemyTransform, FighterNodes::kLookAt);
    positionFlyFastTarget = NamedChild(*enemyTransform, FighterNodes::kFlyFastTarget);
}

void Player::SetAILevelAndStats() {
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const std::string typeGame = store.GetString(keys::TypeGame);
    const HandleDatabase* database = HandleDatabase::Instance;
    AI* ai = FindAI();

    if (type == Type::Player) {
        // In other modes, or without a database, the person's stats keep the values they had,
        // until the training block below replaces them.
        if ((typeGame == values::Campaign || typeGame == values::League) && database) {
            const int current = store.GetInt(keys::CurrentCharacter);
            maxHp = SaturatingAdd(database->ReturnHP(current), database->ReturnExtraHP(current));
            attack = SaturatingAdd(database->ReturnAttack(current), database->ReturnExtraAttack(current));
            defense = SaturatingAdd(database->ReturnDefense(current), database->ReturnExtraDefense(current));
            skill = SaturatingAdd(database->ReturnSkill(current), database->ReturnExtraSkill(current));
        }
    } else {
        const std::optional<EnemyRecord> record = CurrentEnemyRecord();
        // Stays empty in a mode not listed here, and the AI then keeps its own level. The training
        // preference is clamped, so a stored 7 becomes 4.
        std::optional<AI::Level> level;
        const OpponentLadders& ladders = GameOpponentLadders();
        if (typeGame == values::Campaign) level = ladders.CampaignLevel(record->idEnemy);
        else if (typeGame == values::League) level = ladders.LeagueLevel(record->idEnemy);
        else if (typeGame == values::Training) level = static_cast<AI::Level>(glm::clamp(store.GetInt(keys::LevelAI), 0, 4));
        if (record && database) {
            const std::string& name = record->name;
            const int id = record->idEnemy;
            maxHp = SaturatingAdd(database->ReturnHPEnemy(name, id), database->ReturnExtraHPEnemy(name, id));
            attack = SaturatingAdd(database->ReturnAttackEnemy(name, id), database->ReturnExtraAttackEnemy(name, id));
            defense = SaturatingAdd(database->ReturnDefenseEnemy(name, id), database->ReturnExtraDefenseEnemy(name, id));
            skill = SaturatingAdd(database->ReturnSkillEnemy(name, id), database->ReturnExtraSkillEnemy(name, id));
        }
        if (ai && level) ai->level = *level;
    }

    // Both fighters train with the same fixed stats. This comes last so that it overrides whatever
    // was loaded above.
    if (typeGame == values::Training) {
        maxHp = 200;
        attack = 25;
        defense = 25;
        skill = 25;
    }
}

void Player::ShowOnHud() {
    const GameManager& match = *GameManager::Instance;
    const bool isPerson = type == Type::Player;
    // Starting from a 64-bit value makes each addition 64-bit, so large stats cannot overflow
    // before the clamp. Training stats give 200 + 25 + 25 + 25 = 275.
    cp = ClampToInt(std::int64_t{maxHp} + attack + defense + skill);
    if (engine::Text* cpText = isPerson ? match.cpTextPlayer : match.cpTextEnemy)
        cpText->SetText(std::to_string(cp) + " CP");
    // Drawn from maxHp because hp is not filled until SetDerivedStats runs.
    DrawHpBar(static_cast<float>(maxHp));
    engine::RawImage* avatar = isPerson ? match.avatarPlayer : match.avatarEnemy;
    // In a mirror match the opponent gets the alternate picture, so the two avatars differ. An
    // index beyond the list leaves the texture as it is.
    if (avatar && !isPerson && match.isMirrorMatch && match.renderTextureAvatarAlternate)
        avatar->texture = match.renderTextureAvatarAlternate.get();
    else if (avatar && idCharacter < static_cast<int>(match.listRenderTextureAvatar.size()))
        avatar->texture = match.listRenderTextureAvatar[idCharacter].get();
    if (engine::Text* nameText = isPerson ? match.nameTextPlayer : match.nameTextEnemy)
        nameText->SetText("CHARACTER #" + std::to_string(idCharacter + 1));
    if (engine::Text* levelText = isPerson ? match.levelTextPlayer : match.levelTextEnemy) {
        const std::optional<int> level = StoredLevel(type, idCharacter);
        // The parent is switched rather than the text, so everything under it hides along with the
        // number.
        levelText->transform().parent()->gameObject().SetActive(level.has_value());
        if (level) levelText->SetText("LV." + std::to_string(*level + 1));
    }
}

void Player::SetDerivedStats() {
    // Integer division drops the remainder: an attack of 25 gives 3, and one below 8 gives 0.
    damageAttack = attack / 8;
    const float share = glm::clamp(static_cast<float>(defense) / 300.0f, 0.0f, 1.0f);
    // Falls as defense rises: 0.85 at defense 0, about 0.79 at 25, and 0.15 from 300 upward, where
    // the clamp holds it.
    percentDefense = (100.0f - glm::mix(15.0f, 85.0f, share)) / 100.0f;
    damageSkill = skill / 7;
    hp = maxHp;
    // Equal to hp, so RefreshHpBar sees no change and does not count the initial fill as a hit.
    tempHP = maxHp;
}

// A missing node leaves its effect null. The circle's scale is recorded here, as it stands on the
// first frame.
void Player::ResolveEffects() {
    hitEffect = ChildAt(positionHitEffect, 0);
    wallHitEffect = EffectAt(positionHitEffect, 1);
    smokeTrail = EffectAt(NamedChild(transform(), FighterNodes::kSmokeTrail), 0);
    smokeEffect = EffectAt(NamedChild(transform(), FighterNodes::kSmokeEffect), 0);
    flashEffect = EffectAt(NamedChild(transform(), FighterNodes::kFlashEffect), 0);
    circleEffect = NamedChild(transform(), FighterNodes::kCircleEffect);
    if (circleEffect) firstScaleCircleEffect = circleEffect->localScale();
}

AI* Player::FindAI() const { return gameObject().GetComponent<AI>(); }

}  // namespace game
