#pragma once

#include "engine/ads/HouseAdvert.h"

#include <vector>

namespace game {

// The game's own promotions for the local provider, from the adverts' configuration: each
// card shows its character's portrait, and its button opens the game's store page.
std::vector<engine::HouseAdvert> HouseAdverts();

}  // namespace game
