#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace game {

// Keeps a button that shows a rewarded advert usable only while an advert is loaded. The
// try button of a character card also says whether its character can be tried, is owned,
// or how long its trial has left, about five times a second.
class CheckButtonAd : public engine::Component {
public:
    enum class Type { Normal = 0, Character = 1 };

    int id = 0;  // the character of a try button; 6 and above are placeholders
    Type type = Type::Normal;
    engine::Button* button = nullptr;
    // A try button's face, or a plain button's status lamp (optional).
    engine::UIImage* statusRewardAd = nullptr;
    engine::Text* statusRewardText = nullptr;  // a try button's label
    glm::vec4 redColor{0.95f, 0.3f, 0.28f, 1.0f};
    glm::vec4 greenColor{0.35f, 0.95f, 0.45f, 1.0f};
    float time = 0.0f;

    void OnFirstFrame() override;
    void OnFrame() override;

    // Asks for the advert whose reward starts a trial of character `idCharacter`.
    void ButtonTry(int idCharacter);

private:
    // Sets a try button's look; true when the character can ever be tried from it.
    bool ShowTryState();
    void ShowUnavailable();
};

}  // namespace game
