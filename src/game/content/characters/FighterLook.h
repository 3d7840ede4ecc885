#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// How one character looks, as read from assets/fighters/characters.json. Colours are named
// ("skin", "top", ...) and looked up in the look's palette, so an alternate palette
// recolours every garment that uses a name. Lengths are metres unless said otherwise.

// The figure under the clothes.
struct FighterBuild {
    float height = 1.8f;
    float limbScale = 1.0f;
    float shoulderSpread = 1.0f;  // upper arms this many times further out than the plain skeleton
    float hipSpread = 1.0f;
    glm::vec2 chest{0.44f, 0.27f};  // full width and depth
    glm::vec2 waist{0.32f, 0.22f};
    glm::vec2 hips{0.36f, 0.24f};
    float neck = 0.055f;  // radius
    float arm = 0.062f;   // upper-arm radius
    float leg = 0.09f;    // thigh radius
    float hand = 0.13f;   // size of a fist
    float foot = 0.27f;   // length of a foot
    float head = 0.26f;   // height of the head
};

struct FighterFace {
    float eyeSize = 1.0f;
    float eyeSpacing = 1.0f;
    bool eyesGlow = false;  // the irises drawn in the glow colour
    float browTilt = 0.0f;  // degrees; above 0 the inner ends come down (a fierce look)
    float browWeight = 1.0f;
    float nose = 1.0f;
    float mouth = 1.0f;  // width
    float jaw = 1.0f;    // width of the jaw against the cheeks
    bool beard = false;
};

enum class HairStyle { None, Cropped, Spiky, Crest, Long, Ponytail };

struct FighterHair {
    HairStyle style = HairStyle::Cropped;
    std::string colour = "hair";
    std::string cap;  // the cap under spikes or a crest; empty for the hair colour, "none" for bare
    float volume = 1.0f;
    float length = 1.0f;
    int fringe = 0;  // locks over the forehead
};

enum class Headwear { None, Headband, Hood, Helm };

struct FighterHeadwear {
    Headwear kind = Headwear::None;
    std::string colour;
    std::string trim;  // a hood's lining, a helm's crest
    bool tails = false;  // a headband's trailing ends
};

// Painted onto the body: the torso and sleeves to `sleeves` (0 none, 1 to the wrist);
// `crop` bares the belly this share of the way from the waist to the chest.
struct Shirt {
    std::string colour;
    float sleeves = 0.0f;
    float crop = 0.0f;
};

// Painted onto the hips and legs down to `length` (1 the ankle); `bagginess` widens them,
// `cuff` flares their hems.
struct Trousers {
    std::string colour;
    float length = 1.0f;
    float bagginess = 0.0f;
    float cuff = 0.0f;
};

enum class Collar { None, Stand, High };

// A coat over the torso: open at the front by `openTop` degrees either side at the collar,
// `openWaist` at the belt and `openHem` at the hem, reaching `hem` metres below the belt;
// sleeves to `sleeves` (share of the arm), flaring by `sleeveFlare`.
struct Jacket {
    std::string colour;
    std::string lining;
    float openTop = 30.0f;
    float openWaist = 0.0f;
    float openHem = 20.0f;
    float hem = 0.1f;
    float flare = 0.2f;
    float sleeves = 1.0f;
    float sleeveFlare = 0.0f;
    Collar collar = Collar::None;
};

// A skirt, robe or tabard from the belt down to `length` (share of the leg), flaring by
// `flare`; `panels` are arcs in degrees (0 ahead, 90 the figure's left) that it covers.
struct Skirt {
    std::string colour;
    std::string lining;
    float length = 0.5f;
    float flare = 0.3f;
    std::vector<glm::vec2> panels{{-180.0f, 180.0f}};
};

struct Belt {
    std::string colour;
    std::string buckle;
    float width = 0.05f;
    float sash = 0.0f;  // length of the knot's hanging ends; 0 none
    bool buckleGlows = false;
};

// Hands and the forearm to `cuff` (share of the forearm); `bulk` above 1 makes gauntlets.
struct Gloves {
    std::string colour;
    float cuff = 0.2f;
    float bulk = 1.0f;
};

// Feet and the shin up to `height` (share of the shin).
struct Boots {
    std::string colour;
    float height = 0.15f;
    float bulk = 1.0f;
};

struct Plate {
    std::string colour;
};

struct Pauldrons {
    std::string colour;
    std::string trim;
    float size = 1.0f;
    int layers = 2;
    bool left = true;
    bool right = true;
};

// A ring round a limb or the torso, `at` the share along its bone.
struct Band {
    int bone = 0;
    float at = 0.5f;
    float width = 0.03f;
    std::string colour;
    bool glows = false;
    bool pair = false;  // and the same on the right
};

// A free shape fixed to one bone, for what no garment covers. Sizes and offsets are in the
// bone's axes at rest (+x the figure's left, +y up, +z forward).
struct BodyPart {
    enum class Shape { Ellipsoid, Box, Cone, Cylinder };

    int bone = 0;  // HumanoidSkeleton index
    Shape shape = Shape::Ellipsoid;
    glm::vec3 size{0.1f};
    glm::vec3 offset{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    std::string colour;
    bool glows = false;
    bool pair = false;
};

struct Outfit {
    std::optional<Shirt> shirt;
    std::optional<Trousers> trousers;
    std::optional<Jacket> jacket;
    std::vector<Skirt> skirts;
    std::optional<Belt> belt;
    std::optional<Gloves> gloves;
    std::optional<Boots> boots;
    std::optional<Plate> plate;
    std::optional<Pauldrons> pauldrons;
    std::vector<Band> bands;
};

// The surface of the whole figure.
struct FighterFinish {
    float smoothness = 0.38f;
    float specular = 0.24f;
    float rimStrength = 0.55f;
    float rimPower = 2.6f;
    float colourConstancy = 0.75f;  // how much of its own colours a fighter keeps under a stage's tinted light
    float outlineWidth = 0.012f;
    float glowIntensity = 1.4f;
};

struct FighterLook {
    std::string name;   // "Striker"
    std::string title;  // what the character is, for the docs and the showcase
    FighterBuild build;
    FighterFace face;
    FighterHair hair;
    FighterHeadwear headwear;
    Outfit outfit;
    std::vector<BodyPart> pieces;
    std::map<std::string, glm::vec3> palette;  // display colours by name
    FighterFinish finish;

    // The named colour of the palette; the reader has checked every name a look uses.
    glm::vec3 Colour(const std::string& name) const;
};

constexpr int kFighterCount = 6;

// A character is drawn in its own colours, or, as the opponent of a mirror match, in its
// alternate ones so the two fighters are told apart.
enum class LookVariant { Primary, Alternate };

// The look of character 0..5; out of range is an error (std::out_of_range naming it).
const FighterLook& FighterLookOf(int character, LookVariant variant = LookVariant::Primary);

}  // namespace game
