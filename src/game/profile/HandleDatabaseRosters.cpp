#include "game/profile/HandleDatabase.h"

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"

#include <array>
#include <utility>

namespace game {

namespace {

constexpr int kCharacterCount = 6;

// Inventory items and runes of a campaign enemy by its stage: items fill up first.
constexpr std::array<std::pair<int, int>, HandleDatabase::kStagesPerChapter> kStageItems{{
    {0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 4},
}};

// Inventory items and runes of a league enemy by its round.
constexpr std::array<std::pair<int, int>, HandleDatabase::kLeagueRounds> kRoundItems{{
    {3, 0}, {4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4},
}};

// Stays in 0 to 5 for any index, so an odd chapter or offset still names a character.
int CharacterOf(int index) { return ((index % kCharacterCount) + kCharacterCount) % kCharacterCount; }

}  // namespace

int HandleDatabase::ReturnRankByItemLevel(int itemLevel) {
    if (itemLevel < 5) return 0;
    if (itemLevel < 10) return 1;
    return 2;
}

void HandleDatabase::CreateDatabaseEnemyCampaign() {
    if (!Store().GetString(keys::FirstCreateDatabaseCampaign).empty()) return;
    for (int idChapter = 0; idChapter < kChapterCount; ++idChapter) CreateDatabaseEnemyChapter(idChapter);
    // Only now: a generation cut short is done again in full at the next start.
    Store().SetString(keys::FirstCreateDatabaseCampaign, values::OK);
}

void HandleDatabase::CreateDatabaseEnemyChapter(int idChapter) {
    for (int idStage = 0; idStage < kStagesPerChapter; ++idStage) {
        const auto [inventoryItems, runeItems] = kStageItems[static_cast<std::size_t>(idStage)];
        WriteEnemy(keys::CampaignRosterName(idChapter, idStage), idStage,
                   GeneratedEnemy{.idCharacter = CharacterOf(idStage + idChapter + 3),
                             .level = idStage + idChapter,
                             .itemLevel = idChapter + 4,
                             .inventoryItems = inventoryItems,
                             .runeItems = runeItems});
    }
}

void HandleDatabase::CreateDatabaseEnemyLeague() {
    CreateDatabaseEnemyLeague(engine::Random::Shared().Range(0, kCharacterCount));
}

void HandleDatabase::CreateDatabaseEnemyLeague(int offset) {
    for (int idRound = 0; idRound < kLeagueRounds; ++idRound) {
        const auto [inventoryItems, runeItems] = kRoundItems[static_cast<std::size_t>(idRound)];
        const int level = 2 * idRound + 1;
        WriteEnemy(keys::LeagueRosterName(idRound), idRound,
                   GeneratedEnemy{.idCharacter = CharacterOf(idRound + offset),
                             .level = level,
                             .itemLevel = level,
                             .inventoryItems = inventoryItems,
                             .runeItems = runeItems});
    }
}

void HandleDatabase::WriteEnemy(std::string_view name, int idEnemy, const GeneratedEnemy& enemy) {
    SetIDCharacterEnemy(name, idEnemy, enemy.idCharacter);
    SetLevelEnemy(name, idEnemy, enemy.level);
    for (int idItem = 0; idItem < 4; ++idItem) {
        SetUnlockInventoryEnemy(name, idEnemy, idItem, values::OK);
        SetUnlockRuneEnemy(name, idEnemy, idItem, values::OK);
    }

    // Start stat by grade, then one growth draw per level with the upper end left out
    // (a level-up of the person's characters includes it).
    for (Stat stat : {Stat::HP, Stat::Defense, Stat::Attack, Stat::Skill}) {
        const StatTables::Table growth =
            stat == Stat::HP ? &StatTables::listExtraCharacterHP : &StatTables::listExtraCharacterNotHP;
        int value = statTables.Entry(StartLadder(stat), static_cast<std::size_t>(ReturnGrade(stat, enemy.idCharacter)));
        for (int level = 0; level < enemy.level; ++level) value += DrawFromPair(growth, false);
        Store().SetInt(keys::EnemyStat(name, idEnemy, stat), value);
    }

    // Items fill the lowest slots; each is a bought item at the rank of its item level,
    // upgraded once per item level.
    std::array<int, 4> extras{};  // by slot: HP, Defense, Attack, Skill
    const int rank = ReturnRankByItemLevel(enemy.itemLevel);
    for (EquipmentKind kind : {EquipmentKind::Inventory, EquipmentKind::Rune}) {
        const int count = kind == EquipmentKind::Inventory ? enemy.inventoryItems : enemy.runeItems;
        for (int idItem = 0; idItem < count; ++idItem) {
            int value = *RollItemValue(kind, idItem, rank);
            for (int upgrade = 0; upgrade < enemy.itemLevel; ++upgrade) value += DrawFromPair(UpgradePair(kind, idItem), true);
            Store().SetString(keys::EnemySlot(name, idEnemy, kind, idItem, keys::SlotField::Owned), values::OK);
            Store().SetInt(keys::EnemySlot(name, idEnemy, kind, idItem, keys::SlotField::Rank), rank);
            Store().SetInt(keys::EnemySlot(name, idEnemy, kind, idItem, keys::SlotField::Level), enemy.itemLevel);
            Store().SetInt(keys::EnemySlot(name, idEnemy, kind, idItem, keys::SlotField::Value), value);
            extras[static_cast<std::size_t>(idItem)] += value;
        }
    }
    for (int idItem = 0; idItem < 4; ++idItem)
        Store().SetInt(keys::EnemyExtraStat(name, idEnemy, *SlotStat(idItem)), extras[static_cast<std::size_t>(idItem)]);
}

}  // namespace game
