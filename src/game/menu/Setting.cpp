/*
 * Keeps the player's settings in the preference store and applies them to the mixer and the
 * renderer. OnFirstFrame fills in defaults, then applies what is stored and brings the controls
 * that exist into line. After that each handler writes the store, updates what is shown and
 * applies the change, so the store is what the next scene starts from.
 */
#include "game/menu/Setting.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/QualityLevels.h"
#include "game/menu/ControlLayout.h"
#include "game/profile/PrefKeys.h"
#include "game/sound/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {
namespace {

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

bool SoundOn() { return Store().GetString(keys::Sound) == values::OK; }

void SetMasterVolume(float volume) {
    // Does nothing when no audio system exists.
    if (engine::AudioSystem::Exists()) engine::AudioSystem::Current().mixer().SetListenerVolume(volume);
}

void SetShown(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void PlayClick() {
    if (SoundManager::Instance) SoundManager::Instance->PlayClickRight();
}

const std::vector<QualityLevel>& Levels() { return QualityLevelsContent().Get().levels; }

// Has to be asked before indexing Levels(): the stored quality is a plain int, and -1 cast to an
// index would become a huge number.
bool IsLevel(int quality) { return quality >= 0 && quality < static_cast<int>(Levels().size()); }

}  // namespace

engine::GameObject* CreateSceneSetting() {
    engine::GameObject* object = engine::GameObject::Create("Setting");
    object->AddComponent<Setting>();
    return object;
}

void Setting::OnFirstFrame() {
    engine::PreferenceStore& store = Store();
    // Each default is written once, marked by its own "First" key, and has to be in place before
    // the values are read below.
    if (store.GetString(keys::FirstQuality).empty()) {
        store.SetInt(keys::Quality, 1);
        store.SetString(keys::FirstQuality, values::OK);
    }
    // Sound off is stored as an empty string, the same as a sound never set. Without this separate
    // mark, a player who turned the sound off would find it on again at the next start.
    if (store.GetString(keys::FirstSound).empty()) {
        store.SetString(keys::Sound, values::OK);
        store.SetString(keys::FirstSound, values::OK);
    }
    if (switchOnSound && switchOffSound) ShowSoundSwitch(SoundOn());
    if (!listButton.empty()) ShowQualityButtons(store.GetInt(keys::Quality));
    if (store.GetString(keys::FirstSoundSlider).empty()) {
        store.SetFloat(keys::SoundSlider, 1.0f);
        store.SetString(keys::FirstSoundSlider, values::OK);
    }
    if (store.GetString(keys::FirstMusicSlider).empty()) {
        store.SetFloat(keys::MusicSlider, 1.0f);
        store.SetString(keys::FirstMusicSlider, values::OK);
    }
    // Every scene starts at the stored volume, also one opened before the settings page
    // ever was, such as the splash.
    const float stored = std::clamp(store.GetFloat(keys::SoundSlider), 0.0f, 1.0f);
    // Sound off silences the master but leaves the stored volume alone, so a slider at 0.6 comes
    // back as 0.6 when the sound is switched on.
    SetMasterVolume(SoundOn() ? stored : 0.0f);
    if (volumeSlider) {
        volumeSlider->SetValue(store.GetFloat(keys::SoundSlider));
        isReady1 = false;
        ShowPercent(volumeText, volumeSlider->value());
    }
    if (musicSlider) {
        // Set without an event, so the music slider needs no guard like isReady1.
        musicSlider->SetValueWithoutNotify(store.GetFloat(keys::MusicSlider));
        ShowPercent(musicText, musicSlider->value());
    }
    HandleQuality();
}

void Setting::OnValueChangedVolume() {
    if (!isForSettingPanel || !volumeSlider) return;
    // The page's own change, not the player's: the slider is put back to the stored value and
    // nothing is saved.
    if (isReady1) {
        volumeSlider->SetValueWithoutNotify(Store().GetFloat(keys::SoundSlider));
        isReady1 = false;
        return;
    }
    const float volume = volumeSlider->value();
    Store().SetFloat(keys::SoundSlider, volume);
    // While the sound is off a move is saved and shown but stays silent until the sound is
    // switched on.
    SetMasterVolume(SoundOn() ? volume : 0.0f);
    ShowPercent(volumeText, volume);
}

void Setting::OnValueChangedMusic() {
    if (!isForSettingPanel || !musicSlider) return;
    Store().SetFloat(keys::MusicSlider, musicSlider->value());
    ShowPercent(musicText, musicSlider->value());
}

void Setting::OnClickSound(int type) {
    const bool on = type != 0;
    Store().SetString(keys::Sound, on ? values::OK : "");
    ShowSoundSwitch(on);
    // A Setting without a slider falls back on the stored volume.
    const float volume = volumeSlider ? volumeSlider->value() : Store().GetFloat(keys::SoundSlider);
    SetMasterVolume(on ? std::clamp(volume, 0.0f, 1.0f) : 0.0f);
    PlayClick();
}

void Setting::OnClickQuality(int type) {
    // Stored first, because HandleQuality below reads the level from the store and not from
    // `type`.
    Store().SetInt(keys::Quality, type);
    ShowQualityButtons(type);
    PlayClick();
    HandleQuality();
}

void Setting::OnClickEditControl() {
    SetShown(editControlPanel, true);
    PlayClick();
}

void Setting::OnClickDefaultControl() {
    PrepareStoredLayout();
    // Copies each control's Default position over its Current one; the loop only reads the Default
    // slot.
    for (const LayoutControl& control : LayoutControls())
        StorePosition(control.type, keys::LayoutSlot::Current, StoredPosition(control.type, keys::LayoutSlot::Default));
    // The editor shows the reset at once, so the next drag starts from where the control is.
    if (editControlLayout) editControlLayout->Apply();
    PlayClick();
}

void Setting::HandleQuality() {
    const int quality = Store().GetInt(keys::Quality);
    if (IsLevel(quality)) Levels()[static_cast<std::size_t>(quality)].Apply(engine::PostProcessVolume::First());
}

void Setting::ShowSoundSwitch(bool on) {
    SetShown(switchOnSound, on);
    SetShown(switchOffSound, !on);
}

// Lights the highlight of the button whose index is the level and puts out the others. A value
// that is no level clears the description, and if no button has that index, no highlight stays
// lit.
void Setting::ShowQualityButtons(int quality) {
    for (std::size_t i = 0; i < listButton.size(); ++i) {
        engine::GameObject* button = listButton[i];
        if (button && button->transform().childCount() > 0)
            button->transform().GetChild(0)->gameObject().SetActive(static_cast<int>(i) == quality);
    }
    if (qualityText) qualityText->SetText(IsLevel(quality) ? Levels()[static_cast<std::size_t>(quality)].about : "");
}

void Setting::ShowPercent(engine::Text* text, float volume) {
    // Rounded, not cut off: 0.996 shows as "100%" where a plain cast would give 99.
    if (text) text->SetText(std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%");
}

}  // namespace game
