/*
 * Builds the full-screen editor in which the player drags the touch controls. It paints a mock
 * stage, lays the match's own on-screen controls over it in drag mode, and adds a top band with
 * the reset and done buttons. The Setting component on the settings page receives the editor and
 * its ControlLayout, so that page has to be built first. The editor is left inactive at the end.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/content/HudLayout.h"
#include "game/menu/ControlLayout.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"
#include "game/menu/Setting.h"
#include "game/menu/UIPanel.h"
#include "game/scenes/GameplayHud.h"

namespace game::menu_pages {
namespace {

using engine::GameObject;
using namespace menu_ui;

constexpr float kGroundLine = 0.31f;  // the match camera puts the fighters' feet this far up

// A stage in outline behind the controls: the sky, the floor the fighters stand on and the
// two of them, so the player sees what a control would cover.
void Backdrop(GameObject& editor) {
    hud::Paint(editor, {0.1f, 0.14f, 0.26f, 1.0f}, {0.2f, 0.25f, 0.38f, 1.0f}, 0.0f);
    GameObject& floor = hud::Node(editor, "Floor", {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.5f, 0.0f});
    // The size is zero and the anchors span the area, so the floor covers the full width and the
    // lowest 31% of the screen at any resolution.
    auto& floorRect = *floor.GetComponent<engine::RectTransform>();
    floorRect.SetAnchors({0.0f, 0.0f}, {1.0f, kGroundLine});
    hud::Paint(floor, {0.22f, 0.2f, 0.24f, 1.0f}, {0.08f, 0.08f, 0.1f, 1.0f}, 0.0f).raycastTarget = false;
    for (const auto& [name, x] : {std::pair{"Fighter", 0.36f}, std::pair{"Opponent", 0.64f}}) {
        const glm::vec4 shade{0.04f, 0.05f, 0.09f, 0.75f};
        // The pivot at the bottom centre puts the feet on the ground line. The figures stand at
        // 36% and 64% of the width, equally far from the middle.
        GameObject& figure = hud::Node(editor, name, {x, kGroundLine}, {0.0f, 0.0f}, {120.0f, 330.0f}, {0.5f, 0.0f});
        GameObject& body = hud::Node(figure, "Body", {0.5f, 0.0f}, {0.0f, 0.0f}, {110.0f, 240.0f}, {0.5f, 0.0f});
        hud::Paint(body, shade, shade, 44.0f).raycastTarget = false;
        // The head takes the top 80 of the figure's 330 units, from 250 up, which leaves a gap of
        // 10 above the 240-unit body.
        GameObject& head = hud::Node(figure, "Head", {0.5f, 1.0f}, {0.0f, -40.0f}, {80.0f, 80.0f});
        hud::PaintCircle(head, shade, shade).raycastTarget = false;
    }
}

// The band the health bars take in a match: the editor's title, hint and buttons.
void TopBand(GameObject& editor, float depth, Setting& setting, UIPanel& closable) {
    GameObject& band = hud::Node(editor, "TopBand", {0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, depth}, {0.5f, 1.0f});
    // Stretched from the left to the right edge, the band takes its width from the screen and only
    // its height from `depth`.
    band.GetComponent<engine::RectTransform>()->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    hud::Paint(band, {0.02f, 0.03f, 0.07f, 0.92f}, {0.05f, 0.07f, 0.14f, 0.92f}, 0.0f);
    const auto pinLeft = [](engine::Text& text) -> engine::Text& {
        text.gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
        return text;
    };
    pinLeft(Caption(band, "Title", {0.0f, 0.5f}, {48.0f, 40.0f}, {760.0f, 64.0f}, "TOUCH LAYOUT", 52.0f, kWhite,
                    engine::HorizontalAlign::Left));
    engine::Text& hint = pinLeft(Caption(band, "Hint", {0.0f, 0.5f}, {48.0f, -30.0f}, {760.0f, 60.0f},
                                         "Drag a control where your thumb wants it. The health bars keep this band.",
                                         24.0f, kMuted, engine::HorizontalAlign::Left));
    hint.bold = false;
    hint.wrap = true;
    // Both buttons hang from the right edge: RESET covers 600 to 340 units from it and DONE 310 to
    // 50, so 30 units separate them.
    TextButton(band, "ResetButton", {1.0f, 0.5f}, {-470.0f, 0.0f}, {260.0f, 84.0f}, "RESET", kDarkFace,
               [&setting] { setting.OnClickDefaultControl(); });
    TextButton(band, "DoneButton", {1.0f, 0.5f}, {-180.0f, 0.0f}, {260.0f, 84.0f}, "DONE", kGreenFace,
               [&closable] { closable.ClosePanel(); })
        .answersBack = true;
}

}  // namespace

void BuildControlLayoutEditor(GameObject& canvas, MainMenu& menu) {
    Setting& setting = *menu.settingPage->GetComponent<Setting>();
    GameObject& editor = hud::Fill(canvas, "EditControlPanel");
    auto& closable = editor.AddComponent<UIPanel>();
    Backdrop(editor);
    GameObject& controls = hud::Fill(editor, "Controls");
    gameplay_hud::BuildOnScreenControls(controls, gameplay_hud::ControlUse::Drag);
    // The layout component is looked up on `controls` and used at once, so BuildOnScreenControls
    // has to run before this. Its topClear then sets the depth of the band, which makes the band
    // cover just the strip that controls are kept out of.
    auto& layout = *controls.GetComponent<ControlLayout>();
    TopBand(editor, layout.topClear, setting, closable);
    editor.SetActive(false);
    setting.editControlPanel = &editor;
    setting.editControlLayout = &layout;
}

}  // namespace game::menu_pages
