#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// The controller of the campaign page: the six chapters and their stages, and the stored
// opponent of the chosen stage. It sits on the page's root; `parent` is the area below the
// page's title that the page's widgets fill.
class CampaignPage : public engine::Component {
public:
    engine::GameObject* parent = nullptr;
};

}  // namespace game
