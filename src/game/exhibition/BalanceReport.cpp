/*
 * Plays a series of computer-driven matches and sums them up as a text table of win rates, round
 * lengths and hits. Pairing and MatchSeed derive the sides and the seed of a match from the
 * report's seed and the match index alone, so any match can be set up again without those before
 * it. Play stores the records in index order, and Text computes its figures from them on each
 * call, keeping no totals between calls.
 */
#include "game/exhibition/BalanceReport.h"

#include "engine/core/Random.h"
#include "game/exhibition/HeadlessExhibition.h"

#include <array>
#include <cstdio>
#include <numeric>
#include <sstream>

namespace game {
namespace {

// A mix of the report's seed and a number, so neighbouring matches and cycles draw unrelated
// sequences (splitmix64's finaliser).
std::uint64_t Mix(std::uint64_t seed, std::uint64_t n) {
    // Unsigned arithmetic wraps, which the mix depends on. Each step can be undone, so under one
    // seed different n give different results. The + 1 keeps seed 0 with n = 0 from staying 0
    // through the whole mix.
    std::uint64_t z = seed + 0x9E3779B97F4A7C15ull * (n + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Counts one side's results. A match without a winner is added as played but not won for both
// sides, so opposing percentages can add up to less than 100.
struct Tally {
    int wins = 0;
    int played = 0;
    void Add(bool won) {
        wins += won ? 1 : 0;
        ++played;
    }
};

struct RoundTally {
    int rounds = 0;
    double seconds = 0.0;
    long hits = 0;
    void Add(const ExhibitionRound& round) {
        ++rounds;
        seconds += round.seconds;
        hits += round.hits[0] + round.hits[1];
    }
};

std::string Percent(const Tally& tally) {
    // Nothing played gives a dash instead of a division by zero; 3 wins in 8 print as " 37.5 %
    // (3/8)".
    if (tally.played == 0) return "-";
    char text[48];
    std::snprintf(text, sizeof text, "%5.1f %% (%d/%d)", 100.0 * tally.wins / tally.played, tally.wins, tally.played);
    return text;
}

std::string Rounds(const RoundTally& tally) {
    if (tally.rounds == 0) return "no rounds";
    char text[96];
    std::snprintf(text, sizeof text, "%d rounds, %.1f s long, %.1f hits each", tally.rounds, tally.seconds / tally.rounds,
                  static_cast<double>(tally.hits) / tally.rounds);
    return text;
}

std::string Padded(std::string text, std::size_t width) {
    // Text already at or over the width is returned whole, so a long entry pushes its row's later
    // columns to the right instead of being cut.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string CharacterName(int character) { return "CHARACTER #" + std::to_string(character + 1); }

// Undoes ExhibitionLevel: Easy is 0 and VeryHard 3. A level outside those four would index past
// the ends of the tables in Text.
int LevelIndex(AI::Level level) { return static_cast<int>(level) - 1; }

}  // namespace

ExhibitionSetup BalanceReport::Pairing(std::uint64_t seed, int index) {
    std::array<int, kPairings> order{};
    std::iota(order.begin(), order.end(), 0);
    // The quotient is the number of the full cycle, so all indices in a cycle rebuild the same
    // order and the next cycle gets another. The added constant keeps cycle 0 from sharing its mix
    // with match 0, whose seed comes from the same function.
    engine::Random shuffle(Mix(seed, static_cast<std::uint64_t>(index / kPairings) + 0x5A17u));
    // A Fisher-Yates shuffle: it only swaps entries, so each pairing stays in the order exactly
    // once. It relies on Range leaving out its upper bound, as i + 1 may lie past the array's end.
    for (int i = kPairings - 1; i > 0; --i) std::swap(order[i], order[shuffle.Range(0, i + 1)]);
    const int pairing = order[index % kPairings];
    ExhibitionSetup setup;
    // Reads the number as digits: person's character, opponent's character, person's level,
    // opponent's level. With six characters and four levels, 500 gives characters 2 and 5, level
    // 500 / 36 % 4 = 1 (Normal) and level 500 / 144 = 3 (VeryHard). The last digit needs no
    // remainder because the number is below kPairings.
    setup.person.character = pairing % kCharacters;
    setup.opponent.character = pairing / kCharacters % kCharacters;
    setup.person.level = ExhibitionLevel(pairing / (kCharacters * kCharacters) % kExhibitionLevels);
    setup.opponent.level = ExhibitionLevel(pairing / (kCharacters * kCharacters * kExhibitionLevels));
    return setup;
}

// Mixed from the index, not the pairing, so a pairing that returns in a later cycle is played from
// a different seed.
std::uint64_t BalanceReport::MatchSeed(std::uint64_t seed, int index) { return Mix(seed, static_cast<std::uint64_t>(index)); }

BalanceReport BalanceReport::Play(int matches, std::uint64_t seed, const std::function<void(int done)>& progress) {
    std::vector<ExhibitionMatchRecord> records;
    // `matches` must not be negative, as the cast would turn it into an enormous size. Zero is
    // fine: the report then shows dashes and "no rounds".
    records.reserve(static_cast<std::size_t>(matches));
    for (int index = 0; index < matches; ++index) {
        records.push_back(PlayExhibitionMatch(Pairing(seed, index), MatchSeed(seed, index)));
        if (progress) progress(index + 1);
    }
    return {seed, std::move(records)};
}

std::string BalanceReport::Text() const {
    std::array<Tally, kCharacters> againstField{};  // equal levels, another character
    std::array<Tally, kCharacters> byCharacter{};
    std::array<std::array<Tally, kExhibitionLevels>, kExhibitionLevels> levelAgainst{};
    std::array<Tally, kExhibitionLevels> byLevel{};  // matches against another level
    Tally higherLevel;
    Tally personSide;
    std::array<RoundTally, kExhibitionLevels> mirrorRounds{};  // equal characters at equal levels
    RoundTally equalLevelRounds;
    RoundTally allRounds;
    int rounds = 0;
    int stalled = 0;
    int ties = 0;

    for (const ExhibitionMatchRecord& match : records_) {
        rounds += static_cast<int>(match.rounds.size());
        stalled += match.stalled ? 1 : 0;
        const int winner = match.winner();
        // Stalled matches are counted on their own, so the tied and given-up figures in the
        // heading do not overlap.
        ties += winner < 0 && !match.stalled ? 1 : 0;
        const std::array<ExhibitionSide, 2> sides = {match.setup.person, match.setup.opponent};
        const bool equalLevel = sides[0].level == sides[1].level;
        const bool mirror = sides[0].character == sides[1].character;
        personSide.Add(winner == 0);
        for (int side = 0; side < 2; ++side) {
            const bool won = winner == side;
            const ExhibitionSide& own = sides[side];
            const ExhibitionSide& other = sides[1 - side];
            byCharacter[own.character].Add(won);
            // Mirror matches are left out because a character facing itself scores a win and a
            // loss at once, which would pull its rate towards one half. The tally over every match
            // does include them, twice for that character.
            if (equalLevel && !mirror) againstField[own.character].Add(won);
            if (!equalLevel) {
                // Each match between unequal levels fills two cells, one from either side's view.
                // The diagonal stays empty and prints as dashes.
                levelAgainst[LevelIndex(own.level)][LevelIndex(other.level)].Add(won);
                byLevel[LevelIndex(own.level)].Add(won);
                // True for just one of the two sides, so the match is counted once.
                if (own.level > other.level) higherLevel.Add(won);
            }
        }
        // A round given up never ended: its length is the referee's patience, not the fight's.
        const std::size_t ended = match.rounds.size() - (match.stalled ? 1 : 0);
        for (std::size_t i = 0; i < ended; ++i) {
            const ExhibitionRound& round = match.rounds[i];
            allRounds.Add(round);
            if (equalLevel) equalLevelRounds.Add(round);
            if (equalLevel && mirror) mirrorRounds[LevelIndex(sides[0].level)].Add(round);
        }
    }

    std::ostringstream out;
    out << "Balance report: " << records_.size() << " matches from seed " << seed_ << ", " << rounds << " rounds";
    out << " (" << ties << " tied, " << stalled << " given up after " << ExhibitionReferee::kMaxRoundSeconds
        << " s without a knock-out)\n\n";

    // The heading's columns match the padding below: 2 + 21 characters for the name and 35 for the
    // first rate. Changing one means changing the other; the level table pairs 14 with 2 + 12 in
    // the same way.
    out << "Characters             equal levels, against the others   every match\n";
    for (int character = 0; character < kCharacters; ++character)
        out << "  " << Padded(CharacterName(character), 21) << Padded(Percent(againstField[character]), 35)
            << Percent(byCharacter[character]) << "\n";

    out << "\nLevels, against other levels: wins by the row's level\n" << Padded("", 14);
    for (int column = 0; column < kExhibitionLevels; ++column)
        out << Padded("vs " + std::string(LevelName(ExhibitionLevel(column))), 22);
    out << "overall\n";
    for (int row = 0; row < kExhibitionLevels; ++row) {
        out << "  " << Padded(std::string(LevelName(ExhibitionLevel(row))), 12);
        for (int column = 0; column < kExhibitionLevels; ++column) out << Padded(Percent(levelAgainst[row][column]), 22);
        out << Percent(byLevel[row]) << "\n";
    }
    out << "  the higher level won " << Percent(higherLevel) << "\n";

    out << "\nRounds that ended (length in game seconds from \"FIGHT!\" to the knock-out; hits by both sides)\n";
    for (int level = 0; level < kExhibitionLevels; ++level)
        out << "  " << Padded("mirror, both " + std::string(LevelName(ExhibitionLevel(level))), 26)
            << Rounds(mirrorRounds[level]) << "\n";
    out << "  " << Padded("equal levels", 26) << Rounds(equalLevelRounds) << "\n";
    out << "  " << Padded("every round", 26) << Rounds(allRounds) << "\n";
    out << "\nThe person's side (driven through the person's controls) won " << Percent(personSide) << "\n";
    return out.str();
}

}  // namespace game
