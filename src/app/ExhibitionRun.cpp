/*
 * Plays exhibition matches without a window, in one of three ways: match by match with printed
 * results, as a long soak that measures memory, or as a balance report. RunHeadlessExhibition
 * settles the run's seed and picks the way. Single matches and the soak derive a seed for each
 * match from the run's seed and the match's index, and use it both to draw the sides and to play.
 * Results go to standard output, progress and the warning about stalled matches to standard error.
 */
#include "app/Runs.h"

#include "engine/core/Random.h"
#include "game/content/characters/FighterLook.h"
#include "game/exhibition/BalanceReport.h"
#include "game/exhibition/HeadlessExhibition.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace app {
namespace {

using SteadyClock = std::chrono::steady_clock;

// The sides of match `index`: what the command line gave, the rest drawn from the match's seed.
game::ExhibitionSetup SidesOf(const AppOptions& options, std::uint64_t matchSeed) {
    // The seed is altered first, so the draw does not start from the same number that is handed to
    // the match.
    engine::Random draw(matchSeed ^ 0xD1CEu);
    game::ExhibitionSetup setup;
    // value_or evaluates its argument even when the option was given, so both draws always happen.
    // Fixing --p1 therefore leaves the opponent drawn from a given seed unchanged.
    setup.person.character = options.character1.value_or(draw.Range(0, game::kFighterCount));
    setup.opponent.character = options.character2.value_or(draw.Range(0, game::kFighterCount));
    // The number is cast directly, so the enum's values must stay in step with the 1 to 4 that the
    // command line accepts.
    setup.person.level = static_cast<game::AI::Level>(options.level1.value_or(static_cast<int>(game::AI::Level::VeryHard)));
    setup.opponent.level = static_cast<game::AI::Level>(options.level2.value_or(static_cast<int>(game::AI::Level::VeryHard)));
    return setup;
}

std::string SideName(const game::ExhibitionSetup& setup, int side) {
    const game::ExhibitionSide& fighter = side == 0 ? setup.person : setup.opponent;
    return "P" + std::to_string(side + 1) + " CHARACTER #" + std::to_string(fighter.character + 1);
}

void PrintMatch(const game::ExhibitionMatchRecord& match) {
    for (std::size_t i = 0; i < match.rounds.size(); ++i) {
        const game::ExhibitionRound& round = match.rounds[i];
        char figures[96];
        std::snprintf(figures, sizeof figures, "%.1f s, hits %d to %d", round.seconds, round.hits[0], round.hits[1]);
        std::cout << "  round " << i + 1 << ": ";
        // Tested before the winner, so the last round of a stalled match is reported as given up
        // whatever its winner field holds.
        if (match.stalled && i + 1 == match.rounds.size())
            std::cout << "no knock-out after " << figures << "; the match is given up\n";
        else if (round.winner < 0)
            std::cout << "both fighters down together after " << figures << "\n";
        else
            std::cout << SideName(match.setup, round.winner) << " wins after " << figures << "\n";
    }
    const std::string score = std::to_string(match.score[0]) + "-" + std::to_string(match.score[1]);
    if (match.stalled) std::cout << "  result: none, the match was given up at " << score << "\n";
    else if (match.winner() < 0) std::cout << "  result: a draw, " << score << "\n";
    else std::cout << "  result: " << SideName(match.setup, match.winner()) << " wins " << score << "\n";
    // Shows each match as soon as it ends, even when the output goes to a pipe or a file.
    std::cout << std::flush;
}

int PlayMatches(const AppOptions& options, std::uint64_t seed) {
    const int matches = options.matches.value_or(1);
    int givenUp = 0;
    for (int index = 0; index < matches; ++index) {
        const std::uint64_t matchSeed = game::BalanceReport::MatchSeed(seed, index);
        const game::ExhibitionSetup setup = SidesOf(options, matchSeed);
        // The seed shown is the run's, not the match's. Repeating match 3 takes the same seed and
        // side options and at least three matches.
        std::cout << "exhibition match " << index + 1 << " of " << matches << " (seed " << seed << "): "
                  << SideName(setup, 0) << " (" << game::LevelName(setup.person.level) << ") against "
                  << SideName(setup, 1) << " (" << game::LevelName(setup.opponent.level) << ")\n";
        const game::ExhibitionMatchRecord match = game::PlayExhibitionMatch(setup, matchSeed);
        PrintMatch(match);
        givenUp += match.stalled ? 1 : 0;
    }
    // A stalled match does not stop the run; it only turns the result into 1 at the end.
    if (givenUp == 0) return 0;
    std::cerr << "strikeline: " << givenUp << " of " << matches << " matches had a round without a knock-out\n";
    return 1;
}

// Resident memory of this process, from the kernel's page counts.
double ResidentMegabytes() {
    // The first two fields are the total and the resident size in pages: 25600 resident pages of
    // 4096 bytes give 100 MB. When the file cannot be read the result is 0.
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return 0.0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Many matches in one process: what a leak in a round would cost shows as growth between the
// tenth match (everything made once per run exists by then) and the last.
int PlaySoak(const AppOptions& options, std::uint64_t seed) {
    constexpr int kWarmUp = 10;
    const int matches = options.matches.value_or(1000);
    const SteadyClock::time_point start = SteadyClock::now();
    double afterWarmUp = 0.0;
    int givenUp = 0;
    for (int index = 0; index < matches; ++index) {
        const std::uint64_t matchSeed = game::BalanceReport::MatchSeed(seed, index);
        // Only the stalled flag is kept. The match's record is gone by the end of the statement,
        // so it does not count in the measurement below.
        givenUp += game::PlayExhibitionMatch(SidesOf(options, matchSeed), matchSeed).stalled ? 1 : 0;
        // With fewer than ten matches the first measurement follows the last match: --matches 4
        // takes it after the fourth.
        if (index + 1 == std::min(kWarmUp, matches)) afterWarmUp = ResidentMegabytes();
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
        std::fprintf(stderr, "\rsoak: match %d of %d, %.0f s", index + 1, matches, seconds);
        std::fflush(stderr);
    }
    const double atEnd = ResidentMegabytes();
    // Ends the progress line, which each match rewrote with a carriage return.
    std::fputc('\n', stderr);
    std::printf("soak: %d matches from seed %llu (%d given up); resident memory %.2f MB after %d, %.2f MB at the end: "
                "%+.2f MB\n",
                matches, static_cast<unsigned long long>(seed), givenUp, afterWarmUp, std::min(kWarmUp, matches), atEnd,
                atEnd - afterWarmUp);
    return 0;
}

int PlayReport(const AppOptions& options, std::uint64_t seed) {
    const int matches = options.matches.value_or(game::BalanceReport::kPairings);
    const SteadyClock::time_point start = SteadyClock::now();
    const game::BalanceReport report = game::BalanceReport::Play(matches, seed, [&](int done) {
        const double seconds = std::chrono::duration<double>(SteadyClock::now() - start).count();
        std::fprintf(stderr, "\rbalance report: match %d of %d, %.0f s", done, matches, seconds);
        // The line break comes only after the last match, so the report starts on a line of its
        // own.
        if (done == matches) std::fputc('\n', stderr);
        std::fflush(stderr);
    });
    std::cout << report.Text() << std::flush;
    return 0;
}

}  // namespace

int RunHeadlessExhibition(const AppOptions& options) {
    // Without --seed the clock supplies one, so runs differ.
    const std::uint64_t seed = options.seed.value_or(
        static_cast<std::uint64_t>(SteadyClock::now().time_since_epoch().count()));
    if (options.soak) return PlaySoak(options, seed);
    return options.report ? PlayReport(options, seed) : PlayMatches(options, seed);
}

}  // namespace app
