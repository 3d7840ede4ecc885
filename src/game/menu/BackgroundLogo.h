#pragma once

#include "engine/core/Component.h"

#include <glm/vec4.hpp>
#include <utility>
#include <vector>

namespace engine {
class UIImage;
class Visual;
}  // namespace engine

namespace game {

// The splash: the background fades from white to black in a quarter second, then back to
// white over a second and a half while the logo appears with it; after 3.5 s the menu
// loads.
class BackgroundLogo : public engine::Component {
public:
    static constexpr float kMenuAfter = 3.5f;

    engine::UIImage* background = nullptr;
    engine::GameObject* logo = nullptr;  // every visual below it fades in together
    float time = 0.0f;

    void OnFirstFrame() override;
    void OnFrame() override;

    // The background's grey level and the logo's opacity `time` seconds into the splash.
    static float BackgroundGrey(float time);
    static float LogoOpacity(float time);

private:
    std::vector<std::pair<engine::Visual*, glm::vec4>> logoParts_;  // each with its own colour
};

}  // namespace game
