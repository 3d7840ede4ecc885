#include "engine/core/GameObject.h"
#include "game/menu/CharacterPage.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"

namespace game::menu_pages {

// The summary stays at the left of this page, so the roster takes the rest.
void BuildCharacterPage(engine::GameObject& canvas, MainMenu& menu) {
    engine::GameObject& content =
        menu_ui::Page(canvas, "CharacterPage", "FIGHTERS", "Choose who fights; buy or try the others", 640.0f);
    engine::GameObject& page = content.transform().parent()->gameObject();
    page.AddComponent<CharacterPage>().parent = &content;
    menu.characterPage = &page;
}

}  // namespace game::menu_pages
