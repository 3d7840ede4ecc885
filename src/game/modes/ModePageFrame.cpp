#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"

namespace game::menu_pages {

using engine::GameObject;
using namespace menu_ui;

constexpr float kPlayRowHeight = 132.0f;

// A mode page fills the screen between the bars: back to the home page at the top right,
// the mode's own widgets in the content panel, and the control that starts the match.
GameObject& BuildModePage(GameObject& canvas, MainMenu& menu, const char* name, const char* title, const char* subtitle,
                          GameObject*& page) {
    GameObject& content = Page(canvas, name, title, subtitle);
    GameObject& root = content.transform().parent()->gameObject();
    // The play row lies below the content.
    auto& area = *content.GetComponent<engine::RectTransform>();
    area.SetSizeDelta(area.sizeDelta() - glm::vec2(0.0f, kPlayRowHeight));
    area.SetAnchoredPosition(area.anchoredPosition() + glm::vec2(0.0f, kPlayRowHeight * 0.5f));
    TextButton(root, "BackButton", {1.0f, 1.0f}, {-130.0f, -50.0f}, {240.0f, 84.0f}, "\u25C0 BACK", kDarkFace,
               [&menu] { menu.ButtonHomePage(); })
        .answersBack = true;
    TextButton(root, "PlayButton", {1.0f, 0.0f}, {-190.0f, 58.0f}, {360.0f, 112.0f}, "PLAY", kPlayFace,
               [&menu] { menu.OnClickPlay(); });
    page = &root;
    return content;
}

}  // namespace game::menu_pages
