/*
 * Picks one entry from two parallel lists, fills the popup with it and stores the position for the
 * next start. All of this happens once, on the first frame; the preference store carries the
 * rotation from run to run. The shorter list sets the number of entries, and with none the object
 * switches itself off.
 */
#include "game/ads/PopupAds.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/menu/MenuLinks.h"
#include "game/profile/PrefKeys.h"

namespace game {
namespace {

constexpr int kNeverShown = 18;

}  // namespace

void PopupAds::OnFirstFrame() {
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const int count = static_cast<int>(std::min(listCover.size(), listNameGame.size()));
    if (count == 0) {
        gameObject().SetActive(false);
        return;
    }
    if (store.GetString(keys::FirstIDGamePopupAds).empty()) {
        store.SetInt(keys::IDGamePopupAds, count - 1);
        store.SetString(keys::FirstIDGamePopupAds, values::OK);
    }
    // A stored entry that is not on the list starts the rotation over.
    int shown = store.GetInt(keys::IDGamePopupAds);
    if (shown < 0 || shown >= count) shown = 0;
    const PopupCover& cover = listCover[static_cast<std::size_t>(shown)];
    if (coverImage) coverImage->sprite = cover.tile;
    if (coverInitials) coverInitials->SetText(cover.initials);
    if (nameGameText) nameGameText->SetText(listNameGame[static_cast<std::size_t>(shown)]);
    if (buttonLinkToGooglePlay) {
        // Earlier listeners are dropped so that one click opens one page.
        buttonLinkToGooglePlay->onClick.RemoveAllListeners();
        buttonLinkToGooglePlay->onClick.AddListener([this, shown] { LinkToGooglePlay(shown); });
    }

    int next = shown + 1;
    // With 25 entries, 17 is followed by 19; with 19 entries, 19 is past the end and becomes 0.
    if (next == kNeverShown) next = kNeverShown + 1;
    if (next > count - 1) next = 0;
    store.SetInt(keys::IDGamePopupAds, next);
}

void PopupAds::LinkToGooglePlay(int idGame) { OpenMoreGame(idGame); }

}  // namespace game
