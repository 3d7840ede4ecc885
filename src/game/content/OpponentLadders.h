#pragma once

#include "game/ai/AI.h"

#include <optional>
#include <vector>

namespace engine {
class DataNode;
}

namespace game {

// How hard the computer fights at each campaign stage of a chapter and each league round.
struct OpponentLadders {
    std::vector<AI::Level> campaign;  // one a stage of a chapter
    std::vector<AI::Level> league;    // one a round

    // The level at a stage or round; other indices keep the fighter's own level.
    std::optional<AI::Level> CampaignLevel(int stage) const;
    std::optional<AI::Level> LeagueLevel(int round) const;
};

// The game's ladders, from assets/match/opponent_ladders.json.
const OpponentLadders& GameOpponentLadders();

// Reads the ladders; refuses, naming the file and the entry, a ladder of the wrong length
// and a level that is not one of "Easy", "Normal", "Hard" and "VeryHard" (engine::DataError).
OpponentLadders ReadOpponentLadders(const engine::DataNode& root);

}  // namespace game
