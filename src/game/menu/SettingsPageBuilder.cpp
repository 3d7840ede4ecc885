/*
 * Builds the settings page of the main menu, with graphics and sound in the left column and
 * controls in the right. BuildSettingsPage adds a Setting component to the page first, because the
 * helpers store pointers to their widgets in it and the callbacks hold a reference to it. From
 * then on a click or a slider move goes straight to a method of Setting. Heights in a column are
 * fixed offsets from its top edge, negative going down, so making one block taller means shifting
 * the blocks below it.
 */
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIImage.h"
#include "game/content/QualityLevels.h"
#include "game/menu/MainMenu.h"
#include "game/menu/MenuBuilders.h"
#include "game/menu/MenuStyle.h"
#include "game/menu/Setting.h"
#include "game/menu/ShowFPS.h"

#include <string>

namespace game::menu_pages {
namespace {

using engine::GameObject;
using namespace menu_ui;

// Three quality buttons and two gaps fill this width exactly: 3 * 200 + 2 * 20 = 640. Changing one
// of these numbers moves the end of the button row off the column's edge.
constexpr float kColumnWidth = 640.0f;
constexpr glm::vec2 kQualityButton{200.0f, 72.0f};
constexpr float kGap = 20.0f;

// A column of the page, as tall as the page's area, centred on `x` (a fraction of it).
GameObject& Column(GameObject& area, const std::string& name, float x) {
    GameObject& column = hud::Node(area, name, {x, 0.5f}, {0.0f, 0.0f}, {kColumnWidth, 0.0f});
    auto& rect = *column.GetComponent<engine::RectTransform>();
    // The node starts with both anchors at mid height. Parting them to 0 and 1 stretches it from
    // the area's bottom to its top, and its zero height then adds nothing to that span.
    rect.SetAnchors({x, 0.0f}, {x, 1.0f});
    return column;
}

engine::Text& LeftText(GameObject& parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                       const std::string& text, float fontSize, glm::vec4 colour) {
    engine::Text& label =
        Caption(parent, name, {0.0f, 1.0f}, position, size, text, fontSize, colour, engine::HorizontalAlign::Left);
    // With the pivot on the left edge, `position` is where the text starts and not its middle, so
    // labels of different widths line up at the same x.
    label.gameObject().GetComponent<engine::RectTransform>()->SetPivot({0.0f, 0.5f});
    return label;
}

void Heading(GameObject& column, const std::string& name, float y, const std::string& text) {
    LeftText(column, name, {0.0f, y}, {kColumnWidth, 48.0f}, text, 38.0f, kAccent);
}

// Six buttons in two rows of three, the chosen one lit, and what it draws below them.
void QualityButtons(GameObject& column, Setting& setting) {
    Heading(column, "GraphicsTitle", -36.0f, "GRAPHICS");
    const std::vector<QualityLevel>& levels = QualityLevelsContent().Get().levels;
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
        // Positions are button centres, so the first one sits half a width in. Level 4 falls in
        // column 1 of row 1: x = 100 + 220 = 320 and y = -110 - 88 = -198.
        const float x = kQualityButton.x * 0.5f + static_cast<float>(level % 3) * (kQualityButton.x + kGap);
        // The second row ends at -198 - 36 = -234, just above the text placed below, whose top is
        // at -236. A seventh level would start a third row on top of that text.
        const float y = -110.0f - static_cast<float>(level / 3) * (kQualityButton.y + 16.0f);
        const ButtonNode body = ButtonBody(column, "Quality" + std::to_string(level), {0.0f, 1.0f}, {x, y},
                                           kQualityButton, kDarkFace, kGold);
        Caption(body.node, "Text", {0.5f, 0.5f}, {0.0f, 1.0f}, {kQualityButton.x - 16.0f, 44.0f},
                levels[static_cast<std::size_t>(level)].name, 28.0f, kWhite);
        // `level` is copied since the loop variable is gone when a click comes, while `setting` is
        // held by reference and has to outlive the button.
        MakeButton(body, [&setting, level] { setting.OnClickQuality(level); });
        // Pushed in level order, so a button's index in the list is its quality level.
        setting.listButton.push_back(&body.node);
    }
    engine::Text& about = LeftText(column, "QualityText", {0.0f, -266.0f}, {kColumnWidth, 60.0f}, "", 24.0f, kMuted);
    about.bold = false;
    about.wrap = true;
    setting.qualityText = &about;
}

// A pill with its knob at the right (on) or the left (off), as a switch looks.
GameObject& SwitchFace(GameObject& parent, const std::string& name, bool on, std::function<void()> onClick) {
    const glm::vec2 size{180.0f, 68.0f};
    const ButtonNode body = ButtonBody(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, size, on ? kGreenFace : kDarkFace);
    // The label moves 28 away from the knob. For "ON" it spans -78 to 22 from the middle, and the
    // knob spans 28 to 80, so they don't touch.
    Caption(body.node, "Text", {0.5f, 0.5f}, {on ? -28.0f : 28.0f, 1.0f}, {100.0f, 44.0f}, on ? "ON" : "OFF", 30.0f,
            on ? kWhite : kMuted);
    GameObject& knob = hud::Node(body.node, "Knob", {on ? 1.0f : 0.0f, 0.5f}, {on ? -36.0f : 36.0f, 0.0f}, {52.0f, 52.0f});
    // The knob takes no pointer hits, so a press on it lands on the pill, which carries the
    // button.
    hud::PaintCircle(knob, kWhite, {0.78f, 0.82f, 0.9f, 1.0f}).raycastTarget = false;
    MakeButton(body, std::move(onClick));
    return body.node;
}

// A volume: a track, its fill up to the value, a round handle and the percentage.
struct VolumeControl {
    engine::Slider* slider;
    engine::Text* text;
};
VolumeControl VolumeRow(GameObject& column, const std::string& name, float y, const std::string& label,
                        std::function<void()> onChanged) {
    GameObject& row = hud::Node(column, name, {0.5f, 1.0f}, {0.0f, y}, {kColumnWidth, 72.0f});
    LeftText(row, "Label", {0.0f, -36.0f}, {200.0f, 44.0f}, label, 30.0f, kWhite);
    // Centred at 340 and 320 wide, the track runs from x = 180 to 500. A handle centred on its
    // right end reaches 526, short of the percentage text that begins at 550.
    GameObject& track = hud::Node(row, "Slider", {0.0f, 0.5f}, {180.0f + 160.0f, 0.0f}, {320.0f, 26.0f});
    hud::Paint(track, {0.06f, 0.07f, 0.12f, 1.0f}, {0.14f, 0.16f, 0.24f, 1.0f}, 13.0f);
    GameObject& fill = hud::Fill(track, "Fill");
    hud::Paint(fill, kAccent, kAccent * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f), 13.0f).raycastTarget = false;
    GameObject& handle = hud::Node(track, "Handle", {0.0f, 0.5f}, {0.0f, 0.0f}, {52.0f, 52.0f});
    hud::PaintCircle(handle, kWhite, {0.78f, 0.82f, 0.9f, 1.0f}).raycastTarget = false;
    auto& slider = track.AddComponent<engine::Slider>();
    slider.fillRect = fill.GetComponent<engine::RectTransform>();
    slider.handleRect = handle.GetComponent<engine::RectTransform>();
    slider.tints.pressed = slider.tints.normal;
    // The new value is dropped here, so whoever handles the change has to read it from the slider.
    slider.onValueChanged.AddListener([onChanged = std::move(onChanged)](float) { onChanged(); });
    // A ring shows the slider selected by keys or a pad, whose left and right move it.
    GameObject& ring = hud::Fill(handle, "FocusRing", -6.0f);
    hud::PaintRing(ring, kGold, 5.0f).raycastTarget = false;
    ring.SetActive(false);
    auto& focus = track.AddComponent<FocusRing>();
    focus.button = &slider;
    focus.ring = &ring;
    engine::Text& text = Caption(row, "Text", {1.0f, 0.5f}, {-45.0f, 0.0f}, {90.0f, 44.0f}, "100%", 28.0f, kWhite,
                                 engine::HorizontalAlign::Right);
    return {&slider, &text};
}

