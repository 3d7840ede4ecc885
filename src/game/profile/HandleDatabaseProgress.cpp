/*
 * Records which stages, chapters and league rounds are cleared, and the rewards, as strings in the
 * preference store. Each getter and setter pair shares one key builder, which keeps both on the
 * same entry. Values pass through unchecked.
 */
#include "game/profile/HandleDatabase.h"

#include "engine/prefs/PreferenceStore.h"

namespace game {

std::string HandleDatabase::ReturnClearStage(int idChapter, int idStage) const {
    return Store().GetString(keys::ClearStage(idChapter, idStage));
}
void HandleDatabase::SetClearStage(int idChapter, int idStage, std::string_view value) {
    Store().SetString(keys::ClearStage(idChapter, idStage), value);
}
std::string HandleDatabase::ReturnClearChapter(int idChapter) const {
    return Store().GetString(keys::ClearChapter(idChapter));
}
void HandleDatabase::SetClearChapter(int idChapter, std::string_view value) {
    Store().SetString(keys::ClearChapter(idChapter), value);
}
// Rounds are recorded per character, unlike stages and chapters: character 1 and round 3 use
// "Character1RoundOfLeague3Clear".
std::string HandleDatabase::ReturnClearRound(int idCharacter, int idRound) const {
    return Store().GetString(keys::ClearRound(idCharacter, idRound));
}
void HandleDatabase::SetClearRound(int idCharacter, int idRound, std::string_view value) {
    Store().SetString(keys::ClearRound(idCharacter, idRound), value);
}
std::string HandleDatabase::ReturnReward(int id) const { return Store().GetString(keys::Reward(id)); }
void HandleDatabase::SetReward(int id, std::string_view value) { Store().SetString(keys::Reward(id), value); }

}  // namespace game
