#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace engine {

// Screen effects of the cameras that draw to the screen. The volume is on while its
// component is enabled; each effect has its own switch. Cameras that draw into render
// textures get none of them.
class PostProcessVolume : public Component {
public:
    struct Vignette {
        bool enabled = false;
        float intensity = 0.4f;   // darkening at the corners, 0 to 1
        float smoothness = 0.45f; // width of the falloff
        glm::vec3 colour{0.0f};
    };
    struct AmbientOcclusion {
        bool enabled = false;
        float intensity = 1.0f;
        float radius = 0.6f;      // world units searched around each point
    };
    struct Bloom {
        bool enabled = false;
        float intensity = 0.8f;
        float threshold = 1.0f;   // linear brightness where the glow starts
        float softKnee = 0.5f;
        glm::vec3 tint{1.0f};
    };
    struct DepthOfField {
        bool enabled = false;
        float focusDistance = 10.0f;  // distance from the camera that stays sharp
        float aperture = 5.6f;        // f-number: smaller blurs more
        float focalLength = 50.0f;    // millimetres: longer blurs more
        float maxBlur = 0.012f;       // largest blur radius, as a share of the picture height
    };
    struct MotionBlur {
        bool enabled = false;
        float intensity = 0.5f;   // share of the frame's motion smeared, 0 to 1
    };
    struct ChromaticAberration {
        bool enabled = false;
        float intensity = 0.4f;   // 0 to 1
    };

    Vignette vignette;
    AmbientOcclusion ambientOcclusion;
    Bloom bloom;
    DepthOfField depthOfField;
    MotionBlur motionBlur;
    ChromaticAberration chromaticAberration;

    // The first volume on an active object, enabled or not, so a settings page can turn
    // a disabled one back on.
    static PostProcessVolume* First();
};

}  // namespace engine
