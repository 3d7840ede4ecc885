#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// The controller of the reward page: one group of rows per character and chapter, each paying
// once its progress is made. It sits on the page's root; `parent` is the area below the page's
// title that the page's widgets fill.
class RewardPage : public engine::Component {
public:
    engine::GameObject* parent = nullptr;
};

}  // namespace game
