#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Slider.h"
#include "game/menu/MenuFixture.h"

#include <string>

// The menu with the audio system, the settings page and the touch layout editor at hand.
class SettingsFixture : public MenuFixture {
protected:
    static constexpr const char* kPage = "Canvas/SettingPage/Content/Columns/PictureAndSound/";
    static constexpr const char* kEditor = "Canvas/EditControlPanel/";

    SettingsFixture() {
        engine.AddSystem(audio);
        prefs().SetString("FirstPlayername", "OK");
    }
    ~SettingsFixture() override {
        engine.Shutdown();  // while the mixer the sound players play into still exists
        engine.RemoveSystem(audio);
    }

    void OpenSettings() {
        LoadMenu();
        Seconds(1.1);  // past the fade-in, which takes the pointers meanwhile
        Tap("Canvas/TabBar/SettingTab");
        Frame();
    }
    void OpenEditor() {
        OpenSettings();
        Tap("Canvas/SettingPage/Content/Columns/Controls/EditControlButton");
        Frame();
    }

    float MasterVolume() { return audio.mixer().listenerVolume(); }
    engine::Slider& VolumeSlider(const std::string& row = "VolumeRow") {
        return *Find(std::string(kPage) + row + "/Slider").GetComponent<engine::Slider>();
    }
    // A finger put down on a volume slider at `fraction` of its length and lifted.
    void TouchVolume(float fraction, const std::string& row = "VolumeRow") {
        const engine::Rect track =
            Find(std::string(kPage) + row + "/Slider").GetComponent<engine::RectTransform>()->screenRect();
        const glm::vec2 at{track.min.x + fraction * track.size().x, track.center().y};
        input.SimulatePointerDown(1, engine::Canvas::WindowFromScreen(at));
        Frame();
        input.SimulatePointerUp(1, engine::Canvas::WindowFromScreen(at));
        Frame();
    }

    // A finger that goes down on the object's centre, moves by `by` (screen pixels) in
    // `steps` moves and comes up.
    void DragBy(const std::string& path, glm::vec2 by, int steps = 5) {
        const glm::vec2 from = Centre(path);
        input.SimulatePointerDown(1, engine::Canvas::WindowFromScreen(from));
        Frame();
        for (int step = 1; step <= steps; ++step)
            PointerMove(from + by * (static_cast<float>(step) / static_cast<float>(steps)));
        input.SimulatePointerUp(1, engine::Canvas::WindowFromScreen(from + by));
        Frame();
    }

    engine::AudioSystem audio;
};
