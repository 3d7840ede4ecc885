/*
 * Wakes its own object to show a message and puts it to sleep when the time is up, counted in
 * unscaled time so a pause cannot hold it.
 */
#include "game/menu/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace game {
namespace {
constexpr float kPopSeconds = 0.12f;  // it grows into place, so a repeat is noticed too
}

void Toast::Show(std::string message) {
    if (text) text->SetText(std::move(message));
    shown_ = 0.0f;
    gameObject().SetActive(true);
    transform().SetLocalScale({0.8f, 0.8f, 1.0f});
}

void Toast::OnFrame() {
    shown_ += engine::Time::UnscaledDelta();
    // At 0.06 seconds the scale is 0.9, and min holds it at 1 after 0.12.
    const float pop = 0.8f + 0.2f * std::min(shown_ / kPopSeconds, 1.0f);
    transform().SetLocalScale({pop, pop, 1.0f});
    if (shown_ >= seconds) gameObject().SetActive(false);
}

}  // namespace game
