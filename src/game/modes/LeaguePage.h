#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class GameObject;
class RawImage;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class CharacterCardView;

// One round of the league page's ladder.
struct RoundEntry {
    engine::GameObject* currentMarker = nullptr;
    engine::RawImage* portrait = nullptr;
    engine::Text* nameText = nullptr;
    engine::GameObject* wonMark = nullptr;
};

// The controller of the league page: the ladder of six rounds against the stored league
// roster, with the rounds won in this run, the current round and the rounds still hidden,
// and the person's card beside the current round's opponent. It has no choices: the round
// to play is always "CurrentRound", which the match end moves on after a win. After a lost
// run ("CurrentRound" -1) showing the page starts a new run at round 0 against the roster
// made at the loss.
//
// It sits on the page's root; `parent` is the area below the page's title that its widgets
// fill.
class LeaguePage : public engine::Component {
public:
    engine::GameObject* parent = nullptr;
    std::vector<RoundEntry> listEnemy;  // by round
    int currentRound = 0;

    engine::RectTransform* progressBar = nullptr;  // 240 units wide when all six are won
    engine::Text* roundText = nullptr;
    CharacterCardView* playerCard = nullptr;
    CharacterCardView* enemyCard = nullptr;

    void OnEnable() override;  // the page is shown
    void Refresh();
};

}  // namespace game
