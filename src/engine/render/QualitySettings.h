#pragma once

namespace engine {

enum class ShadowQuality { Disable, HardOnly };

// The player's graphics quality: anti-aliasing samples and shadows. Kept in headless runs
// too, so the settings page behaves the same there.
class QualitySettings {
public:
    // 0, 2, 4 or 8 samples of multisample anti-aliasing; other counts take the nearest
    // supported one below.
    static int AntiAliasing();
    static void SetAntiAliasing(int samples);

    static ShadowQuality Shadows();
    static void SetShadows(ShadowQuality shadows);
};

}  // namespace engine
