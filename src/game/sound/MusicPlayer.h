#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/EngineSystem.h"

#include <string>
#include <string_view>

namespace engine {
class AudioSystem;
}

namespace game {

// Why the music is turned down for a while; each reason is set and cleared on its own.
enum class MusicDuck { Pause, Cinematic };

// The game's music and the stage's ambience, for the whole run. Each scene says what it
// wants to hear (a MusicCue, or Play); the player crossfades from what plays to it once
// the new track has been rendered in the background, so nothing waits for it. It follows
// the sound switch and the music volume from the store at once, and the master volume
// through the listener, which scales every sound. Without an audio output (headless runs)
// it renders and plays nothing and only remembers what was asked for.
class MusicPlayer : public engine::EngineSystem {
public:
    static constexpr float kCrossfadeSeconds = 1.5f;
    static constexpr float kStingLeadOutSeconds = 0.6f;  // the music's fade under a sting
    static constexpr float kDuckedVolume = 0.3f;
    static constexpr float kDuckSeconds = 0.35f;
    static constexpr float kUnduckSeconds = 0.8f;
    // A settings change is heard at once; this short glide only keeps it from clicking.
    static constexpr float kSettingSeconds = 0.005f;
    // The menu theme: every match comes back to it, so it is rendered early and kept.
    static constexpr std::string_view kHubTrack = "menu";
    static constexpr std::string_view kVictoryTrack = "victory";
    static constexpr std::string_view kDefeatTrack = "defeat";

    // The player of the run, while one exists.
    static inline MusicPlayer* Instance = nullptr;

    explicit MusicPlayer(engine::AudioSystem& audio);
    ~MusicPlayer() override;
    MusicPlayer(const MusicPlayer&) = delete;
    MusicPlayer& operator=(const MusicPlayer&) = delete;

    // The music and ambience to hear from now on, by track name; an empty name is silence.
    // Asking for what already plays changes nothing.
    void Play(std::string_view track, std::string_view ambience = {});
    // The result panel's stings: the music gives way to a short piece that plays once;
    // the ambience plays on under it.
    void PlayVictory();
    void PlayDefeat();
    // Turns the music and ambience down while any reason holds (the pause panel, the main
    // skill's cinematic). A scene change ends every duck, since what asked is gone.
    void SetDuck(MusicDuck reason, bool ducked);

    const std::string& track() const { return music_.name; }  // asked for last
    const std::string& ambience() const { return ambience_.name; }
    bool ducked() const { return ducks_ != 0; }

    void OnFrameEnd() override;
    void OnSceneChange() override;
    void OnQuit() override;

private:
    // One stream of sound: what was asked for, what plays, and what waits to take over.
    struct Deck {
        std::string name;
        engine::AudioClipRef playing;
        engine::Mixer::VoiceId voice = 0;
        engine::AudioClipRef next;
        bool switching = false;  // `next` (or silence) is to replace `playing`
    };

    void Ask(Deck& deck, std::string_view name, bool sting);
    void Switch(Deck& deck);
    void FollowSettings();
    engine::Mixer& mixer();

    engine::AudioSystem& audio_;
    Deck music_;
    Deck ambience_;
    bool stingNext_ = false;  // the music deck's next clip is a sting
    engine::AudioClipRef hub_;
    engine::AudioClipRef victory_;
    engine::AudioClipRef defeat_;
    bool hadOutput_ = false;  // an output that opens after a scene asked still gets its music
    unsigned ducks_ = 0;
    float settingVolume_ = -1.0f;  // what the store asked for last; -1 before the first look
    float busVolume_ = -1.0f;
};

}  // namespace game
