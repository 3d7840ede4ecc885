#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class ControlLayout;

// The player's settings: picture quality, sound on or off, the master and the music volume
// (the music player follows the stored ones by itself). Every
// scene has one that applies the stored settings before its first frame. The one on the
// menu's settings page (isForSettingPanel) also edits them and opens the editor of the
// on-screen control layout; its controls are optional, so a scene's plain one has none.
class Setting : public engine::Component {
public:
    bool isForSettingPanel = false;
    engine::GameObject* parent = nullptr;  // the page area below its title

    // ---- The settings page ----
    engine::GameObject* switchOffSound = nullptr;  // the sound switch's two faces
    engine::GameObject* switchOnSound = nullptr;
    engine::Slider* volumeSlider = nullptr;  // master volume, 0 to 1
    engine::Text* volumeText = nullptr;      // the volume as a percentage
    engine::Slider* musicSlider = nullptr;   // the music's own volume, under the master
    engine::Text* musicText = nullptr;
    std::vector<engine::GameObject*> listButton;  // quality buttons 0 to 5; child 0 of each is its highlight
    engine::Text* qualityText = nullptr;     // what the chosen level draws
    engine::GameObject* editControlPanel = nullptr;
    ControlLayout* editControlLayout = nullptr;  // the editor's controls

    // Swallows the change event that the page's own setting of the slider to the stored
    // volume causes. The slider tells only of a change, so when it already held the stored
    // value no event comes, and the guard is dropped then too: the player's first move is
    // never lost.
    bool isReady1 = true;

    void OnFirstFrame() override;

    void OnValueChangedVolume();
    void OnValueChangedMusic();
    void OnClickSound(int type);     // 1 on, 0 off
    void OnClickQuality(int type);   // 0 to 5
    void OnClickEditControl();
    // Every control back to the match's own layout, on the editor's screen too.
    void OnClickDefaultControl();

    // Applies the stored "Quality" to the renderer and the scene's post-processing volume;
    // a value that is no level changes nothing.
    static void HandleQuality();

private:
    void ShowSoundSwitch(bool on);
    void ShowQualityButtons(int quality);
    static void ShowPercent(engine::Text* text, float volume);
};

// A scene's own Setting, which applies the stored settings before the scene's first frame.
engine::GameObject* CreateSceneSetting();

}  // namespace game
