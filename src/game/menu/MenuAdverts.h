#pragma once

namespace game::menu_adverts {

// What the menu asks of the advert manager: a banner, an interstitial and a rewarded advert
// requested at every menu start, the interstitial offered before a match, and the rewarded
// advert of the free-gold button. The game has no advert manager yet, so for now nothing
// is requested or shown; this is the one place the menu reaches it from.
void RequestAdverts();
void ShowInterstitialAd();
void ShowRewardAd();

}  // namespace game::menu_adverts
