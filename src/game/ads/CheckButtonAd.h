#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>
#include <string>

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace game {

// Keeps a button that shows a rewarded advert usable only while one is loaded, refreshed
// five times a second. A plain button may carry a lamp, green while an advert is loaded and
// red otherwise. The try button of a character card also says whether its character can be
// tried ("TRY"), is owned ("OWNED"), or how long its trial has left ("1:35"); pressing it
// asks for the advert whose reward starts the trial.
class CheckButtonAd : public engine::Component {
public:
    enum class Type { Normal = 0, Character = 1 };

    int id = 0;  // a try button's character; 6 and above are placeholders
    Type type = Type::Normal;
    // The button on this object; found before the first frame when not set.
    engine::Button* button = nullptr;
    // A try button's face (else the first child's image), or a plain button's lamp (optional).
    engine::UIImage* statusRewardAd = nullptr;
    // A try button's label (else the first child's first child's text).
    engine::Text* statusRewardText = nullptr;
    glm::vec4 redColor{0.95f, 0.3f, 0.28f, 1.0f};
    glm::vec4 greenColor{0.35f, 0.95f, 0.45f, 1.0f};
    float time = 0.0f;  // since the last refresh

    void OnFirstFrame() override;
    void OnFrame() override;

    // The try button's click: the rewarded advert, whose reward starts a trial of `idCharacter`.
    void ButtonTry(int idCharacter);

private:
    void Refresh();
    // A try button's look by its character's state; true when the character can be tried
    // from it now or later (not a placeholder, not owned, not for gems only).
    bool ShowTryState();
    void ShowUnavailable();
    void Say(const std::string& text);
};

// A trial's time left as minutes, ":" and two-digit seconds: 95 is "1:35".
std::string TrialCountdown(int seconds);

}  // namespace game
