#include "game/exhibition/BalanceReport.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <tuple>

namespace {

using game::AI;
using game::BalanceReport;
using game::ExhibitionMatchRecord;
using game::ExhibitionRound;

// Every run of kPairings matches is every ordered pairing of characters and levels once,
// so a report of any length leans on no character, level or side.
TEST(BalanceReport, EachRunOfMatchesPlaysEveryPairingOnce) {
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::set<std::tuple<int, int, int, int>> seen;
        for (int index = 0; index < BalanceReport::kPairings; ++index) {
            const game::ExhibitionSetup setup = BalanceReport::Pairing(3, cycle * BalanceReport::kPairings + index);
            ASSERT_GE(setup.person.level, AI::Level::Easy);
            ASSERT_LE(setup.opponent.level, AI::Level::VeryHard);
            seen.insert({setup.person.character, setup.opponent.character, static_cast<int>(setup.person.level),
                         static_cast<int>(setup.opponent.level)});
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(BalanceReport::kPairings)) << "cycle " << cycle;
    }
    // Each run is shuffled on its own, and by the seed.
    auto firstTen = [](std::uint64_t seed, int from) {
        std::string order;
        for (int i = from; i < from + 10; ++i) {
            const game::ExhibitionSetup s = BalanceReport::Pairing(seed, i);
            order += std::to_string(s.person.character) + std::to_string(s.opponent.character) +
                     std::to_string(static_cast<int>(s.person.level)) + std::to_string(static_cast<int>(s.opponent.level));
        }
        return order;
    };
    EXPECT_NE(firstTen(3, 0), firstTen(3, BalanceReport::kPairings));
    EXPECT_NE(firstTen(3, 0), firstTen(4, 0));
    EXPECT_NE(BalanceReport::MatchSeed(3, 0), BalanceReport::MatchSeed(3, 1));
}

ExhibitionMatchRecord Match(int character1, AI::Level level1, int character2, AI::Level level2,
                            std::vector<ExhibitionRound> rounds) {
    ExhibitionMatchRecord match;
    match.setup = {{character1, level1}, {character2, level2}};
    for (const ExhibitionRound& round : rounds)
        if (round.winner >= 0) ++match.score[static_cast<std::size_t>(round.winner)];
    match.rounds = std::move(rounds);
    return match;
}

// The figures of the report's line labelled `label`: what follows the label, in columns
// set apart by two spaces or more.
std::vector<std::string> Fields(const std::string& text, const std::string& label) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || line.compare(start, label.size(), label) != 0) continue;
        const std::string rest = line.substr(start + label.size()) + "  ";
        std::vector<std::string> fields;
        std::string field;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            const bool gap = rest[i] == ' ' && i + 1 < rest.size() && rest[i + 1] == ' ';
            if (!gap) {
                if (!(field.empty() && rest[i] == ' ')) field += rest[i];
                continue;
            }
            if (!field.empty()) fields.push_back(field);
            field.clear();
        }
        return fields;
    }
    ADD_FAILURE() << "no line starts with \"" << label << "\" in\n" << text;
    return {};
}

using Row = std::vector<std::string>;

// Three matches whose every figure differs, so a swapped side, level or column shows.
TEST(BalanceReport, CountsWinsBySideCharacterAndLevelAndTimesTheRounds) {
    const BalanceReport report(
        9, {
               // Hard character 1 beats Easy character 2, 2-0.
               Match(0, AI::Level::Hard, 1, AI::Level::Easy, {{0, 40.0, {10, 4}}, {0, 50.0, {12, 3}}}),
               // Equal levels: character 3 loses to character 1 on the opponent's side, 1-2.
               Match(2, AI::Level::Normal, 0, AI::Level::Normal, {{0, 30.0, {5, 1}}, {1, 60.0, {2, 9}}, {1, 90.0, {3, 11}}}),
               // A VeryHard mirror match of character 4, won 2-1 by the person's side.
               Match(3, AI::Level::VeryHard, 3, AI::Level::VeryHard, {{1, 70.0, {1, 2}}, {0, 80.0, {2, 1}}, {0, 100.0, {4, 3}}}),
           });
    const std::string text = report.Text();

    EXPECT_NE(text.find("Balance report: 3 matches from seed 9, 8 rounds (0 tied, 0 given up"), std::string::npos) << text;
    // Against the field at equal levels (mirrors left out), then every match.
    EXPECT_EQ(Fields(text, "CHARACTER #1"), (Row{"100.0 % (1/1)", "100.0 % (2/2)"}));
    EXPECT_EQ(Fields(text, "CHARACTER #2"), (Row{"-", "0.0 % (0/1)"}));
    EXPECT_EQ(Fields(text, "CHARACTER #3"), (Row{"0.0 % (0/1)", "0.0 % (0/1)"}));
    EXPECT_EQ(Fields(text, "CHARACTER #4"), (Row{"-", "50.0 % (1/2)"}));  // the mirror: one win of two
    // Levels against other levels: the row's wins against each column, then overall.
    EXPECT_EQ(Fields(text, "Easy"), (Row{"-", "-", "0.0 % (0/1)", "-", "0.0 % (0/1)"}));
    EXPECT_EQ(Fields(text, "Normal"), (Row{"-", "-", "-", "-", "-"}));
    EXPECT_EQ(Fields(text, "Hard"), (Row{"100.0 % (1/1)", "-", "-", "-", "100.0 % (1/1)"}));
    EXPECT_EQ(Fields(text, "the higher level won"), (Row{"100.0 % (1/1)"}));
    // Round lengths and hits: the mirror's alone, then every equal-level round, then all.
    EXPECT_EQ(Fields(text, "mirror, both VeryHard"), (Row{"3 rounds, 83.3 s long, 4.3 hits each"}));
    EXPECT_EQ(Fields(text, "mirror, both Easy"), (Row{"no rounds"}));
    EXPECT_EQ(Fields(text, "equal levels"), (Row{"6 rounds, 71.7 s long, 7.3 hits each"}));
    EXPECT_EQ(Fields(text, "every round"), (Row{"8 rounds, 65.0 s long, 9.1 hits each"}));
    EXPECT_EQ(Fields(text, "The person's side (driven through the person's controls) won"), (Row{"66.7 % (2/3)"}));
}

TEST(BalanceReport, TiesAndGivenUpMatchesAreNobodysWin) {
    ExhibitionMatchRecord tie = Match(1, AI::Level::Easy, 2, AI::Level::Easy, {{0, 10.0, {1, 0}}, {1, 10.0, {0, 1}}, {-1, 10.0, {1, 1}}});
    tie.score = {2, 2};
    ExhibitionMatchRecord stuck = Match(1, AI::Level::Easy, 2, AI::Level::Easy, {{-1, 601.0, {0, 0}}});
    stuck.stalled = true;
    EXPECT_EQ(tie.winner(), -1);
    EXPECT_EQ(stuck.winner(), -1);
    const std::string text = BalanceReport(1, {tie, stuck}).Text();
    EXPECT_NE(text.find("(1 tied, 1 given up"), std::string::npos) << text;
    // The round given up never ended, so it is no round length.
    EXPECT_EQ(Fields(text, "every round"), (Row{"3 rounds, 10.0 s long, 1.3 hits each"}));
    EXPECT_EQ(Fields(text, "CHARACTER #2"), (Row{"0.0 % (0/2)", "0.0 % (0/2)"}));
    EXPECT_EQ(Fields(text, "CHARACTER #3"), (Row{"0.0 % (0/2)", "0.0 % (0/2)"}));
}

}  // namespace