void SoundRows(GameObject& column, Setting& setting) {
    Heading(column, "SoundTitle", -330.0f, "SOUND");
    GameObject& soundRow = hud::Node(column, "SoundRow", {0.5f, 1.0f}, {0.0f, -392.0f}, {kColumnWidth, 72.0f});
    LeftText(soundRow, "Label", {0.0f, -36.0f}, {200.0f, 44.0f}, "Sound", 30.0f, kWhite);
    // 270 less half the width puts the switch's left edge at 180, in line with the volume tracks
    // below.
    GameObject& sound = hud::Node(soundRow, "SoundSwitch", {0.0f, 0.5f}, {180.0f + 90.0f, 0.0f}, {180.0f, 68.0f});
    // Both faces lie on the same spot in one holder. The argument says which face was pressed: 0
    // for On, 1 for Off.
    setting.switchOnSound = &SwitchFace(sound, "On", true, [&setting] { setting.OnClickSound(0); });
    setting.switchOffSound = &SwitchFace(sound, "Off", false, [&setting] { setting.OnClickSound(1); });

    const VolumeControl master =
        VolumeRow(column, "VolumeRow", -462.0f, "Volume", [&setting] { setting.OnValueChangedVolume(); });
    setting.volumeSlider = master.slider;
    setting.volumeText = master.text;
    const VolumeControl music =
        VolumeRow(column, "MusicRow", -532.0f, "Music", [&setting] { setting.OnValueChangedMusic(); });
    setting.musicSlider = music.slider;
    setting.musicText = music.text;
}

}  // namespace

