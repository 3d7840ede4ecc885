#pragma once

#include "game/profile/HandleDatabase.h"

#include <array>
#include <vector>

// What a finished match decides and pays: the reward by mode, the campaign or league
// progress, and the payment into the person's character with every level-up it reaches.
// Plain operations on the profile, so the match's result sequence and its tests share them.
namespace game {

// What a match pays the person's character.
struct MatchReward {
    int exp = 0;
    int gold = 0;
};

// The reward of the match "TypeGame" names: for a campaign stage or a league round the
// formulas of the opponent's level, for training a fixed amount; a loss pays half, rounded
// down. A mode that has no match pays nothing.
MatchReward ReturnMatchReward(const HandleDatabase& database, bool isWin);

// Writes what the match decided: a won campaign stage is cleared; a won league round is
// cleared for `idCharacter` and the next round is up (6 once the last is won); a lost league
// round ends the run ("CurrentRound" -1) and a new league is drawn at once.
void SetMatchProgress(HandleDatabase& database, int idCharacter, bool isWin);

// HP, Attack, Defense and Skill, in the card's order.
using StatRow = std::array<int, 4>;

// What a character's card shows at one moment.
struct CharacterCard {
    int level = 0;
    int exp = 0;        // inside the level
    int expNeeded = 0;  // to complete it
    StatRow stats{};    // base stats
};

// One level completed by a payment: the experience it took and what the stats grew by.
struct LevelUp {
    int expNeeded = 0;
    StatRow growth{};
};

// One payment as the card shows it: where it started, each level it completed, where it ended.
struct Payout {
    CharacterCard before;
    std::vector<LevelUp> levelUps;
    CharacterCard after;
};

CharacterCard ReturnCharacterCard(const HandleDatabase& database, int idCharacter);

// Pays `reward` into character `idCharacter`: the gold into "Money", the experience into the
// character, where every completed level raises the level, keeps what is left over and grows
// the four stats.
Payout PayMatchReward(HandleDatabase& database, int idCharacter, MatchReward reward);

}  // namespace game
