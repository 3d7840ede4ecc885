#pragma once

#include "engine/prefs/PreferenceStore.h"
#include "game/profile/PrefKeys.h"

// What the roster's screens ask of a character's keys.
namespace game::roster {

inline constexpr int kSize = 6;      // characters 0 to 5; anything above is a placeholder
inline constexpr int kNoTrial = -1;  // "TimeIDTry" while no trial runs

inline bool IsCharacter(int id) { return id >= 0 && id < kSize; }

inline bool IsOwned(int id) {
    return IsCharacter(id) && engine::PreferenceStore::Current().GetString(keys::CharacterIsOwned(id)) == values::OK;
}

inline bool IsOnTrial(int id) {
    return IsCharacter(id) && !IsOwned(id) && engine::PreferenceStore::Current().GetInt(keys::TimeIDTry(id)) != kNoTrial;
}

inline bool IsGemsOnly(int id) {
    return engine::PreferenceStore::Current().GetString(keys::CharacterIsMustBuy(id)) == values::OK;
}

}  // namespace game::roster
