#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/ui/Sprite.h"
#include "game/menu/EquipmentSlot.h"
#include "game/menu/PriceButton.h"
#include "game/menu/ShopArt.h"
#include "game/profile/ProfileTypes.h"

#include <array>
#include <functional>
#include <optional>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RawImage;
class RectTransform;
class RenderTexture;
class Text;
class UIImage;
}  // namespace engine

namespace game {

class CountUpText;
class Toast;
struct ShopPrices;

// One stat row of the character summary: the total bar with the base bar in front of it.
struct StatRowView {
    engine::RectTransform* totalBar = nullptr;
    engine::RectTransform* baseBar = nullptr;
    engine::Text* totalText = nullptr;
    engine::Text* extraText = nullptr;
};

// The current character's summary: portrait, title, experience, level, CP and the stat
// rows in the order HP, Attack, Defense, Skill.
struct CharacterSummaryView {
    engine::RawImage* portrait = nullptr;
    engine::Text* title = nullptr;
    engine::RectTransform* expBar = nullptr;
    engine::Text* expText = nullptr;
    engine::Text* levelText = nullptr;
    engine::Text* cpText = nullptr;
    std::array<StatRowView, 4> stats;
};

// What both equipment popups show of an item: its picture in its rank frame with its
// level, its name, its rank and what one upgrade adds.
struct ItemInfoView {
    SlotView item;
    engine::Text* nameText = nullptr;
    engine::Text* rankText = nullptr;
    engine::Text* gainRangeText = nullptr;
};

// The buy popup: the item for sale, the values a purchase rolls from, and its two prices.
struct BuyPopupView {
    ItemInfoView info;
    engine::Text* baseRangeText = nullptr;
    PriceButton goldButton;
    PriceButton gemButton;
};

// The upgrade popup: the item's value (with the last gain after an upgrade), the gains
// since it was bought or evolved, its level limit, and the upgrade and the evolve.
struct UpgradePopupView {
    ItemInfoView info;
    CountUpText* valueText = nullptr;
    CountUpText* extraText = nullptr;
    engine::Text* limitText = nullptr;
    PriceButton upgradeButton;
    PriceButton evolveButton;
};

// The controller of the "MainMenu" scene and the hub of every menu page. Each entry into
// the scene settles the profile's first start, the outcome of a finished league and the
// slots earned by progress, then offers the rate and name panels; from then on it expires
// character trials once a second, refreshes the summary and currencies, switches pages,
// records the chosen mode and starts the match.
//
// Split by concern: MainMenu.cpp (creation, the steps before the first frame, the trial
// check), MainMenuView.cpp (the summary refresh, tabs and mode choice), MainMenuActions.cpp
// (play, fades, panels, rating, links, quitting), MainMenuEquipment.cpp (the slots' buy and
// upgrade popups) and MainMenuStore.cpp (the gold packs).
//
// Every purchase takes the price and gives what was bought in one call, so both reach the
// profile file in the same frame's commit: a crash keeps both or neither.
class MainMenu : public engine::Component {
public:
    static inline MainMenu* Instance = nullptr;

    // ---- Labels ----
    engine::Text* eloText = nullptr;
    engine::Text* namePlayerText = nullptr;
    engine::Text* moneyText = nullptr;
    engine::Text* gemText = nullptr;

    engine::UIImage* bgTranstation = nullptr;  // the black fade layer

    // ---- Tabs and pages ----
    // The six tab buttons; child 0 of each is its highlight.
    engine::GameObject* homePageButtonAndroid = nullptr;
    engine::GameObject* rewardPageButtonAndroid = nullptr;
    engine::GameObject* characterPageButtonAndroid = nullptr;
    engine::GameObject* storePageButtonAndroid = nullptr;
    engine::GameObject* moreGamePageButtonAndroid = nullptr;
    engine::GameObject* settingPageButtonAndroid = nullptr;
    engine::GameObject* homePage = nullptr;
    engine::GameObject* rewardPage = nullptr;
    engine::GameObject* characterPage = nullptr;
    engine::GameObject* storePage = nullptr;
    engine::GameObject* moreGamePage = nullptr;
    engine::GameObject* settingPage = nullptr;
    engine::GameObject* campaignPage = nullptr;
    engine::GameObject* leaguePage = nullptr;
    engine::GameObject* trainingPage = nullptr;

    // ---- Panels ----
    engine::GameObject* rateGamePanel = nullptr;
    engine::GameObject* namePlayerPanel = nullptr;
    engine::GameObject* failedLeaguePanel = nullptr;
    engine::GameObject* winningLeaguePanel = nullptr;
    engine::GameObject* rewardsLeaguePanel = nullptr;
    engine::GameObject* comingSoonNotification = nullptr;
    engine::GameObject* leaderboardNotification = nullptr;  // "no leaderboard" for Ranking
    engine::GameObject* resultPurchase = nullptr;  // the store's result panel, when the scene has one

    // ---- Mode buttons, in mode order 0 to 4; child 0 of each is its highlight ----
    engine::GameObject* rankButton = nullptr;
    engine::GameObject* fightWithFriendButton = nullptr;
    engine::GameObject* campaignButton = nullptr;
    engine::GameObject* leagueButton = nullptr;
    engine::GameObject* trainingButton = nullptr;

