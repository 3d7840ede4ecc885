/*
 * Turns a finished match into profile changes: a reward from the opponent's level or the training
 * mode, the campaign or league progress, and the payment into a character.
 * GameManager::SettleMatch calls the three in that order, and progress moves the stored league
 * round on, so the reward is worked out while the round just fought is still the stored one. The
 * payment returns a Payout that the result panel replays later, after the profile already holds
 * the end state.
 */
#include "game/match/MatchResult.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/profile/PrefKeys.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {
namespace {

constexpr int kTrainingExp = 25;
constexpr int kTrainingGold = 50;

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

}  // namespace

MatchReward ReturnMatchReward(const HandleDatabase& database, bool isWin) {
    MatchReward reward;
    // An opponent record decides before the mode does. With no record and a mode other than
    // training, the reward stays at 0 and 0.
    if (const std::optional<EnemyRecord> opponent = CurrentEnemyRecord()) {
        const int level = database.ReturnLevelEnemy(opponent->name, opponent->idEnemy);
        reward = {HandleDatabase::ReturnExpReceive(level), HandleDatabase::ReturnGoldReceive(level)};
    } else if (Store().GetString(keys::TypeGame) == values::Training) {
        reward = {kTrainingExp, kTrainingGold};
    }
    // Integer division drops the odd half: a lost training match pays 12 experience and 25 gold.
    if (!isWin) reward = {reward.exp / 2, reward.gold / 2};
    return reward;
}

void SetMatchProgress(HandleDatabase& database, int idCharacter, bool isWin) {
    const std::string typeGame = Store().GetString(keys::TypeGame);
    if (typeGame == values::Campaign) {
        // A lost stage writes nothing.
        if (isWin)
            database.SetClearStage(Store().GetInt(keys::CurrentChapter), Store().GetInt(keys::CurrentStage),
                                   values::OK);
    } else if (typeGame == values::League) {
        const int round = Store().GetInt(keys::CurrentRound);
        if (isWin) {
            database.SetClearRound(idCharacter, round, values::OK);
            Store().SetInt(keys::CurrentRound, round + 1);
        } else {
            Store().SetInt(keys::CurrentRound, -1);
            database.CreateDatabaseEnemyLeague();
        }
    }
}

CharacterCard ReturnCharacterCard(const HandleDatabase& database, int idCharacter) {
    CharacterCard card;
    card.level = database.ReturnLevel(idCharacter);
    card.exp = database.ReturnCurrentExp(idCharacter);
    card.expNeeded = HandleDatabase::ReturnMaxExpByLevel(card.level);
    card.stats = {database.ReturnHP(idCharacter), database.ReturnAttack(idCharacter),
                  database.ReturnDefense(idCharacter), database.ReturnSkill(idCharacter)};
    return card;
}

Payout PayMatchReward(HandleDatabase& database, int idCharacter, MatchReward reward) {
    Store().SetInt(keys::Money, Store().GetInt(keys::Money) + reward.gold);

    Payout payout;
    // Taken before any growth is applied, so the card can start from the old stats.
    payout.before = ReturnCharacterCard(database, idCharacter);
    int level = payout.before.level;
    if (level < 0) {
        // Below level 0 a level would need no experience at all, and the payment would
        // level up for ever.
        engine::Log::Error("\"" + keys::CharacterLevel(idCharacter) + "\" is " + std::to_string(level) +
                           ", which is no level; the character goes on from level 0");
        level = 0;
    }
    // Wide enough for any stored experience plus a reward.
    std::int64_t exp = std::int64_t{payout.before.exp} + reward.exp;
    int needed = HandleDatabase::ReturnMaxExpByLevel(level);
    // Reaching the need exactly completes the level and leaves 0. If two levels need 100 and 200,
    // 80 stored plus 150 paid gives 230: one level is completed, and the 130 left is short of 200.
    while (exp >= needed) {
        exp -= needed;
        ++level;
        const StatGrowth growth = database.ApplyLevelUpGrowth(idCharacter);
        // `needed` must still be that of the level just completed; it moves on only in the next
        // line.
        payout.levelUps.push_back({needed, {growth.hp, growth.attack, growth.defense, growth.skill}});
        needed = HandleDatabase::ReturnMaxExpByLevel(level);
    }
    database.SetLevel(idCharacter, level);
    // The loop leaves `exp` below `needed`, itself an int, so the cast cannot overflow upwards.
    database.SetCurrentExp(idCharacter, static_cast<int>(exp));
    payout.after = ReturnCharacterCard(database, idCharacter);
    return payout;
}

}  // namespace game
