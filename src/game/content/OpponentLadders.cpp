/*
 * Reads the two difficulty ladders from one file and looks levels up in them by index. The length
 * of each ladder is checked against the game's own constants when it is read, so a lookup misses
 * only when its index lies outside the chapter or league.
 */
#include "game/content/OpponentLadders.h"

#include "engine/data/DataNode.h"
#include "game/content/ContentLibrary.h"
#include "game/profile/HandleDatabase.h"

#include <string>

namespace game {
namespace {

std::vector<AI::Level> ReadLadder(const engine::DataNode& node, int steps, const char* what) {
    const std::vector<engine::DataNode> items = node.Items();
    // Changing the number of stages or rounds therefore calls for a matching edit of the file.
    if (static_cast<int>(items.size()) != steps)
        node.Fail("has " + std::to_string(items.size()) + " levels; there are " + std::to_string(steps) + " " + what);
    std::vector<AI::Level> ladder;
    for (const engine::DataNode& item : items)
        ladder.push_back(item.OneOf<AI::Level>({{"Easy", AI::Level::Easy},
                                                {"Normal", AI::Level::Normal},
                                                {"Hard", AI::Level::Hard},
                                                {"VeryHard", AI::Level::VeryHard}}));
    return ladder;
}

std::optional<AI::Level> Step(const std::vector<AI::Level>& ladder, int index) {
    // Indices count from 0: in a ladder of three levels, 2 gives the last one, while 3 and -1 give
    // nullopt.
    if (index < 0 || index >= static_cast<int>(ladder.size())) return std::nullopt;
    return ladder[static_cast<std::size_t>(index)];
}

OpponentLadders ReadGameOpponentLadders() {
    return ReadOpponentLadders(engine::DataNode::ReadFile(AssetPath("match/opponent_ladders.json")));
}

ContentKind<OpponentLadders> opponentLadders("opponent ladders", &ReadGameOpponentLadders);

}  // namespace

std::optional<AI::Level> OpponentLadders::CampaignLevel(int stage) const { return Step(campaign, stage); }
std::optional<AI::Level> OpponentLadders::LeagueLevel(int round) const { return Step(league, round); }

// The reference points into the current content; a reload retires that value without freeing it,
// so call again to see new ladders.
const OpponentLadders& GameOpponentLadders() { return opponentLadders.Get(); }

OpponentLadders ReadOpponentLadders(const engine::DataNode& root) {
    root.AllowOnly({"campaign", "league"});
    return {ReadLadder(root["campaign"], HandleDatabase::kStagesPerChapter, "stages in a chapter"),
            ReadLadder(root["league"], HandleDatabase::kLeagueRounds, "rounds in a league")};
}

}  // namespace game
