#pragma once

#include "engine/core/Component.h"

#include <array>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace game {

// One reward row: its background, the claim area with its button, and the progress area
// with its bar and count.
struct RewardRowView {
    engine::UIImage* background = nullptr;
    engine::GameObject* claimArea = nullptr;
    engine::Button* claimButton = nullptr;
    engine::Text* claimText = nullptr;
    engine::GameObject* progressArea = nullptr;
    engine::RectTransform* progressBar = nullptr;
    engine::Text* progressText = nullptr;
};

// The rewards of one character and its chapter, and the chip that shows them.
struct RewardGroupView {
    engine::GameObject* root = nullptr;
    std::array<RewardRowView, 4> rows;
    engine::GameObject* chipHighlight = nullptr;
    engine::GameObject* chipBadge = nullptr;  // how many can be claimed
    engine::Text* chipBadgeText = nullptr;
};

// The controller of the reward page: for each character and the chapter of the same number,
// four rewards, each paid once: 2,000 gold for stage 5 of the chapter, 20 gems for stage 10,
// 2,000 gold for league round 3 won with the character, 20 gems for round 6. Reward id
// 4 x group + row keeps its claim as "Reward<id>". The page keeps nothing of its own: it is
// rebuilt from the profile each time it is shown and after each claim. One group shows at a
// time, chosen with the chips at its side.
class RewardPage : public engine::Component {
public:
    static constexpr float kBarWidth = 344.0f;
    static constexpr float kBarHeight = 28.0f;

    engine::GameObject* parent = nullptr;
    std::vector<RewardGroupView> listContent;  // group i is character and chapter i
    glm::vec4 normalBackground{0.1f, 0.12f, 0.2f, 0.95f};   // a reward still to earn
    glm::vec4 lightBackground{0.22f, 0.3f, 0.5f, 0.95f};    // earned, claimed or not

    // Shown: rebuilt, opening on the first group with something to claim, else the current
    // character's.
    void OnEnable() override;

    void UpdateRewardPageUI();
    void ButtonClaimReward(int idReward);
    void ShowGroup(int group);
    int shownGroup() const { return shownGroup_; }

private:
    // Whether row k of group i has been earned, and how far along it is out of its target.
    bool ConditionMet(int group, int row) const;
    int Progress(int group, int row) const;
    int Claimable(int group) const;

    int shownGroup_ = 0;
};

}  // namespace game
