#include "game/menu/MenuAdverts.h"

namespace game::menu_adverts {

// Until the advert manager lands there is nothing to load or show.
void RequestAdverts() {}
void ShowInterstitialAd() {}
void ShowRewardAd() {}

}  // namespace game::menu_adverts
