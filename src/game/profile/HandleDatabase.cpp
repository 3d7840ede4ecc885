#include "game/profile/HandleDatabase.h"

#include "engine/core/Random.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/profile/PrefKeys.h"

namespace game {
namespace {
constexpr int kCharacterCount = 6;
}

HandleDatabase::~HandleDatabase() {
    // The menu's and the match's objects overlap across a scene change; only the one that
    // is the instance gives it up.
    if (Instance == this) Instance = nullptr;
}

void HandleDatabase::OnCreate() {
    Instance = this;
    GiveCharactersTheirStart();
    CreateRosters();
}

void HandleDatabase::GiveCharactersTheirStart() {
    if (!Store().GetString(keys::FirstCharacters).empty() || !Store().GetString(keys::FirstElo).empty()) return;
    for (int character = 0; character < kCharacterCount; ++character) {
        SetStartProfile(character);
        // A trial key never written reads 0, which would be a trial started at midnight:
        // every character would be free to play for the first minutes of a new day.
        Store().SetInt(keys::TimeIDTry(character), -1);
    }
    Store().SetString(keys::FirstCharacters, values::OK);
}

void HandleDatabase::CreateRosters() {
    CreateDatabaseEnemyCampaign();
    if (Store().GetString(keys::FirstCreateDatabaseLeague).empty()) {
        CreateDatabaseEnemyLeague();
        Store().SetString(keys::FirstCreateDatabaseLeague, values::OK);
    }
}

engine::PreferenceStore& HandleDatabase::Store() { return engine::PreferenceStore::Current(); }

int HandleDatabase::DrawFromPair(StatTables::Table pair, bool upperIncluded) const {
    const int min = statTables.Entry(pair, 0);
    const int max = statTables.Entry(pair, 1);
    return engine::Random::Shared().Range(min, upperIncluded ? max + 1 : max);
}

}  // namespace game
