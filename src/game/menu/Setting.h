#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// The controller of the settings page: graphics quality, sound and volume, and the on-screen
// control layout. It sits on the page's root; `parent` is the area below the page's title that
// the page's widgets fill.
class Setting : public engine::Component {
public:
    engine::GameObject* parent = nullptr;
};

}  // namespace game
