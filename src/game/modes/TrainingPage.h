#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// The controller of the training page: the opponent, its difficulty and the stage of a
// training match. It sits on the page's root; `parent` is the area below the page's title that
// the page's widgets fill.
class TrainingPage : public engine::Component {
public:
    engine::GameObject* parent = nullptr;
};

}  // namespace game
