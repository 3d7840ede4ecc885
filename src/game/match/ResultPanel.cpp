/*
 * Draws a character card and plays payments on it as steps. AddPayment splits a payout into one
 * step per completed level plus a closing one, and PlayPayments takes them off the queue,
 * animating from `shown_` to each step's end. ShowCard has to come first, since it sets the
 * starting point and empties the queue. The reward amounts count up in a task of their own beside
 * the card. Controls left null are skipped.
 */
#include "game/match/ResultPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/sound/SoundGameplayManager.h"
#include "game/sound/SoundManager.h"

#include <glm/common.hpp>

#include <cmath>
#include <string>

namespace game {
namespace {

// Levels are stored from 0 and shown from 1: level 0 reads "LV.1".
std::string LevelText(int level) { return "LV." + std::to_string(level + 1); }

// A whole of 0 or less gives a full bar instead of a division by zero.
float Share(float value, float whole) { return whole > 0.0f ? glm::clamp(value / whole, 0.0f, 1.0f) : 1.0f; }

void SetWidth(engine::RectTransform* bar, float width) {
    if (bar) bar->SetSizeDelta({width, bar->sizeDelta().y});
}

void SetText(engine::Text* label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// Replays the pop of every piece of `group` that has one.
void Pop(engine::GameObject& group) {
    group.SetActive(true);
    if (auto* own = group.GetComponent<engine::Animator>()) own->Play("Pop");
    for (int i = 0; i < group.transform().childCount(); ++i)
        if (auto* animator = group.transform().GetChild(i)->gameObject().GetComponent<engine::Animator>())
            animator->Play("Pop");
}

// Fast at first, slow at the end: half the time covers 0.875 of the way.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t); }

// Rounds the change, not the sum, so equal changes at the same `t` move by equal amounts whatever
// they start from.
int Blend(int from, int to, float t) { return from + static_cast<int>(std::lround(static_cast<float>(to - from) * t)); }

// Seconds the bar takes from `from` to `to` of `needed`, at the full bar's pace.
float FillSeconds(float fullBarSeconds, int from, int to, int needed) {
    // The clamp turns a backward run into 0 seconds and caps the time at one full bar.
    return needed > 0
               ? fullBarSeconds * glm::clamp(static_cast<float>(to - from) / static_cast<float>(needed), 0.0f, 1.0f)
               : 0.0f;
}

}  // namespace

void ResultPanel::ShowCard(const CardView& card) {
    shown_ = card;
    steps_.clear();
    if (levelUpArrow) levelUpArrow->SetActive(false);
    Draw(card, static_cast<float>(card.exp));
}

void ResultPanel::Draw(const CardView& card, float exp) {
    SetText(levelText, LevelText(card.currentLevel));
    SetText(nextLevelText, LevelText(card.nextLevel));
    // Draw runs every frame of a fill, so the arrow pops here only while hidden; otherwise the pop
    // would restart each frame.
    if (levelUpArrow && card.nextLevel > card.currentLevel && !levelUpArrow->activeSelf()) Pop(*levelUpArrow);
    SetText(expText, std::to_string(std::lround(exp)) + "/" + std::to_string(card.expNeeded));
    SetWidth(expBar, expBarWidth * Share(exp, static_cast<float>(card.expNeeded)));
    DrawStats(card.stats, card.growth);
}

void ResultPanel::DrawStats(const StatRow& stats, const StatRow& growth) {
    for (std::size_t i = 0; i < statRows.size(); ++i) {
        const StatRowControls& row = statRows[i];
        SetWidth(row.fullBar, statBarWidth * Share(static_cast<float>(stats[i]), kStatScales[i]));
        // The base bar stops where this match's growth begins. HP 120 with growth 20 draws 240 *
        // 120 / 700 = 41 wide in full and 240 * 100 / 700 = 34 for the base.
        SetWidth(row.baseBar, statBarWidth * Share(static_cast<float>(stats[i] - growth[i]), kStatScales[i]));
        SetText(row.valueText, std::to_string(stats[i]));
        SetText(row.extraText, "EXTRA: +" + std::to_string(growth[i]));
    }
}

void ResultPanel::AddPayment(const Payout& payout) {
    // Payments still queued will have moved the card on by the time this one plays, so it starts
    // from the last queued end.
    CardView card = steps_.empty() ? shown_ : steps_.back().to;
    for (std::size_t i = 0; i < payout.levelUps.size(); ++i) {
        const LevelUp& levelUp = payout.levelUps[i];
        card.nextLevel += 1;
        card.exp = 0;
        // After a level-up the bar measures the level now begun. With levels that took 100 and 200
        // and 300 needed at the end, the two steps carry 200 and 300.
        card.expNeeded = i + 1 < payout.levelUps.size() ? payout.levelUps[i + 1].expNeeded : payout.after.expNeeded;
        for (std::size_t s = 0; s < card.stats.size(); ++s) {
            card.stats[s] += levelUp.growth[s];
            card.growth[s] += levelUp.growth[s];
        }
        steps_.push_back({card, true});
    }
    // The end is what the profile holds.
    card.nextLevel = payout.after.level;
    // `currentLevel` and `growth` are not reset, so a second payment adds to the growth the first
    // one showed.
    card.exp = payout.after.exp;
    card.expNeeded = payout.after.expNeeded;
    card.stats = payout.after.stats;
    // Queued even without a level-up, since this step fills the bar to the experience left over.
    steps_.push_back({card, false});
}

// Adds up what PlayPayments will take at normal pace. It walks the same steps with the same
// durations, so a change to the timing there has to be made here too.
float ResultPanel::PaymentsSeconds() const {
    float seconds = 0.0f;
    CardView card = shown_;
    for (const CardStep& step : steps_) {
        if (step.isLevelUp)
            seconds +=
                FillSeconds(timing.fullBarSeconds, card.exp, card.expNeeded, card.expNeeded) + timing.levelUpSeconds;
        else
            seconds += FillSeconds(timing.fullBarSeconds, card.exp, step.to.exp, step.to.expNeeded);
        card = step.to;
    }
    return seconds;
}

engine::Task ResultPanel::PlayPayments() {
    // A play stopped part-way leaves a half-finished drawing; this brings it to the state `shown_`
    // already holds.
    Draw(shown_, static_cast<float>(shown_.exp));
    const float total = PaymentsSeconds();
    // Squeezes a long payout into the limit: 6 seconds against a limit of 3 gives a pace of 0.5,
    // which halves each fill and level-up. Short payouts keep their normal speed.
    const float pace = total > timing.longestSeconds ? timing.longestSeconds / total : 1.0f;
    while (!steps_.empty()) {
        // The card holds the step's end at once, so a payout stopped part-way never plays a
        // step twice; the animation only catches the drawing up with it.
        const CardView from = shown_;
        // A copy, because pop_front destroys the queued element while the step is still needed
        // across the waits below.
        const CardStep step = steps_.front();
        steps_.pop_front();
        shown_ = step.to;
        if (step.isLevelUp) {
            const float seconds = pace * FillSeconds(timing.fullBarSeconds, from.exp, from.expNeeded, from.expNeeded);
            // Fills the old level's bar to its end at an even speed; only the closing fill slows
            // down as it arrives.
            co_await FillBar(from, static_cast<float>(from.exp), static_cast<float>(from.expNeeded), seconds, false);
            if (SoundGameplayManager::Instance) SoundGameplayManager::Instance->PlayActiveSkillSound();
            // Called directly, so the arrow pops again at each level-up even when it is already
            // visible.
            if (levelUpArrow) Pop(*levelUpArrow);
            co_await GrowStats(from, step.to, pace * timing.levelUpSeconds);
        } else {
            const float seconds = pace * FillSeconds(timing.fullBarSeconds, from.exp, step.to.exp, step.to.expNeeded);
            co_await FillBar(step.to, static_cast<float>(from.exp), static_cast<float>(step.to.exp), seconds, true);
        }
        Draw(shown_, static_cast<float>(shown_.exp));
    }
}

// The bar and its text run from `from` to `to` over `seconds` of game time.
engine::Task ResultPanel::FillBar(CardView card, float from, float to, float seconds, bool easeOut) {
    // With 0 seconds the loop is skipped, which also avoids dividing by zero, and the draw after
    // it shows the end value.
    for (float elapsed = 0.0f; elapsed < seconds;) {
        const float t = elapsed / seconds;
        Draw(card, glm::mix(from, to, easeOut ? EaseOut(t) : t));
        co_await engine::NextFrame{};
        elapsed += engine::Time::Delta();
    }
    Draw(card, to);
}

// A level-up: the bar starts the new level empty while the stats count up to their growth.
engine::Task ResultPanel::GrowStats(CardView from, CardView to, float seconds) {
    // Sets the new level and the empty bar, and also the final stats, but the loop puts the
    // starting stats back before the first wait, so they are not seen early.
    Draw(to, 0.0f);
    for (float elapsed = 0.0f; elapsed < seconds;) {
        const float t = EaseOut(elapsed / seconds);
        StatRow stats{};
        StatRow growth{};
        for (std::size_t s = 0; s < stats.size(); ++s) {
            stats[s] = Blend(from.stats[s], to.stats[s], t);
            // A level-up raises stat and growth by the same amount, so both blends move together
            // and the base bar stays still while the full bar grows.
            growth[s] = Blend(from.growth[s], to.growth[s], t);
        }
        DrawStats(stats, growth);
        co_await engine::NextFrame{};
        elapsed += engine::Time::Delta();
    }
    DrawStats(to.stats, to.growth);
}

void ResultPanel::ShowRewards(int gold, int exp, bool doubled) {
    // A count still running would overwrite the amounts set below on its next frame.
    StopTask(counting_);
    for (engine::GameObject* mark : {goldDoubled, expDoubled}) {
        if (!mark) continue;
        if (doubled)
            Pop(*mark);
        else
            mark->SetActive(false);
    }
    SetText(goldText, std::to_string(gold));
    SetText(expRewardText, std::to_string(exp));
    // The plain amounts are already in place here, and the count starts from them.
    if (!doubled) return;
    if (SoundManager::Instance) SoundManager::Instance->PlaySoundCoin();
    counting_ = StartTask(CountRewards(gold, exp));
}

engine::Task ResultPanel::CountRewards(int gold, int exp) {
    for (float elapsed = 0.0f; elapsed < timing.countSeconds;) {
        const float t = EaseOut(elapsed / timing.countSeconds);
        // Counts from the single to the double amount: for 50 gold, half the time gives 50 + 44 =
        // 94. The lines after the loop set the exact double.
        SetText(goldText, std::to_string(Blend(gold, 2 * gold, t)));
        SetText(expRewardText, std::to_string(Blend(exp, 2 * exp, t)));
        co_await engine::NextFrame{};
        elapsed += engine::Time::Delta();
    }
    SetText(goldText, std::to_string(2 * gold));
    SetText(expRewardText, std::to_string(2 * exp));
}

void ResultPanel::ShowDoubleReward(DoubleReward state) {
    // The button can be pressed in the Ready state alone. GameManager repeats this call every
    // frame once the match's payment has played, so the note and the button follow the advert's
    // availability.
    if (doubleRewardButton) doubleRewardButton->SetInteractable(state == DoubleReward::Ready);
    switch (state) {
        case DoubleReward::Waiting:
        case DoubleReward::Ready:
            SetText(doubleRewardNote, "");
            break;
        case DoubleReward::NoVideo:
            SetText(doubleRewardNote, "NO VIDEO AVAILABLE");
            break;
        case DoubleReward::Claimed:
            SetText(doubleRewardNote, "REWARD DOUBLED");
            break;
    }
}

}  // namespace game
