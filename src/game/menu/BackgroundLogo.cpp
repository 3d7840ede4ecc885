#include "game/menu/BackgroundLogo.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/Visual.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kDarkening = 0.25f;  // white to black
constexpr float kLightening = 1.5f;  // black back to white, the logo with it

}  // namespace

float BackgroundLogo::BackgroundGrey(float time) {
    if (time <= kDarkening) return std::clamp(1.0f - 4.0f * time, 0.0f, 1.0f);
    return LogoOpacity(time);
}

float BackgroundLogo::LogoOpacity(float time) {
    if (time <= kDarkening) return 0.0f;
    return std::clamp((time - kDarkening) / kLightening, 0.0f, 1.0f);
}

void BackgroundLogo::OnFirstFrame() {
    if (!logo) return;
    for (engine::Visual* part : logo->GetComponentsInChildren<engine::Visual>(true)) logoParts_.emplace_back(part, part->color);
}

void BackgroundLogo::OnFrame() {
    time += engine::Time::Delta();
    const float grey = BackgroundGrey(time);
    if (background) background->color = {grey, grey, grey, 1.0f};
    // The logo is tinted white, so each part keeps its own colour as it appears.
    const float opacity = LogoOpacity(time);
    for (auto& [part, colour] : logoParts_) part->color = colour * glm::vec4(1.0f, 1.0f, 1.0f, opacity);
    if (time > kMenuAfter) engine::Engine::Current().scenes().LoadScene("MainMenu");
}

}  // namespace game
