/*
 * Writes a number to a label, either at once or by counting up each frame in unscaled time; a new
 * Show starts from the number on display, even in mid-count.
 */
#include "game/menu/CountUpText.h"

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace game {

void CountUpText::Show(int value, std::string suffix, bool countUp) {
    suffix_ = std::move(suffix);
    counting_ = countUp && value > shown_ && duration > 0.0f;
    from_ = shown_;
    to_ = value;
    elapsed_ = 0.0f;
    Write(counting_ ? from_ : to_);
}

void CountUpText::OnFrame() {
    if (!counting_) return;
    elapsed_ += engine::Time::UnscaledDelta();
    const float t = std::min(elapsed_ / duration, 1.0f);
    // Fast at first and settling on the value, as a tally does.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
    counting_ = t < 1.0f;
    // Halfway through the time the eased share is 0.875, so 10 to 18 shows 17. The last frame
    // writes `to_` itself.
    Write(counting_ ? from_ + static_cast<int>(std::lround(static_cast<float>(to_ - from_) * eased)) : to_);
}

void CountUpText::Write(int value) {
    shown_ = value;
    if (text) text->SetText(prefix + std::to_string(value) + suffix_);
}

}  // namespace game
