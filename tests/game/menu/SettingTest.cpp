#include "game/menu/SettingsFixture.h"

#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Text.h"

#include <array>
#include <string>

namespace {

using engine::QualitySettings;
using engine::ShadowQuality;

class SettingTest : public SettingsFixture {
protected:
    void SetUp() override {
        // Values no level sets, so a test sees whether a level was applied at all.
        QualitySettings::SetAntiAliasing(8);
        QualitySettings::SetShadows(ShadowQuality::Disable);
    }
    void TearDown() override {
        QualitySettings::SetAntiAliasing(0);
        QualitySettings::SetShadows(ShadowQuality::HardOnly);
    }

    // The six effect switches in the order vignette, ambient occlusion, bloom, depth of
    // field, motion blur, chromatic aberration.
    static std::array<bool, 6> Effects(const engine::PostProcessVolume& volume) {
        return {volume.vignette.enabled,     volume.ambientOcclusion.enabled, volume.bloom.enabled,
                volume.depthOfField.enabled, volume.motionBlur.enabled,       volume.chromaticAberration.enabled};
    }
    std::string LitQualityButton() {
        std::string lit;
        for (int level = 0; level < 6; ++level)
            if (Shown(std::string(kPage) + "Quality" + std::to_string(level) + "/Highlight"))
                lit += std::to_string(level);
        return lit;
    }
};

// A fresh profile plays at the second level (hard shadows, no screen effects, no smoothing)
// with the sound on at full volume; a profile that chose otherwise keeps its choice.
TEST_F(SettingTest, AFreshProfileStartsAtLowQualityWithFullSound) {
    LoadMenu();
    EXPECT_EQ(prefs().GetInt("Quality"), 1);
    EXPECT_EQ(prefs().GetString("Sound"), "OK");
    EXPECT_FLOAT_EQ(prefs().GetFloat("SoundSlider"), 1.0f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("MusicSlider"), 1.0f);
    EXPECT_FLOAT_EQ(MasterVolume(), 1.0f);
    EXPECT_EQ(QualitySettings::AntiAliasing(), 0);
    EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::HardOnly);
    engine::PostProcessVolume& volume = *engine::PostProcessVolume::First();
    EXPECT_FALSE(volume.enabled());

    prefs().SetInt("Quality", 4);
    prefs().SetString("Sound", "");
    prefs().SetFloat("SoundSlider", 0.3f);
    ReturnToMenu();
    EXPECT_EQ(prefs().GetInt("Quality"), 4);
    EXPECT_EQ(prefs().GetString("Sound"), "");
    EXPECT_FLOAT_EQ(prefs().GetFloat("SoundSlider"), 0.3f);
    EXPECT_FLOAT_EQ(MasterVolume(), 0.0f);
    EXPECT_EQ(QualitySettings::AntiAliasing(), 2);
}

// The highest level turns everything on; the third keeps the volume on with every effect
// off and no smoothing; the lowest drops the shadows and the volume too. The chosen
// button alone is lit and the page says what the level draws.
TEST_F(SettingTest, EachQualityButtonSwitchesTheRenderer) {
    OpenSettings();
    struct Case {
        int level;
        bool volumeOn;
        int samples;
        ShadowQuality shadows;
        std::array<bool, 6> effects;
    };
    for (const Case& c : {Case{5, true, 4, ShadowQuality::HardOnly, {true, true, true, true, true, true}},
                          Case{2, true, 0, ShadowQuality::HardOnly, {false, false, false, false, false, false}},
                          Case{4, true, 2, ShadowQuality::HardOnly, {true, true, true, false, false, false}},
                          Case{3, true, 2, ShadowQuality::HardOnly, {true, false, false, false, false, false}},
                          Case{0, false, 0, ShadowQuality::Disable, {false, false, false, false, false, false}}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Tap(std::string(kPage) + "Quality" + std::to_string(c.level));
        EXPECT_EQ(prefs().GetInt("Quality"), c.level);
        const engine::PostProcessVolume& volume = *engine::PostProcessVolume::First();
        EXPECT_EQ(volume.enabled(), c.volumeOn);
        EXPECT_EQ(Effects(volume), c.effects);
        EXPECT_EQ(QualitySettings::AntiAliasing(), c.samples);
        EXPECT_EQ(QualitySettings::Shadows(), c.shadows);
        EXPECT_EQ(LitQualityButton(), std::to_string(c.level));
        EXPECT_FALSE(TextOf(std::string(kPage) + "QualityText").empty());
    }
}

// A stored quality that is no level leaves the renderer and the scene's effects as they were.
TEST_F(SettingTest, AStoredQualityThatIsNoLevelChangesNothing) {
    prefs().SetString("FirstQuality", "OK");
    prefs().SetInt("Quality", 6);
    LoadMenu();
    EXPECT_EQ(QualitySettings::AntiAliasing(), 8);
    EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::Disable);
    const engine::PostProcessVolume& volume = *engine::PostProcessVolume::First();
    EXPECT_TRUE(volume.enabled());
    EXPECT_TRUE(volume.bloom.enabled) << "the menu's own choice of effects stands";
}

