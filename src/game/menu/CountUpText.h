#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

// A number on a label that can count up to a new value, so a gain can be seen happening.
// What follows the number (" (+3)") shows from the start.
class CountUpText : public engine::Component {
public:
    engine::Text* text = nullptr;  // the label on this object
    std::string prefix;            // written before the number ("+")
    float duration = 0.6f;         // seconds of the count

    // Shows `value` followed by `suffix`: at once, or, with `countUp`, counting from the
    // value shown now when that is lower.
    void Show(int value, std::string suffix, bool countUp);
    bool counting() const { return counting_; }
    int shownValue() const { return shown_; }

    void OnFrame() override;

private:
    void Write(int value);

    int from_ = 0;
    int to_ = 0;
    int shown_ = 0;
    float elapsed_ = 0.0f;
    bool counting_ = false;
    std::string suffix_;
};

}  // namespace game
