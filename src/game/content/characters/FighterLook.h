#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace game {

// One shape of a fighter's model, fixed to one bone of the standard skeleton. Sizes and
// offsets are metres in the bone's axes at rest (+x the figure's left, +y up, +z forward).
struct BodyPart {
    enum class Shape {
        Ellipsoid,  // a sphere stretched to `size`
        Box,
        Cylinder,   // along y
        Cone,       // along y, base at the centre's y - size.y / 2
        Taper,      // a rounded limb along -y: size.x the radius at the top, size.z at the foot, size.y the length
        Torso,      // a chest: an egg widest near its top, `size` its full extents
    };

    int bone = 0;  // HumanoidSkeleton index
    Shape shape = Shape::Ellipsoid;
    glm::vec3 size{0.1f};
    glm::vec3 offset{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec3 colour{1.0f};
    bool glows = false;  // drawn with the fighter's glowing material instead
};

// How one character looks: build, palette and the pieces that give it its silhouette.
struct FighterLook {
    std::string title;  // what the character is, for the docs and the showcase
    float height = 1.8f;
    float limbScale = 1.0f;
    float shoulderSpread = 1.0f;  // upper arms this many times further out than the plain skeleton
    float hipSpread = 1.0f;

    // Thickness of the base body, metres.
    float chestWidth = 0.42f;
    float chestDepth = 0.26f;
    float waistWidth = 0.32f;
    float armRadius = 0.062f;
    float legRadius = 0.09f;
    float fistSize = 0.135f;
    float footLength = 0.28f;
    float headSize = 0.265f;

    // Palette, display colours.
    glm::vec3 skin{0.9f, 0.7f, 0.55f};
    glm::vec3 top{0.8f, 0.2f, 0.2f};     // chest, belly and sleeves
    glm::vec3 bottom{0.2f, 0.2f, 0.25f};  // hips and legs
    glm::vec3 gloves{0.9f, 0.9f, 0.9f};
    glm::vec3 boots{0.15f, 0.15f, 0.18f};
    glm::vec3 glow{1.0f, 0.6f, 0.2f};    // emission of the glowing pieces
    glm::vec3 rim{1.0f, 0.8f, 0.6f};     // rim light
    int sleeves = 0;                      // 0 bare arms, 1 upper arms covered, 2 down to the wrists
    bool trousers = true;                 // legs in `bottom`, else bare shins in `skin`

    std::vector<BodyPart> pieces;  // hair, pads, belts, coats...
};

constexpr int kFighterCount = 6;

// The look of character 0..5; out of range is an error (std::out_of_range naming it).
const FighterLook& FighterLookOf(int character);

}  // namespace game
