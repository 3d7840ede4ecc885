/*
 * Paints the state of a league run out of the preference store. Showing the page runs Refresh,
 * which reads the current round, turns a negative one into 0, and then sizes the progress bar and
 * fills the ladder rows and both cards from that one number. currentRound is just a copy taken
 * again at each Refresh; the store holds the progress. The rows, texts, bar and cards must be set
 * before the page is first shown.
 */
#include "game/modes/LeaguePage.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/CharacterCard.h"
#include "game/menu/MainMenu.h"
#include "game/modes/ModeWidgets.h"
#include "game/profile/HandleDatabase.h"
#include "game/profile/PrefKeys.h"

#include <string>

namespace game {
namespace {

constexpr float kProgressBarWidth = 240.0f;  // all six rounds won
constexpr float kProgressBarHeight = 14.0f;
constexpr glm::vec4 kCurrent{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kWon{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1.0f};
constexpr glm::vec4 kAhead{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

void LeaguePage::OnEnable() {
    Refresh();
    mode_widgets::SelectPlayForKeys(gameObject());
}

void LeaguePage::Refresh() {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const HandleDatabase& database = *HandleDatabase::Instance;
    playerCard->ShowPerson(store.GetInt(keys::CurrentCharacter));

    // A lost run leaves -1; the next run starts here, against the roster made at the loss.
    currentRound = store.GetInt(keys::CurrentRound);
    if (currentRound < 0) {
        currentRound = 0;
        store.SetInt(keys::CurrentRound, currentRound);
    }
    // The row count stands for the number of rounds and divides the bar's width, so the ladder
    // needs at least one row. With six rows and currentRound 3 the bar is 240 * 3 / 6 = 120 units
    // wide.
    const int rounds = static_cast<int>(listEnemy.size());
    progressBar->SetSizeDelta(
        {kProgressBarWidth * static_cast<float>(currentRound) / static_cast<float>(rounds), kProgressBarHeight});
    roundText->SetText("ROUND " + std::to_string(currentRound + 1) + " OF " + std::to_string(rounds));

    const auto& portraits = MainMenu::Instance->listRenderTextureAvatar;
    for (int k = 0; k < rounds; ++k) {
        const RoundEntry& entry = listEnemy[static_cast<std::size_t>(k)];
        // The enemy card below is given the same pair of roster name and round, so the lit row and
        // the card refer to one roster entry.
        const int character = database.ReturnIDCharacterEnemy(keys::LeagueRosterName(k), k);
        entry.currentMarker->SetActive(k == currentRound);
        const bool known = character >= 0 && character < static_cast<int>(portraits.size());
        entry.portrait->texture = known ? portraits[static_cast<std::size_t>(character)].get() : nullptr;
        // Rounds won in this run are dimmed, the current one is lit, those ahead stay hidden.
        const bool ahead = k > currentRound;
        entry.portrait->color = k == currentRound ? kCurrent : ahead ? kAhead : kWon;
        // Ids count from 0 and shown names from 1: character 0 reads "CHARACTER #1".
        entry.nameText->SetText(ahead ? "???????" : "CHARACTER #" + std::to_string(character + 1));
        entry.wonMark->SetActive(k < currentRound);
    }
    enemyCard->ShowEnemy({keys::LeagueRosterName(currentRound), currentRound});
    mode_widgets::PlayClick();
}

}  // namespace game
