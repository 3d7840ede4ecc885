#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
class UIImage;
}  // namespace engine

namespace game {

// A game's cover as the popup draws it: a tile in the game's colours with its initials.
struct PopupCover {
    engine::Sprite tile;
    std::string initials;
};

// The home page's promotion of other games: every menu start shows the next entry of a
// stored rotation (a fresh profile starts with the last one; entry 18 is never shown), with
// a button that opens that game's store page.
class PopupAds : public engine::Component {
public:
    std::vector<PopupCover> listCover;      // one cover per entry
    std::vector<std::string> listNameGame;  // one name per entry
    engine::UIImage* coverImage = nullptr;
    engine::Text* coverInitials = nullptr;
    engine::Text* nameGameText = nullptr;
    engine::Button* buttonLinkToGooglePlay = nullptr;

    void OnFirstFrame() override;

    // Opens the store page of game `idGame` of the more-games list, if there is one.
    void LinkToGooglePlay(int idGame);
};

}  // namespace game