// Sound off silences everything at once; the slider still stores what it is moved to, and
// turning the sound on again plays at that volume.
TEST_F(SettingTest, SoundOffSilencesWhileTheSliderStillStores) {
    OpenSettings();
    Tap(std::string(kPage) + "SoundRow/SoundSwitch/On");
    EXPECT_EQ(prefs().GetString("Sound"), "");
    EXPECT_FLOAT_EQ(MasterVolume(), 0.0f);
    EXPECT_TRUE(Shown(std::string(kPage) + "SoundRow/SoundSwitch/Off"));
    EXPECT_FALSE(Shown(std::string(kPage) + "SoundRow/SoundSwitch/On"));

    TouchVolume(0.25f);
    EXPECT_NEAR(prefs().GetFloat("SoundSlider"), 0.25f, 0.01f);
    EXPECT_FLOAT_EQ(MasterVolume(), 0.0f);
    EXPECT_EQ(TextOf(std::string(kPage) + "VolumeRow/Text"), "25%");

    Tap(std::string(kPage) + "SoundRow/SoundSwitch/Off");
    EXPECT_EQ(prefs().GetString("Sound"), "OK");
    EXPECT_NEAR(MasterVolume(), 0.25f, 0.01f);
}

// The page puts the slider at the stored volume without storing it again, and the first
// move the player makes counts, also when the slider already stood at the stored value
// and so told nothing when the page set it.
TEST_F(SettingTest, TheSliderOpensAtTheStoredVolumeAndTheFirstMoveCounts) {
    for (const float stored : {0.4f, 0.0f}) {
        SCOPED_TRACE(stored);
        prefs().SetString("FirstSoundSlider", "OK");
        prefs().SetFloat("SoundSlider", stored);
        OpenSettings();
        EXPECT_FLOAT_EQ(VolumeSlider().value(), stored);
        EXPECT_FLOAT_EQ(prefs().GetFloat("SoundSlider"), stored);
        EXPECT_FLOAT_EQ(MasterVolume(), stored);

        TouchVolume(0.7f);
        EXPECT_NEAR(prefs().GetFloat("SoundSlider"), 0.7f, 0.01f);
        EXPECT_NEAR(MasterVolume(), 0.7f, 0.01f);
        EXPECT_NEAR(VolumeSlider().value(), 0.7f, 0.01f);
    }
}

// The music's slider keeps the music's own volume; the master volume stays as it was.
TEST_F(SettingTest, TheMusicSliderStoresTheMusicVolumeAlone) {
    prefs().SetString("FirstMusicSlider", "OK");
    prefs().SetFloat("MusicSlider", 0.5f);
    OpenSettings();
    EXPECT_FLOAT_EQ(VolumeSlider("MusicRow").value(), 0.5f);
    EXPECT_EQ(TextOf(std::string(kPage) + "MusicRow/Text"), "50%");
    TouchVolume(0.2f, "MusicRow");
    EXPECT_NEAR(prefs().GetFloat("MusicSlider"), 0.2f, 0.01f);
    EXPECT_FLOAT_EQ(prefs().GetFloat("SoundSlider"), 1.0f);
    EXPECT_FLOAT_EQ(MasterVolume(), 1.0f);
}

// The stored settings reach every scene before its first picture: the splash, the menu
// and a match each start silent at the lowest level here.
TEST_F(SettingTest, EveryScenePlaysWithTheStoredSettingsFromItsFirstFrame) {
    prefs().SetString("FirstQuality", "OK");
    prefs().SetInt("Quality", 0);
    prefs().SetString("FirstSound", "OK");
    prefs().SetString("Sound", "");
    Training();
    for (const char* scene : {"Splash", "MainMenu", "Gameplay"}) {
        SCOPED_TRACE(scene);
        audio.mixer().SetListenerVolume(1.0f);
        QualitySettings::SetShadows(ShadowQuality::HardOnly);
        engine.LoadSceneNow(scene);
        Frame();
        EXPECT_FLOAT_EQ(MasterVolume(), 0.0f);
        EXPECT_EQ(QualitySettings::Shadows(), ShadowQuality::Disable);
        if (const engine::PostProcessVolume* volume = engine::PostProcessVolume::First()) {
            EXPECT_FALSE(volume->enabled());
        }
    }
}

}  // namespace
