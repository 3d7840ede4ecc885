#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/content/ResultPanelLayout.h"
#include "game/match/MatchResult.h"

#include <array>
#include <deque>
#include <string>

namespace engine {
class Button;
class GameObject;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

// The result panel's controls and how they move: it shows a character card at once, and
// plays payments on it: the experience bar fills and wraps at every level-up, the numbers
// count, the level-up arrow pops in and the stat bars grow. It knows nothing of the profile;
// GameManager tells it what was paid.
class ResultPanel : public engine::Component {
public:
    // What the card shows.
    struct CardView {
        int currentLevel = 0;  // "LV." + (currentLevel + 1)
        int nextLevel = 0;     // beside the level-up arrow, shown once it is above currentLevel
        int exp = 0;
        int expNeeded = 1;
        StatRow stats{};   // full bars and value texts: the stat with this match's growth
        StatRow growth{};  // this match's growth: base bars at stats - growth, "EXTRA: +" texts
    };
    enum class DoubleReward { Waiting, Ready, NoVideo, Claimed };

    // Bars longer than this scale are drawn full.
    static constexpr std::array<float, 4> kStatScales{700.0f, 350.0f, 350.0f, 350.0f};

    // ---- Controls, set by the scene builder ----
    struct StatRowControls {
        engine::RectTransform* fullBar = nullptr;
        engine::RectTransform* baseBar = nullptr;
        engine::Text* valueText = nullptr;
        engine::Text* extraText = nullptr;
    };
    engine::Text* outcomeText = nullptr;
    engine::RawImage* portrait = nullptr;
    engine::Text* nameText = nullptr;
    engine::RectTransform* expBar = nullptr;  // its width shows experience / needed
    engine::Text* expText = nullptr;
    engine::Text* levelText = nullptr;
    engine::GameObject* levelUpArrow = nullptr;
    engine::Text* nextLevelText = nullptr;
    std::array<StatRowControls, 4> statRows{};
    engine::Text* goldText = nullptr;
    engine::Text* expRewardText = nullptr;
    engine::GameObject* goldDoubled = nullptr;  // the "x2" marks
    engine::GameObject* expDoubled = nullptr;
    engine::Button* doubleRewardButton = nullptr;
    engine::Text* doubleRewardNote = nullptr;
    engine::Button* returnHomeButton = nullptr;
    float expBarWidth = 215.0f;
    float statBarWidth = 240.0f;
    ResultPanelTiming timing;

    // Draws the card as it is, with the level-up arrow hidden, and forgets payments not played.
    void ShowCard(const CardView& card);
    const CardView& shownCard() const { return shown_; }
    // Queues a payment to play from where the card (or the last queued payment) ends.
    void AddPayment(const Payout& payout);
    // Plays the queued payments to their end. Stopped part-way, the card keeps what it
    // reached and the next call plays on from there.
    engine::Task PlayPayments();

    // The rewards: the amounts, or counting up to twice them with the "x2" marks popping in.
    void ShowRewards(int gold, int exp, bool doubled);
    void ShowDoubleReward(DoubleReward state);

private:
    // One step of a payment: a completed level, or the end of the payment.
    struct CardStep {
        CardView to;
        bool isLevelUp = false;
    };

    void Draw(const CardView& card, float exp);
    void DrawStats(const StatRow& stats, const StatRow& growth);
    void PopLevelUp();
    engine::Task FillBar(CardView card, float from, float to, float seconds, bool easeOut);
    engine::Task GrowStats(CardView from, CardView to, float seconds);
    engine::Task CountRewards(int gold, int exp);
    float PaymentsSeconds() const;

    CardView shown_;
    std::deque<CardStep> steps_;
    engine::TaskHandle counting_;
};

}  // namespace game
