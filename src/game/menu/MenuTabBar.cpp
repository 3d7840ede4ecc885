/*
 * Builds the row of page tabs in the band at the bottom of the screen. A local table pairs each
 * tab's symbol and caption with two MainMenu members: the pointer that will hold the tab's object
 * and the method its press runs. One loop lays out the buttons and wires both, so a new tab is a
 * new table row plus a recentred first position.
 */
#include "engine/core/GameObject.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"

#include <functional>

namespace game::menu_pages {

using engine::GameObject;
using namespace menu_ui;

void BuildTabBar(GameObject& canvas, MainMenu& menu) {
    GameObject& bar = Band(canvas, "TabBar", 0.0f, kTabBarHeight);

    struct Tab {
        const char* name;
        const char* symbol;
        const char* caption;
        GameObject* MainMenu::*field;
        void (MainMenu::*open)();
    };
    const Tab tabs[] = {
        {"HomeTab", "\u2302", "HOME", &MainMenu::homePageButtonAndroid, &MainMenu::ButtonHomePage},
        {"CharacterTab", "\u265E", "FIGHTERS", &MainMenu::characterPageButtonAndroid, &MainMenu::ButtonCharacterPage},
        {"RewardTab", "\u2605", "REWARDS", &MainMenu::rewardPageButtonAndroid, &MainMenu::ButtonRewardPage},
        {"StoreTab", "\u25C6", "STORE", &MainMenu::storePageButtonAndroid, &MainMenu::ButtonStorePage},
        {"MoreGameTab", "\u271A", "MORE GAMES", &MainMenu::moreGamePageButtonAndroid, &MainMenu::ButtonMoreGamePage},
        {"SettingTab", "\u2699", "SETTINGS", &MainMenu::settingPageButtonAndroid, &MainMenu::ButtonSettingPage},
    };
    constexpr float kTabWidth = 200.0f;
    constexpr float kGap = 18.0f;
    // The offset that centres the six tabs: centres run from -2.5 * 218 = -545 to +545, so the row
    // is 1290 units wide and fits the narrowest canvas. Another tab count needs another factor,
    // (count - 1) / 2.
    const float first = -2.5f * (kTabWidth + kGap);
    for (std::size_t i = 0; i < std::size(tabs); ++i) {
        const Tab& tab = tabs[i];
        const float x = first + static_cast<float>(i) * (kTabWidth + kGap);
        const ButtonNode body = ButtonBody(bar, tab.name, {0.5f, 0.5f}, {x, -4.0f},
                                           {kTabWidth, 116.0f}, kDarkFace, kAccent);
        Caption(body.node, "Icon", {0.5f, 0.64f}, {0.0f, 0.0f}, {kTabWidth, 60.0f}, tab.symbol, 50.0f, kWhite);
        Caption(body.node, "Text", {0.5f, 0.2f}, {0.0f, 0.0f}, {kTabWidth - 10.0f, 30.0f}, tab.caption, 22.0f, kMuted);
        // The method pointer is copied because the table is gone when the press comes; the menu is
        // held by reference and must outlive the button.
        MakeButton(body, [&menu, open = tab.open] { (menu.*open)(); });
        menu.*(tab.field) = &body.node;
    }
}

}  // namespace game::menu_pages