void BuildSettingsPage(GameObject& canvas, MainMenu& menu) {
    engine::GameObject& content = Page(canvas, "SettingPage", "SETTINGS", "Graphics, sound and controls");
    // Page returns the inner content, while the components and the menu's pointer belong on its
    // parent, the page itself.
    engine::GameObject& page = content.transform().parent()->gameObject();
    Setting& setting = page.AddComponent<Setting>();
    setting.isForSettingPanel = true;
    setting.parent = &content;
    // How fast the game runs here, beside the graphics choices.
    engine::Text& fps = Caption(page, "FpsText", {1.0f, 1.0f}, {-120.0f, -34.0f}, {220.0f, 40.0f}, "FPS: --", 28.0f,
                                kMuted, engine::HorizontalAlign::Right);
    // `setting` is still used after this second component joins the same object, so components
    // must keep their address when more are added.
    page.AddComponent<ShowFPS>().fpsText = &fps;

    GameObject& area = hud::Fill(content, "Columns", 30.0f);
    // Centres at a quarter and three quarters lie half the area's width apart, so the 640 wide
    // columns stay clear of each other once the area is at least 1280 wide.
    GameObject& left = Column(area, "PictureAndSound", 0.25f);
    QualityButtons(left, setting);
    SoundRows(left, setting);
    GameObject& right = Column(area, "Controls", 0.75f);
    Heading(right, "ControlsTitle", -36.0f, "CONTROLS");
    TextButton(right, "EditControlButton", {1.0f, 1.0f}, {-170.0f, -36.0f}, {340.0f, 68.0f}, "TOUCH LAYOUT",
               kBlueFace, [&setting] { setting.OnClickEditControl(); });
    BuildBindingsTable(right);
    menu.settingPage = &page;
}

}  // namespace game::menu_pages
