#pragma once

#include "game/content/characters/FighterLook.h"
#include "game/exhibition/ExhibitionReferee.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

// The balance report: matches over every pairing of the six characters at every pair of
// levels, and what they say about the game's balance.
class BalanceReport {
public:
    static constexpr int kCharacters = kFighterCount;
    // Every ordered pairing of two characters at two levels.
    static constexpr int kPairings = kCharacters * kCharacters * kExhibitionLevels * kExhibitionLevels;

    // Match `index` of a report: each run of kPairings matches plays every pairing once, in
    // an order shuffled from the seed, so a report of any length spreads over them all.
    static ExhibitionSetup Pairing(std::uint64_t seed, int index);
    // The seed match `index` is played from.
    static std::uint64_t MatchSeed(std::uint64_t seed, int index);

    // Plays `matches` matches one after the other, each on a fresh engine; `progress` hears
    // after each one how many are done.
    static BalanceReport Play(int matches, std::uint64_t seed, const std::function<void(int done)>& progress = {});

    BalanceReport(std::uint64_t seed, std::vector<ExhibitionMatchRecord> records)
        : seed_(seed), records_(std::move(records)) {}

    const std::vector<ExhibitionMatchRecord>& records() const { return records_; }
    // Win rates by character and by level, round lengths and hits, as text.
    std::string Text() const;

private:
    std::uint64_t seed_;
    std::vector<ExhibitionMatchRecord> records_;
};

}  // namespace game
