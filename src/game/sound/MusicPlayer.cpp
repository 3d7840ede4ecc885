/*
 * Runs two decks, music and ambience, through the same two steps: Ask records the wanted name and
 * its clip, and Switch swaps the clip in once it is ready. Ask tries the switch at once and
 * OnFrameEnd tries again each frame, so a clip still being prepared takes over later. Loudness is
 * handled apart from this: each deck fades its own voice, while FollowSettings moves the whole
 * music bus by the stored settings and the ducks.
 */
#include "game/sound/MusicPlayer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/content/music/MusicClips.h"
#include "game/content/music/MusicTracks.h"
#include "game/profile/PrefKeys.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace game {

namespace {

// Until the settings have written their first-run values, sound is on at full music
// volume, which is what they will write.
bool SoundOn(const engine::PreferenceStore& store) {
    return store.GetString(keys::FirstSound).empty() || store.GetString(keys::Sound) == "OK";
}

float MusicVolume(const engine::PreferenceStore& store) {
    if (store.GetString(keys::FirstMusicSlider).empty()) return 1.0f;
    const float volume = store.GetFloat(keys::MusicSlider);
    // A NaN would pass straight through the clamp, so a value that is not finite is turned into
    // silence first.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

bool Loops(const engine::AudioClip& clip) {
    const engine::MusicTrack* track = MusicTracksContent().Get().Find(clip.name());
    return track && track->loops();
}

// Pause is bit 1 and Cinematic bit 2, so with both held the mask is 3, and clearing one leaves the
// other ducking.
unsigned Bit(MusicDuck reason) { return 1u << static_cast<unsigned>(reason); }

}  // namespace

MusicPlayer::MusicPlayer(engine::AudioSystem& audio) : audio_(audio) {
    assert(!Instance && "one music player at a time");
    Instance = this;
}

MusicPlayer::~MusicPlayer() {
    for (const Deck* deck : {&music_, &ambience_})
        if (deck->voice) mixer().Stop(deck->voice);
    if (Instance == this) Instance = nullptr;
}

void MusicPlayer::Play(std::string_view track, std::string_view ambience) {
    Ask(music_, track, false);
    Ask(ambience_, ambience, false);
    // A filled victory_ also marks these three clips as already fetched, so later calls skip the
    // block.
    if (audio_.hasOutput() && !victory_) {
        // Rendered after what was asked for, while the first scenes play, so the menu and the
        // result panel do not wait for theirs.
        hub_ = MusicClip(kHubTrack);
        victory_ = MusicClip(kVictoryTrack);
        defeat_ = MusicClip(kDefeatTrack);
    }
}

void MusicPlayer::PlayVictory() { Ask(music_, kVictoryTrack, true); }

void MusicPlayer::PlayDefeat() { Ask(music_, kDefeatTrack, true); }

void MusicPlayer::SetDuck(MusicDuck reason, bool ducked) {
    ducks_ = ducked ? ducks_ | Bit(reason) : ducks_ & ~Bit(reason);
    FollowSettings();
}

void MusicPlayer::OnFrameEnd() {
    // The store is polled here each frame, which is how a changed setting reaches the mixer.
    FollowSettings();
    if (!audio_.hasOutput()) return;
    if (!hadOutput_) {
        hadOutput_ = true;
        // The names are copied because Ask writes to the very strings that the views would
        // otherwise point into.
        if (!music_.playing && !music_.switching) Play(std::string(music_.name), std::string(ambience_.name));
    }
    for (Deck* deck : {&music_, &ambience_}) {
        // Clearing `playing` matters as well as the voice: otherwise asking for the same sting
        // again would look like "already playing" and stay silent.
        if (deck->voice && !mixer().IsPlaying(deck->voice)) {  // a sting that has ended
            deck->voice = 0;
            deck->playing = nullptr;
        }
        Switch(*deck);
    }
}

void MusicPlayer::OnSceneChange() {
    ducks_ = 0;
    FollowSettings();
}

void MusicPlayer::OnQuit() {
    for (Deck* deck : {&music_, &ambience_}) {
        if (deck->voice) mixer().Stop(deck->voice);
        *deck = {};
    }
}

void MusicPlayer::Ask(Deck& deck, std::string_view name, bool sting) {
    // Recorded before the output check, so that OnFrameEnd can ask again by name if an output
    // opens later.
    deck.name = name;
    if (!audio_.hasOutput()) return;
    engine::AudioClipRef clip = name.empty() ? nullptr : MusicClip(name);
    if (!name.empty() && !clip) engine::Log::Warning("music: there is no track \"" + deck.name + "\"; playing on without it");
    // This also cancels a pending change: if the menu theme plays, a stage track is asked for and
    // then the menu again, the theme simply continues.
    if (clip && clip == deck.playing) {  // already playing: carry on
        deck.next = nullptr;
        deck.switching = false;
        return;
    }
    deck.next = std::move(clip);
    deck.switching = true;
    // Set before Switch, which reads it now or on a later frame when the clip is ready.
    if (&deck == &music_) stingNext_ = sting;
    Switch(deck);
}

void MusicPlayer::Switch(Deck& deck) {
    // The old sound plays on until the new one is ready, so a change never leaves a gap.
    if (!deck.switching || (deck.next && !deck.next->ready())) return;
    const bool sting = &deck == &music_ && stingNext_;
    if (deck.voice) mixer().Fade(deck.voice, 0.0f, sting ? kStingLeadOutSeconds : kCrossfadeSeconds, true);
    deck.voice = 0;
    deck.playing = std::move(deck.next);
    deck.next = nullptr;
    deck.switching = false;
    if (!deck.playing) return;
    // A sting starts at full volume over the old music's 0.6 second fade; other tracks start at 0
    // and rise over 1.5 seconds.
    deck.voice = mixer().Play(deck.playing, {.volume = sting ? 1.0f : 0.0f,
                                             .loop = Loops(*deck.playing),
                                             .mute = false,
                                             .bus = engine::AudioBus::Music});
    if (!sting) mixer().Fade(deck.voice, 1.0f, kCrossfadeSeconds);
}

void MusicPlayer::FollowSettings() {
    const engine::PreferenceStore& store = engine::PreferenceStore::Current();
    const float setting = SoundOn(store) ? MusicVolume(store) : 0.0f;
    const float volume = setting * (ducks_ ? kDuckedVolume : 1.0f);
    // Without this return the glide would be started afresh every frame. A setting of 0.8 gives
    // 0.8, or 0.24 when ducked, and a second duck reason changes nothing.
    if (volume == busVolume_) return;
    // A changed setting takes precedence over a duck. The first call always counts as one, since
    // -1 is no possible setting.
    const float seconds = setting != settingVolume_ ? kSettingSeconds : ducks_ ? kDuckSeconds : kUnduckSeconds;
    settingVolume_ = setting;
    busVolume_ = volume;
    mixer().SetBusVolume(engine::AudioBus::Music, volume, seconds);
}

engine::Mixer& MusicPlayer::mixer() { return audio_.mixer(); }

}  // namespace game
