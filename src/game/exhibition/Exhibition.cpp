#include "game/exhibition/Exhibition.h"

#include "engine/core/GameObject.h"
#include "game/fighter/Player.h"

#include <array>

namespace game {
namespace {

const ExhibitionSetup* current = nullptr;

constexpr std::array<std::string_view, 5> kLevelNames = {"Disable", "Easy", "Normal", "Hard", "VeryHard"};

}  // namespace

const ExhibitionSetup* CurrentExhibition() { return current; }

void SetCurrentExhibition(const ExhibitionSetup* setup) { current = setup; }

void HandOverToExhibition(Player& person, Player& opponent, const ExhibitionSetup& setup) {
    if (AI* ai = person.FindAI()) ai->level = setup.person.level;
    if (AI* ai = opponent.FindAI()) ai->level = setup.opponent.level;
    person.gameObject().AddComponent<ExhibitionPilot>();
}

// The fighter is the computer's in all but its side of the screen, so it plays by the
// computer's rules too: held to the person's (a special move only with a full gauge, a
// chain that goes on after a missed first strike) it won only about one match in seven
// against an equal opponent.
void ExhibitionPilot::OnFirstFrame() {
    AI* ai = gameObject().GetComponent<AI>();
    if (!ai) return;
    ai->SetEnabled(true);
    if (Player* fighter = gameObject().GetComponent<Player>()) fighter->isAI = true;
}

std::string_view LevelName(AI::Level level) {
    const auto index = static_cast<std::size_t>(level);
    return index < kLevelNames.size() ? kLevelNames[index] : "?";
}

AI::Level ExhibitionLevel(int index) { return static_cast<AI::Level>(index + 1); }

}  // namespace game
