#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// The controller of the league page: the ladder of six rounds and the opponent of the current
// one. It sits on the page's root; `parent` is the area below the page's title that the page's
// widgets fill.
class LeaguePage : public engine::Component {
public:
    engine::GameObject* parent = nullptr;
};

}  // namespace game
