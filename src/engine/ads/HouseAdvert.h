#pragma once

#include <functional>
#include <glm/vec4.hpp>
#include <string>

namespace engine {

class GameObject;

// One advert the local provider shows: the game's own promotion, with its words, its
// colours and a picture the game draws.
struct HouseAdvert {
    std::string headline;
    std::string tagline;
    std::string action;  // the call to action on its button
    std::string link;    // what its button opens; no button when empty
    glm::vec4 top{0.2f, 0.2f, 0.4f, 1.0f};  // the card's gradient
    glm::vec4 bottom{0.05f, 0.05f, 0.1f, 1.0f};
    glm::vec4 accent{1.0f, 0.8f, 0.3f, 1.0f};  // badge, button and countdown
    // Draws the picture into `area` (a UI node) each time the advert goes on screen.
    std::function<void(GameObject& area)> paintPicture;
};

}  // namespace engine
