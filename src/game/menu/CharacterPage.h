#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

class CharacterInPage;

// The controller of the character page: the roster's cards, to choose, buy or try a fighter.
// It sits on the page's root; `parent` is the area below the page's title that the page's
// widgets fill. The highlight (`idCharacter`) is only what the page shows; the choice that
// counts is "CurrentCharacter", and the highlight goes back to it whenever the page is shown
// or hidden.
class CharacterPage : public engine::Component {
public:
    static inline CharacterPage* Instance = nullptr;

    engine::GameObject* parent = nullptr;
    int idCharacter = 0;                       // the card that is highlighted
    std::vector<CharacterInPage*> listCharacter;  // the cards, in display order
    bool isDoneStart = false;                  // the first refresh has run

    ~CharacterPage() override;
    // Becomes the instance and makes each card's own button select its character.
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

    // Highlights card `id`; an owned character or one on trial also becomes the current one.
    void SetIDCharacter(int id);
    // The highlight back on the current character, and every card's buy buttons refreshed.
    void UpdateCharacterPageUI();

private:
    void ShowHighlight(int id);
};

}  // namespace game
