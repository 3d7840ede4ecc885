#pragma once

#include "game/profile/ProfileTypes.h"

#include <string>
#include <string_view>

// Every key the game keeps in the preference store, and the only place one is spelled.
// The key names are the save format: changing one loses what players have stored under it.
namespace game::keys {

// Mode and match.
inline constexpr std::string_view TypeGame = "TypeGame";
inline constexpr std::string_view IDTypeGame = "IDTypeGame";
inline constexpr std::string_view CurrentCharacter = "CurrentCharacter";
inline constexpr std::string_view CurrentChapter = "CurrentChapter";
inline constexpr std::string_view CurrentStage = "CurrentStage";
inline constexpr std::string_view CurrentRound = "CurrentRound";
inline constexpr std::string_view IDEnemyTraining = "IDEnemyTraining";
inline constexpr std::string_view LevelAI = "LevelAI";
inline constexpr std::string_view CurrentMap = "CurrentMap";
inline constexpr std::string_view Score1 = "Score1";
inline constexpr std::string_view Score2 = "Score2";
inline constexpr std::string_view CountRateGame = "CountRateGame";

// Currencies, rating and identity.
inline constexpr std::string_view Money = "Money";
inline constexpr std::string_view Gem = "Gem";
inline constexpr std::string_view Elo = "Elo";
inline constexpr std::string_view NamePlayer = "NamePlayer";
inline constexpr std::string_view RateGame = "RateGame";

// Trials and rewarded adverts.
inline constexpr std::string_view IDCharacterTry = "IDCharacterTry";
inline constexpr std::string_view IDItemReward = "IDItemReward";
inline constexpr std::string_view VideoAdRewarded = "VideoAdRewarded";

// Advert state.
inline constexpr std::string_view RequestAds = "RequestAds";
inline constexpr std::string_view RequestRewardAds = "RequestRewardAds";
inline constexpr std::string_view SuccessLoadAds = "SuccessLoadAds";
inline constexpr std::string_view IDGamePopupAds = "IDGamePopupAds";

// Settings and the on-screen control layout.
inline constexpr std::string_view Quality = "Quality";
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view SoundSlider = "SoundSlider";
// The music's own volume, 0 to 1, beside the master volume (which scales it as well).
inline constexpr std::string_view MusicSlider = "MusicSlider";
inline constexpr std::string_view AutoAim = "AutoAim";
// The anchored position of on-screen control `control` (its UIDrag::Type, 0 to 9): where the
// player put it ("Current") and where the match's own layout has it ("Default"), as
// "Current" + name + "X". The first five names are the layout editor's original controls;
// the other five follow their pattern.
enum class LayoutSlot { Current, Default };
enum class Axis { X, Y };
inline constexpr int kLayoutControlCount = 10;
std::string ControlPosition(LayoutSlot slot, int control, Axis axis);

// One-time guards: the guarded work runs while the key reads empty.
inline constexpr std::string_view FirstElo = "FirstElo";
inline constexpr std::string_view FirstCharacters = "FirstCharacters";
inline constexpr std::string_view FirstMoney = "FirstMoney";
inline constexpr std::string_view FirstGem = "FirstGem";
inline constexpr std::string_view FirstPlayername = "FirstPlayername";
inline constexpr std::string_view FirstQuality = "FirstQuality";
inline constexpr std::string_view FirstSound = "FirstSound";
inline constexpr std::string_view FirstSoundSlider = "FirstSoundSlider";
inline constexpr std::string_view FirstControlLayout = "FirstControlLayout";
inline constexpr std::string_view FirstMusicSlider = "FirstMusicSlider";
inline constexpr std::string_view FirstIDGamePopupAds = "FirstIDGamePopupAds";
inline constexpr std::string_view FirstCreateDatabaseCampaign = "FirstCreateDatabaseCampaign";
inline constexpr std::string_view FirstCreateDatabaseLeague = "FirstCreateDatabaseLeague";

// Per character c (0 to 5).
std::string CharacterIsOwned(int idCharacter);
std::string CharacterIsMustBuy(int idCharacter);
std::string TimeIDTry(int idCharacter);
std::string CharacterLevel(int idCharacter);
std::string CharacterExp(int idCharacter);
std::string CharacterStat(int idCharacter, Stat stat);       // base stat
std::string CharacterExtraStat(int idCharacter, Stat stat);  // what equipment adds

// Fields of an equipment slot record.
enum class SlotField { Owned, Unlock, Value, ExtraValue, Level, Rank };
std::string CharacterSlot(int idCharacter, EquipmentKind kind, int idItem, SlotField field);

// Enemy records: a roster name and an enemy index address one enemy.
std::string CampaignRosterName(int idChapter, int idStage);
std::string LeagueRosterName(int idRound);
std::string EnemyIDCharacter(std::string_view name, int idEnemy);
std::string EnemyLevel(std::string_view name, int idEnemy);
std::string EnemyStat(std::string_view name, int idEnemy, Stat stat);
std::string EnemyExtraStat(std::string_view name, int idEnemy, Stat stat);
std::string EnemySlot(std::string_view name, int idEnemy, EquipmentKind kind, int idItem, SlotField field);

// Progress and reward records.
std::string ClearStage(int idChapter, int idStage);
std::string ClearChapter(int idChapter);
std::string ClearRound(int idCharacter, int idRound);
std::string Reward(int id);

}  // namespace game::keys

// Values stored under the keys above.
namespace game::values {

// A yes/no flag reads "OK" for yes and empty for no.
inline constexpr std::string_view OK = "OK";

// The modes "TypeGame" holds.
inline constexpr std::string_view Rank = "Rank";
inline constexpr std::string_view FightWithFriend = "FightWithFriend";
inline constexpr std::string_view Campaign = "Campaign";
inline constexpr std::string_view League = "League";
inline constexpr std::string_view Training = "Training";
inline constexpr std::string_view BattleRoyale = "BattleRoyale";

// The modes a match is played in; the others (ranked fights and fights with a friend are
// still to come) have no opponent to fight.
inline constexpr bool IsMatchMode(std::string_view typeGame) {
    return typeGame == Campaign || typeGame == League || typeGame == Training;
}

}  // namespace game::values
