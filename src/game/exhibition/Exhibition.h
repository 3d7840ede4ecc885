#pragma once

#include "engine/core/Component.h"
#include "game/ai/AI.h"

#include <string_view>

namespace game {

class Player;

// One side of a match the game plays against itself: who fights, and how well the computer
// drives that fighter.
struct ExhibitionSide {
    int character = 0;  // 0 to 5
    AI::Level level = AI::Level::VeryHard;
};

// A match the game plays against itself. While one is current, the gameplay scene makes its
// two fighters from it instead of from the mode keys, an AI drives each of them, the match
// pays nothing, and a finished match is followed by the next one between the same sides.
struct ExhibitionSetup {
    ExhibitionSide person;    // driven through the flags the person's controls set
    ExhibitionSide opponent;  // the computer's fighter, as in any match
};

// The exhibition being played, or none; set by whoever runs it, for as long as it runs.
const ExhibitionSetup* CurrentExhibition();
void SetCurrentExhibition(const ExhibitionSetup* setup);

// Called by the match once both fighters exist and before either is set up: gives each AI
// its level and puts the pilot on the person's fighter.
void HandOverToExhibition(Player& person, Player& opponent, const ExhibitionSetup& setup);

// On the person's fighter in an exhibition: once the fighter's own set-up has switched its AI
// off (it is the person's), switches it on again, so the AI presses the person's controls,
// and puts the fighter under the computer's rules, as its opponent is. The AI's own set-up
// runs after this, with the level the exhibition gave it.
class ExhibitionPilot : public engine::Component {
public:
    void OnFirstFrame() override;
};

// "VeryHard" and the like.
std::string_view LevelName(AI::Level level);
// The levels an exhibition plays: the four at which the AI acts.
constexpr int kExhibitionLevels = 4;  // Easy, Normal, Hard, VeryHard
AI::Level ExhibitionLevel(int index);  // 0 to 3: Easy to VeryHard

}  // namespace game
