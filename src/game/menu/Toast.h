#pragma once

#include "engine/core/Component.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

// A short message that pops up on its own object and goes again after a while: what a
// tap could not do. It takes no pointers, so it never stands in the way.
class Toast : public engine::Component {
public:
    engine::Text* text = nullptr;
    float seconds = 1.8f;  // how long it shows

    void Show(std::string message);
    void OnFrame() override;

private:
    float shown_ = 0.0f;
};

}  // namespace game