    // ---- The character summary ----
    CharacterSummaryView groupInformation;
    engine::GameObject* groupInformationGO = nullptr;
    std::array<SlotView, 4> listInventory;
    std::array<SlotView, 4> listRune;
    std::vector<engine::Sprite> listRankSlot;  // an owned item's frame by its rank
    std::unique_ptr<ShopArt> shopArt;  // the item icons by row, slot and rank, and the store's gold
    std::vector<std::shared_ptr<engine::RenderTexture>> listRenderTextureAvatar;  // by character
    engine::GameObject* listAvatarGO = nullptr;  // the portrait studio
    // The model shown behind the menu, by character; null until first shown, when
    // `buildCharacterModel` makes it.
    std::vector<engine::GameObject*> listCharacterGO;
    std::function<engine::GameObject&(int character)> buildCharacterModel;
    engine::GameObject* popupAdGameobject = nullptr;   // the home page's promotion, when there is one

    // ---- Colours read by the roster and the advert buttons ----
    glm::vec4 moneyBuyColor{1.0f, 0.78f, 0.25f, 1.0f};
    glm::vec4 gemBuyColor{0.45f, 0.7f, 1.0f, 1.0f};
    glm::vec4 tryButtonColor{0.4f, 0.9f, 0.5f, 1.0f};
    glm::vec4 unavailableColor{0.45f, 0.45f, 0.5f, 1.0f};

    // ---- Equipment popups ----
    engine::GameObject* popupBuy = nullptr;
    engine::GameObject* popupUpgrade = nullptr;
    BuyPopupView buyPopupView;
    UpgradePopupView upgradePopupView;
    // How slots 2 and 3 of each row open; each says it for the current character.
    engine::GameObject* notificationInventoryUnlockSlot3 = nullptr;
    engine::GameObject* notificationInventoryUnlockSlot4 = nullptr;
    engine::GameObject* notificationRuneUnlockSlot3 = nullptr;
    engine::GameObject* notificationRuneUnlockSlot4 = nullptr;
    EquipmentKind typeEquidment = EquipmentKind::Inventory;  // row of the slot last pressed
    int currentSlot = -1;    // the slot last pressed
    bool isUpgrade = false;  // right after an upgrade: the value shows the gain
    int valueExtra = 0;      // the gain of the last upgrade

    // ---- The store ----
    Toast* storeRefusal = nullptr;  // says a pack costs more gems than there are

    int maxTimeTry = 120;  // seconds a character can be tried after a rewarded advert
    float time = 0.0f;     // accumulator of the once-a-second trial check
    int tempIDCharacter = -1;  // the character whose model is shown

    // Character indices the trial check walks; the roster uses the first six.
    static constexpr int kTrialIndices = 22;

    ~MainMenu() override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    // ---- The summary, labels and mode highlight ----
    void UpdateMainMenuUI();
    engine::Task HandleAvatar();

    // ---- Navigation ----
    void ButtonHomePage();
    void ButtonRewardPage();
    void ButtonStorePage();
    void ButtonCharacterPage();
    void ButtonMoreGamePage();
    void ButtonSettingPage();
    void ButtonModeGame(int type);
    void OnClickConfirmMode();

    // ---- Playing ----
    void OnClickPlay();
    engine::Task TranstationStartScene(float seconds);
    engine::Task TranstationEndScene(float seconds, std::string nameScene);

    // ---- Panels ----
    void PanelNamePlayer();
    void PanelFailedLeague();
    void PanelWinningLeague();
    void PanelRewardsLeague();
    void OnClickWatchAdToReciveMoney();

    // ---- Equipment slots and their popups, for the current character ----
    void ButtonSlotInventory(int idSlot);
    void ButtonSlotRune(int idSlot);
    void UpdateUpgradeIventoryUI(int idCharacter, int idSlot);
    void UpdateUpgradeRuneUI(int idCharacter, int idSlot);
    void ButtonUpgrade();
    void ButtonEvolve();
    void ButtonBuyItem(int type);  // 0 pays gold, 1 gems; any other value closes the popup

    // ---- The store ----
    void ButtonBuyGold(int type);  // the gold pack `type`, paid in gems

    // ---- Links and the rest ----
    void LinkToGooglePlay(int idGame);
    void NeverRateGame();
    void LaterRateGame();
    void RateGame();
    void ExitGame();
    void Ranking();

private:
    void ShowStageBackdrop();
    void SettleLeague();
    void CheckTrials();
    void FillLabels();
    void RefreshSummary(int idCharacter);
    void RefreshSlots(int idCharacter);
    void ShowChosenMode(int mode);
    std::array<engine::GameObject*, 5> ModeButtons() const;
    std::array<engine::GameObject*, 6> TabButtons() const;
    // Shows `page` and the tab highlight `tab` alone, hides the other pages and the mode
    // pages, sets the summary and the promotion, and plays the click.
    void ShowTab(engine::GameObject* tab, engine::GameObject* page, bool summary, bool promotion);
    void ShowPanel(engine::GameObject* panel);

    void PressSlot(EquipmentKind kind, int idSlot);
    void ShowUnlockNotice(EquipmentKind kind, int idSlot, int idCharacter);
    void FillBuyPopup(int idCharacter, int idSlot);
    void FillUpgradePopup(EquipmentKind kind, int idCharacter, int idSlot);
    void FillItemInfo(ItemInfoView& view, EquipmentKind kind, int idSlot, int rank, int level);
    // The upgrade and the evolve: the price the item's rank and level allow, taken with the
    // change in the same call.
    using ItemPrice = std::optional<int> (ShopPrices::*)(int rank, int level) const;
    void ChangeItem(ItemPrice priceOf, const std::function<void(int idCharacter)>& change);
};

// "TypeGame" for a mode 0 to 4 ("Rank", "FightWithFriend", "Campaign", "League",
// "Training"); empty for any other value.
std::string_view TypeGameOf(int idTypeGame);

// Seconds since local midnight by the local clock.
int NowSecondsOfDay();

}  // namespace game
