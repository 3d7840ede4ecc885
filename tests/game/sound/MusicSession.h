#pragma once

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/content/music/MusicClips.h"
#include "game/sound/MusicPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace musictest {

inline constexpr double kFrame = 1.0 / 120.0;
inline constexpr int kFramesPerGameFrame = engine::kAudioSampleRate / 120;

// A track's clip with its samples there, so asking for it switches at once. The clips are
// kept for the whole test program, so each track renders once however many tests hear it.
inline engine::AudioClipRef Ready(std::string_view name) {
    static std::vector<engine::AudioClipRef> kept;
    engine::AudioClipRef clip = game::MusicClip(name);
    if (clip) {
        clip->WaitUntilReady();
        kept.push_back(clip);
    }
    return clip;
}

// The music player on a headless engine whose mix a test hears: every frame of the game is
// followed by that frame's worth of sound, rendered offline as a device would pull it. The
// same steps in two sessions give the same samples, so one can be the other's reference.
// Without an output the session is a headless run, which plays no music.
class MusicSession {
public:
    explicit MusicSession(bool withOutput = true) {
        engine::PreferenceStore::SetCurrent(store.get());
        if (withOutput) audio.OpenOfflineOutput();
        engine.AddSystem(audio);
        engine.AddSystem(player);
    }
    ~MusicSession() {
        engine.Shutdown();
        engine::PreferenceStore::SetCurrent(nullptr);
    }
    MusicSession(const MusicSession&) = delete;
    MusicSession& operator=(const MusicSession&) = delete;

    // Interleaved stereo, `seconds` of game frames and their sound.
    std::vector<float> Listen(double seconds) {
        std::vector<float> heard;
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        std::vector<float> buffer(static_cast<std::size_t>(kFramesPerGameFrame) * 2);
        for (int i = 0; i < frames; ++i) {
            engine.RunFrame(kFrame);
            audio.mixer().Render(buffer.data(), kFramesPerGameFrame);
            heard.insert(heard.end(), buffer.begin(), buffer.end());
        }
        return heard;
    }

    // Declared first, so the store outlives the systems and the engine.
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    engine::AudioSystem audio;
    game::MusicPlayer player{audio};
    engine::Engine engine;
};

inline float Rms(const std::vector<float>& stereo, double fromSeconds = 0.0, double toSeconds = 1e9) {
        const std::size_t begin = std::min(stereo.size(), static_cast<std::size_t>(fromSeconds * engine::kAudioSampleRate) * 2);
        const std::size_t end = std::min(stereo.size(), static_cast<std::size_t>(toSeconds * engine::kAudioSampleRate) * 2);
        double sum = 0.0;
        for (std::size_t i = begin; i < end; ++i) sum += double(stereo[i]) * stereo[i];
        return end > begin ? static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin))) : 0.0f;
    }
inline float Peak(const std::vector<float>& stereo, double fromSeconds = 0.0, double toSeconds = 1e9) {
        const std::size_t begin = std::min(stereo.size(), static_cast<std::size_t>(fromSeconds * engine::kAudioSampleRate) * 2);
        const std::size_t end = std::min(stereo.size(), static_cast<std::size_t>(toSeconds * engine::kAudioSampleRate) * 2);
        float peak = 0.0f;
        for (std::size_t i = begin; i < end; ++i) peak = std::max(peak, std::abs(stereo[i]));
        return peak;
    }
inline float Decibels(float ratio) { return 20.0f * std::log10(ratio); }

// The largest difference between what was heard and `scale` times a reference, from
// `fromFrame` on: how far one listening is from being the other turned up or down.
inline float Departure(const std::vector<float>& heard, const std::vector<float>& reference, float scale,
                       std::size_t fromFrame = 0) {
    float largest = 0.0f;
    for (std::size_t i = fromFrame * 2; i < std::min(heard.size(), reference.size()); ++i)
        largest = std::max(largest, std::abs(heard[i] - scale * reference[i]));
    return largest;
}

}  // namespace musictest
