#pragma once

namespace engine {
class GameObject;
}

namespace game {

class MainMenu;

// The menu scene's canvas, one builder per part. Each fills the MainMenu fields of what it
// makes; the scene builds them in drawing order (MainMenuScene.cpp).
namespace menu_pages {

// Player name, rating, gold and gems, and leaving the game, along the top.
void BuildTopBar(engine::GameObject& canvas, MainMenu& menu);
// The six tabs along the bottom.
void BuildTabBar(engine::GameObject& canvas, MainMenu& menu);
// The current character's summary at the left: portrait, level, experience, CP, stats and
// both equipment rows. Shown on the home and character pages.
void BuildCharacterSummary(engine::GameObject& canvas, MainMenu& menu);
// The mode choice beside the character.
void BuildHomePage(engine::GameObject& canvas, MainMenu& menu);
// The home page's promotion of another game, beside the summary.
void BuildPromotionPopup(engine::GameObject& canvas, MainMenu& menu);
void BuildRewardPage(engine::GameObject& canvas, MainMenu& menu);
void BuildCharacterPage(engine::GameObject& canvas, MainMenu& menu);
void BuildStorePage(engine::GameObject& canvas, MainMenu& menu);
// One card per game of the configured links.
void BuildMoreGamesPage(engine::GameObject& canvas, MainMenu& menu);
// Picture quality, sound and volume, and the controls: the touch layout and every key.
void BuildSettingsPage(engine::GameObject& canvas, MainMenu& menu);
// The keyboard's and the gamepad's bindings, as a table filling `column` below its title.
void BuildBindingsTable(engine::GameObject& column);
// The editor of the match's on-screen controls, over the whole screen (ControlEditorBuilder.cpp).
void BuildControlLayoutEditor(engine::GameObject& canvas, MainMenu& menu);
// The three mode pages, each with its back and play controls (game/modes).
void BuildCampaignPage(engine::GameObject& canvas, MainMenu& menu);
void BuildLeaguePage(engine::GameObject& canvas, MainMenu& menu);
void BuildTrainingPage(engine::GameObject& canvas, MainMenu& menu);
// The mode pages' shared frame: title, content area, back and play. Returns the content.
engine::GameObject& BuildModePage(engine::GameObject& canvas, MainMenu& menu, const char* name, const char* title,
                                  const char* subtitle, engine::GameObject*& page);
// Rate, name, league outcome, league prizes, coming-soon and leaderboard panels.
void BuildMenuPanels(engine::GameObject& canvas, MainMenu& menu);
// The equipment slots' buy and upgrade popups and unlock notices, and the panel that shows
// what a purchase or a reward gave.
void BuildShopPopups(engine::GameObject& canvas, MainMenu& menu);

}  // namespace menu_pages
}  // namespace game
