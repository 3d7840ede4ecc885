#include "engine/core/GameObject.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"
#include "game/menu/Setting.h"
#include "game/menu/ShowFPS.h"

namespace game::menu_pages {

void BuildSettingsPage(engine::GameObject& canvas, MainMenu& menu) {
    engine::GameObject& content = menu_ui::Page(canvas, "SettingPage", "SETTINGS", "Graphics, sound and controls");
    engine::GameObject& page = content.transform().parent()->gameObject();
    page.AddComponent<Setting>().parent = &content;
    // How fast the game runs here, beside the graphics choices.
    engine::Text& fps = menu_ui::Caption(page, "FpsText", {1.0f, 1.0f}, {-120.0f, -34.0f}, {220.0f, 40.0f}, "FPS: --",
                                         28.0f, menu_ui::kMuted, engine::HorizontalAlign::Right);
    page.AddComponent<ShowFPS>().fpsText = &fps;
    menu.settingPage = &page;
}

}  // namespace game::menu_pages
