#include "game/fighter/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/fighter/StepEase.h"
#include "game/match/GameManager.h"

#include <glm/common.hpp>
#include <string>

namespace game {
namespace {

constexpr float kHpBarWidth = 1215.0f;  // the bars at full HP, in their own units
constexpr float kHpBarHeight = 60.0f;
constexpr double kLostHpHold = 2.0;  // physics seconds the lost HP lingers after the last hit of a run
constexpr double kLostHpEase = 0.5;  // ... and then takes to ease down
constexpr float kPopScale = 1.4f;    // the hit count jumps to this size as it goes up ...
constexpr float kPopSeconds = 0.15f;  // ... and settles back in this many real seconds

void SetWidth(engine::RectTransform* bar, float value, int maxHp) {
    if (!bar || maxHp <= 0) return;
    const float share = glm::max(value / static_cast<float>(maxHp), 0.0f);  // a knock-out leaves hp below 0
    bar->SetSizeDelta({glm::mix(0.0f, kHpBarWidth, share), kHpBarHeight});
}

engine::GameObject* Child(engine::GameObject* parent, int index) {
    if (!parent || index >= parent->transform().childCount()) return nullptr;
    return &parent->transform().GetChild(index)->gameObject();
}

}  // namespace

// The HP bar drops at once; the run of hits it belongs to is the HP-bar task's.
void Player::RefreshHpBar() {
    if (tempHP == hp) return;
    StopTask(hpBarTask);
    hpBarTask = StartTask(HandleHpBar(tempHP, hp));
    DrawHpBar(static_cast<float>(hp));
    tempHP = hp;
}

engine::Task Player::HandleHpBar(int startValue, int endValue) {
    engine::GameObject* counter = HitCounter();
    if (!isCountCombo) {
        lostHp = static_cast<float>(startValue);
        DrawLostHpBar(lostHp);
        if (counter) counter->SetActive(true);
        isCountCombo = true;
    }
    ++enemyScript->countCombo;
    if (engine::GameObject* count = Child(counter, 1)) {
        if (auto* text = count->GetComponent<engine::Text>()) text->SetText(std::to_string(enemyScript->countCombo));
        StopTask(hitCounterPopTask);
        hitCounterPopTask = StartTask(HandleHitCounterPop(count->transform()));
    }
    if (engine::GameObject* label = Child(counter, 0))
        if (auto* text = label->GetComponent<engine::Text>()) text->SetText(enemyScript->countCombo == 1 ? "HIT" : "HITS");

    for (StepEase hold{kLostHpHold}; hold.Elapsed() < kLostHpHold - StepEase::kTolerance; hold.Next())
        co_await engine::NextFixedStep{};
    // The lost HP eases down from where its bar stands, which over a run of hits is the HP
    // the run began with.
    for (StepEase ease{kLostHpEase};;) {
        lostHp = glm::mix(lostHp, static_cast<float>(endValue), ease.Factor());
        DrawLostHpBar(lostHp);
        ease.Next();
        if (!ease.IsRunning()) break;
        co_await engine::NextFixedStep{};
    }

    isCountCombo = false;
    enemyScript->countCombo = 0;
    if (counter) counter->SetActive(false);
    if (IsOpponentDisabledTraining()) {
        // A standing opponent fills up again once a run is over, and its bars show it.
        hp = maxHp;
        tempHP = maxHp;
        lostHp = static_cast<float>(maxHp);
        DrawHpBar(lostHp);
        DrawLostHpBar(lostHp);
    }
}

void Player::DrawHpBar(float value) {
    const GameManager* match = GameManager::Instance;
    if (match) SetWidth(type == Type::Player ? match->hpBarPlayer : match->hpBarEnemy, value, maxHp);
}

// The lost-HP bar is child 0 of the HP bar's parent.
void Player::DrawLostHpBar(float value) {
    const GameManager* match = GameManager::Instance;
    engine::RectTransform* hpBar = match ? (type == Type::Player ? match->hpBarPlayer : match->hpBarEnemy) : nullptr;
    const engine::Transform* bars = hpBar ? hpBar->gameObject().transform().parent() : nullptr;
    if (bars && bars->childCount() > 0)
        SetWidth(bars->GetChild(0)->gameObject().GetComponent<engine::RectTransform>(), value, maxHp);
}

// The hits on this fighter are counted on the attacker's side.
engine::GameObject* Player::HitCounter() const {
    const GameManager* match = GameManager::Instance;
    if (!match) return nullptr;
    return type == Type::Player ? match->countComboEnemy : match->countComboPlayer;
}

// Every new hit makes the count jump, in real time so it shows through the hit pause.
engine::Task Player::HandleHitCounterPop(engine::Transform& count) {
    for (float elapsed = 0.0f; elapsed < kPopSeconds; elapsed += engine::Time::UnscaledDelta()) {
        const float settle = 1.0f - elapsed / kPopSeconds;
        const float scale = glm::mix(1.0f, kPopScale, settle * settle);
        count.SetLocalScale({scale, scale, 1.0f});
        co_await engine::NextFrame{};
    }
    count.SetLocalScale(glm::vec3(1.0f));
}

}  // namespace game
