#include "game/content/sounds/SoundTemplates.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/menu/AutoDestroyObject.h"

namespace game {

namespace {
// Sounds play on real time while a match's clock runs 1.25 times as fast, so a clip lasts
// that many more game seconds; the margin allows for removal happening only at frame ends.
constexpr float kFastestClockRate = 1.25f;
constexpr float kFrameMargin = 0.05f;

float SelfEndingSoundSeconds(const engine::AudioClip& clip) {
    return clip.lengthSeconds() * kFastestClockRate + kFrameMargin;
}

}  // namespace

engine::Prefab SoundTemplate(engine::AudioClipRef clip) {
    const std::string name = "Sound " + clip->name();
    return engine::Prefab(name, [clip = std::move(clip)](engine::GameObject& root) {
        root.AddComponent<engine::AudioSource>(clip, engine::VoiceSettings{}, true);
    });
}

engine::Prefab SelfEndingSoundTemplate(engine::AudioClipRef clip) {
    const std::string name = "Sound " + clip->name();
    const float seconds = SelfEndingSoundSeconds(*clip);
    return engine::Prefab(name, [clip = std::move(clip), seconds](engine::GameObject& root) {
        root.AddComponent<engine::AudioSource>(clip, engine::VoiceSettings{}, true);
        root.AddComponent<AutoDestroyObject>().timeDelay = seconds;
    });
}

}  // namespace game
