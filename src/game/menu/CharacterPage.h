#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// The controller of the character page: the roster's cards, to choose, buy or try a fighter.
// It sits on the page's root; `parent` is the area below the page's title that the page's
// widgets fill.
class CharacterPage : public engine::Component {
public:
    engine::GameObject* parent = nullptr;
};

}  // namespace game
