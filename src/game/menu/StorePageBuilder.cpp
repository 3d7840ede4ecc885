#include "engine/core/GameObject.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"

namespace game::menu_pages {

// The gold packs are the menu's own operations, so the page needs no controller of its own.
void BuildStorePage(engine::GameObject& canvas, MainMenu& menu) {
    engine::GameObject& content = menu_ui::Page(canvas, "StorePage", "STORE", "Trade gems for gold");
    menu.storePage = &content.transform().parent()->gameObject();
}

}  // namespace game::menu_pages
