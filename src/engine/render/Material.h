#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// A procedural pattern mixed between the base colour and `patternColour`.
enum class TexturePattern { None, Checker, Gradient, Noise };
// Where the pattern is laid out: the mesh's texture coordinates, or world x/z (floors)
// and world y (gradients), so neighbouring objects line up.
enum class PatternSpace { Uv, World };
enum class BlendMode { Opaque, Alpha, Additive };

// How a surface looks. Renderers hold materials by shared pointer: one material may be
// shared by many renderers, and changing it changes all of them. Colours are display
// colours; emission is added light, and may go above 1 to feed bloom.
class Material {
public:
    glm::vec4 baseColour{1.0f};  // alpha is used with Alpha blending
    glm::vec3 emission{0.0f};
    float emissionIntensity = 1.0f;
    glm::vec3 rimColour{1.0f};
    float rimStrength = 0.0f;    // 0 turns the rim light off
    float rimPower = 3.0f;       // larger is a thinner rim
    // A line drawn round the silhouette: the surface again, pushed out by `outlineWidth`
    // (world units) and showing only its inner side, in `outlineColour`. Opaque surfaces
    // only; 0 draws none.
    float outlineWidth = 0.0f;
    glm::vec3 outlineColour{0.0f};
    // 0 takes on the tint of coloured light; 1 keeps the surface's own colours under it,
    // taking only the light's brightness (figures that must read on any stage).
    float colourConstancy = 0.0f;
    float smoothness = 0.35f;    // 0 matte to 1 glossy
    float specular = 0.3f;       // strength of the highlight
    bool lit = true;             // unlit surfaces show base colour and emission only
    bool doubleSided = false;
    bool fog = true;             // backdrops that are the fog themselves opt out
    BlendMode blend = BlendMode::Opaque;

    TexturePattern pattern = TexturePattern::None;
    PatternSpace patternSpace = PatternSpace::Uv;
    glm::vec4 patternColour{0.0f, 0.0f, 0.0f, 1.0f};
    float patternScale = 4.0f;   // checker squares or noise cells a unit (or across the uv span)

    // Scales everything the surface shows, light, emission and fog alike: 1 as it is, 0
    // black. A material shared by many renderers dims them all at once.
    float brightness = 1.0f;
};

}  // namespace engine
