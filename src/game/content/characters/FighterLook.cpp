/*
 * Holds the six fighters' looks as data: body measures, colours and a list of simple shapes fixed
 * to named bones. A builder function per fighter fills a FighterLook, using Part for a single
 * piece and Pair for one that is mirrored on the other side. Looks gathers the results in a table
 * on first use, and FighterLookOf hands out an entry by character number after checking the range.
 * The order of the table is what ties a number to a fighter.
 */
#include "game/content/characters/FighterLook.h"

#include "engine/anim/HumanoidSkeleton.h"

#include <array>
#include <stdexcept>
#include <string>

namespace game {
namespace {

using Shape = BodyPart::Shape;

int Bone(std::string_view name) { return engine::HumanoidSkeleton::FindBone(name); }

// The bone is resolved from its name here, so a piece carries an index and no text. Offsets are
// counted from that bone, with +y up and +z ahead, and turns are in degrees.
BodyPart Part(std::string_view bone, Shape shape, glm::vec3 size, glm::vec3 offset, glm::vec3 rotation,
              glm::vec3 colour, bool glows = false) {
    BodyPart part;
    part.bone = Bone(bone);
    part.shape = shape;
    part.size = size;
    part.offset = offset;
    part.rotation = rotation;
    part.colour = colour;
    part.glows = glows;
    return part;
}

// The same piece on the figure's left (+x) and, mirrored, on its right.
void Pair(std::vector<BodyPart>& pieces, std::string_view leftBone, Shape shape, glm::vec3 size, glm::vec3 offset,
          glm::vec3 rotation, glm::vec3 colour, bool glows = false) {
    // Copied into a string because the name of the right bone is put together from it.
    const std::string left(leftBone);
    // Drops four letters and puts "Right" before the rest, so "LeftShoulder" becomes
    // "RightShoulder". The name must therefore begin with "Left"; a shorter one than four letters
    // makes substr throw.
    const std::string right = "Right" + left.substr(4);
    pieces.push_back(Part(left, shape, size, offset, rotation, colour, glows));
    // Mirrors across the plane between left and right: x changes sign, and so do the turns about y
    // and z, while a turn about x looks the same from both sides. An offset of 0.15 with a turn of
    // -18 about z becomes -0.15 with 18.
    pieces.push_back(Part(right, shape, size, {-offset.x, offset.y, offset.z}, {rotation.x, -rotation.y, -rotation.z},
                          colour, glows));
}

constexpr glm::vec3 kNoTurn{0.0f};

// A balanced martial artist: red jacket, white trousers, spiky black hair and a headband
// whose tails trail behind.
FighterLook Striker() {
    // Measures that a builder leaves unset, such as limbScale here, keep whatever FighterLook
    // starts with. That holds for the other fighters too.
    FighterLook look;
    look.title = "Striker: a balanced martial artist in a red jacket and headband";
    look.height = 1.78f;
    look.chestWidth = 0.47f;
    look.chestDepth = 0.29f;
    look.waistWidth = 0.34f;
    look.armRadius = 0.064f;
    look.legRadius = 0.09f;
    look.fistSize = 0.14f;
    look.footLength = 0.27f;
    look.headSize = 0.265f;
    look.skin = {0.93f, 0.72f, 0.56f};
    look.top = {0.82f, 0.1f, 0.09f};
    look.bottom = {0.93f, 0.91f, 0.86f};
    look.gloves = {0.96f, 0.94f, 0.9f};
    look.boots = {0.18f, 0.1f, 0.09f};
    look.glow = {1.0f, 0.55f, 0.12f};
    look.rim = {1.0f, 0.72f, 0.45f};
    look.sleeves = 1;
    const glm::vec3 hair{0.08f, 0.07f, 0.09f};
    const glm::vec3 darkRed{0.45f, 0.05f, 0.05f};
    // A reference, so the pieces go straight into the look that is returned.
    auto& p = look.pieces;
    p.push_back(Part("Head", Shape::Ellipsoid, {0.24f, 0.18f, 0.26f}, {0, 0.185f, -0.015f}, kNoTurn, hair));
    // Turns in degrees, one spike per entry.
    const std::array<glm::vec3, 6> spikes = {{{0, 40, 0}, {-25, 20, 0}, {-40, -25, 0}, {-15, -10, 30}, {-15, 10, -30},
                                               {-60, 0, 0}}};
    // The foot of a spike is shifted the way it leans. The turn {-15, 10, -30} moves it by 0.045
    // in x and -0.0135 in z, to {0.045, 0.23, -0.0535}. Without this the spikes would grow from a
    // single point.
    for (const glm::vec3& turn : spikes)
        p.push_back(Part("Head", Shape::Cone, {0.1f, 0.22f, 0.1f},
                         glm::vec3(0.0f, 0.23f, -0.04f) + glm::vec3(turn.z * -0.0015f, 0.0f, turn.x * 0.0009f), turn, hair));
    // Wears the jacket's colour and tips about x by 10 degrees, so it does not sit level on the
    // head.
    p.push_back(Part("Head", Shape::Cylinder, {0.25f, 0.045f, 0.27f}, {0, 0.2f, 0.0f}, {-10, 0, 0},
                     look.top));
    // One number sets both place and slant: 0.035 times 400 gives 14 degrees, and the negative
    // value mirrors both.
    for (const float x : {0.035f, -0.035f})
        p.push_back(Part("Head", Shape::Box, {0.04f, 0.26f, 0.012f}, {x, 0.1f, -0.17f}, {-40, 0, x * 400.0f},
                         look.top));
    // The band is 0.27 deep, so z = -0.135 puts this glowing knot at its back edge.
    p.push_back(Part("Head", Shape::Ellipsoid, {0.055f, 0.055f, 0.055f}, {0, 0.2f, -0.135f}, kNoTurn, look.glow, true));
    p.push_back(Part("Chest", Shape::Box, {0.08f, 0.32f, 0.02f}, {0.065f, 0.11f, 0.138f}, {0, 0, 28}, darkRed));
    // Set 0.003 further in than its partner. The two strips cross at the middle, and at equal
    // depth their front faces would share a plane and flicker.
    p.push_back(Part("Chest", Shape::Box, {0.08f, 0.32f, 0.02f}, {-0.065f, 0.11f, 0.135f}, {0, 0, -28}, darkRed));
    p.push_back(Part("Hips", Shape::Cylinder, {0.4f, 0.065f, 0.3f}, {0, 0.08f, 0}, kNoTurn, {0.06f, 0.05f, 0.06f}));
    // The belt's hanging ends, splayed by 10 degrees each way. They lie at z = 0.155, just ahead
    // of the belt, whose depth of 0.3 reaches 0.15.
    for (const float x : {0.05f, -0.05f})
        p.push_back(Part("Hips", Shape::Box, {0.045f, 0.22f, 0.015f}, {x, -0.03f, 0.155f}, {8, 0, x * 200.0f},
                         {0.06f, 0.05f, 0.06f}));
    Pair(p, "LeftForearm", Shape::Cylinder, {0.105f, 0.09f, 0.105f}, {0, -0.2f, 0}, kNoTurn, look.gloves);
    Pair(p, "LeftHand", Shape::Ellipsoid, {0.09f, 0.05f, 0.05f}, {0, -0.085f, 0.065f}, kNoTurn, look.glow, true);
    return look;
}

// A heavy brawler: broad and bare-chested, with iron gauntlets, one great shoulder plate
// and a yellow crest of hair.
FighterLook Brawler() {
    // The widest measures of the six in chest, waist, arms, legs and fists, on limbs scaled
    // slightly down, which makes the figure look heavy and low.
    FighterLook look;
    look.title = "Brawler: a broad heavyweight with iron gauntlets and a shoulder plate";
    look.height = 1.86f;
    look.limbScale = 0.95f;
    look.shoulderSpread = 1.45f;
    look.hipSpread = 1.3f;
    look.chestWidth = 0.66f;
    look.chestDepth = 0.4f;
    look.waistWidth = 0.5f;
    look.armRadius = 0.098f;
    look.legRadius = 0.125f;
    look.fistSize = 0.21f;
    look.footLength = 0.32f;
    look.headSize = 0.25f;
    look.skin = {0.74f, 0.5f, 0.35f};
    // Gives the jacket the skin's colour, which is how the chest appears bare. It copies the
    // value, so it has to follow the line that sets skin.
    look.top = look.skin;
    look.bottom = {0.28f, 0.42f, 0.16f};
    look.gloves = {0.5f, 0.53f, 0.58f};
    look.boots = {0.22f, 0.14f, 0.08f};
    look.glow = {1.0f, 0.78f, 0.15f};
    look.rim = {1.0f, 0.85f, 0.5f};
    const glm::vec3 iron{0.52f, 0.55f, 0.6f};
    const glm::vec3 leather{0.3f, 0.17f, 0.08f};
    auto& p = look.pieces;
    p.push_back(Part("Head", Shape::Box, {0.06f, 0.1f, 0.28f}, {0, 0.25f, -0.01f}, {-8, 0, 0}, {1.0f, 0.72f, 0.1f}));
    p.push_back(Part("Head", Shape::Ellipsoid, {0.18f, 0.08f, 0.08f}, {0, 0.02f, 0.075f}, kNoTurn, {0.22f, 0.12f, 0.06f}));
    // The front and back straps lie at z = 0.19 and -0.19. With a thickness of 0.03 they reach
    // 0.205, a hair beyond the chest's half depth of 0.2, so they show without floating.
    p.push_back(Part("Chest", Shape::Box, {0.1f, 0.5f, 0.03f}, {0.0f, 0.11f, 0.19f}, {0, 0, 38}, leather));
    p.push_back(Part("Chest", Shape::Box, {0.1f, 0.5f, 0.03f}, {0.0f, 0.11f, -0.19f}, {0, 0, -38}, leather));
    // Added with Part and not Pair on purpose of shape: the plate belongs to the left shoulder
    // alone. The second shell sits further out and turns more steeply, so the two overlap like
    // scales.
    p.push_back(Part("LeftShoulder", Shape::Ellipsoid, {0.3f, 0.2f, 0.32f}, {0.2f, 0.02f, 0}, {0, 0, -22}, iron));
    p.push_back(Part("LeftShoulder", Shape::Ellipsoid, {0.22f, 0.14f, 0.24f}, {0.26f, 0.0f, 0}, {0, 0, -40}, iron));
    p.push_back(Part("LeftShoulder", Shape::Ellipsoid, {0.05f, 0.05f, 0.05f}, {0.22f, 0.1f, 0.08f}, kNoTurn, look.glow,
                     true));
    p.push_back(Part("Hips", Shape::Cylinder, {0.54f, 0.11f, 0.42f}, {0, 0.07f, 0}, kNoTurn, leather));
    // The buckle is centred on the belt's front edge, half of 0.42.
    p.push_back(Part("Hips", Shape::Box, {0.13f, 0.1f, 0.04f}, {0, 0.07f, 0.21f}, kNoTurn, look.glow, true));
    Pair(p, "LeftForearm", Shape::Cylinder, {0.2f, 0.16f, 0.2f}, {0, -0.19f, 0}, kNoTurn, iron);
    // Three knuckle studs per hand, six in total. The x values are symmetric, so mirroring gives
    // the right hand the same row.
    for (const float x : {-0.04f, 0.0f, 0.04f})
        Pair(p, "LeftHand", Shape::Ellipsoid, {0.035f, 0.035f, 0.035f}, {x, -0.1f, 0.09f}, kNoTurn, look.glow, true);
    Pair(p, "LeftShin", Shape::Ellipsoid, {0.17f, 0.14f, 0.12f}, {0, -0.01f, 0.07f}, kNoTurn, iron);
    return look;
}

// A tall caster in a long violet coat with a high collar and trailing tails, silver hair
// down the back and teal runes.
FighterLook Caster() {
    // The tallest of the six, with long limbs and a narrow chest.
    FighterLook look;
    look.title = "Caster: a tall sorcerer in a long violet coat";
    look.height = 1.93f;
    look.limbScale = 1.05f;
    look.chestWidth = 0.4f;
    look.chestDepth = 0.25f;
    look.waistWidth = 0.3f;
    look.armRadius = 0.058f;
    look.legRadius = 0.082f;
    look.fistSize = 0.125f;
    look.headSize = 0.255f;
    look.skin = {0.95f, 0.82f, 0.74f};
    look.top = {0.36f, 0.13f, 0.58f};
    look.bottom = {0.15f, 0.13f, 0.2f};
    look.gloves = {0.12f, 0.08f, 0.16f};
    look.boots = {0.1f, 0.08f, 0.12f};
    look.glow = {0.2f, 1.0f, 0.88f};
    look.rim = {0.55f, 0.9f, 1.0f};
    look.sleeves = 2;
    const glm::vec3 hair{0.88f, 0.9f, 0.96f};
    const glm::vec3 lining{0.1f, 0.45f, 0.5f};
    auto& p = look.pieces;
    p.push_back(Part("Head", Shape::Ellipsoid, {0.245f, 0.19f, 0.265f}, {0, 0.17f, -0.018f}, kNoTurn, hair));
    p.push_back(Part("Head", Shape::Taper, {0.07f, 0.46f, 0.035f}, {0, 0.13f, -0.13f}, {14, 0, 0}, hair));
    // The half turn about x stands the cone on its other end.
    p.push_back(Part("Neck", Shape::Cone, {0.3f, 0.2f, 0.26f}, {0, 0.02f, -0.02f}, {180, 0, 0}, look.top));
    p.push_back(Part("Neck", Shape::Ellipsoid, {0.05f, 0.05f, 0.03f}, {0, -0.02f, 0.13f}, kNoTurn, look.glow, true));
    Pair(p, "LeftUpperArm", Shape::Ellipsoid, {0.16f, 0.12f, 0.17f}, {0.01f, 0.0f, 0}, kNoTurn, look.top);
    // The coat's back panel; a turn of 172 is a half turn less 8 degrees, which gives it a slant.
    p.push_back(Part("Hips", Shape::Cone, {0.56f, 0.86f, 0.2f}, {0, -0.36f, -0.12f}, {172, 0, 0}, look.top));
    // The lining has the same slant but is smaller and lies 0.015 further forward, so it shows on
    // the inner face and the coat frames it.
    p.push_back(Part("Hips", Shape::Cone, {0.5f, 0.8f, 0.17f}, {0, -0.34f, -0.105f}, {172, 0, 0}, lining));
    // Fixed to the thighs and not the hips, so the front panels swing with the legs.
    Pair(p, "LeftThigh", Shape::Cone, {0.24f, 0.66f, 0.08f}, {0.03f, -0.26f, 0.09f}, {184, 0, 0}, look.top);
    // The turn of 4 degrees matches the panel's 184 less a half turn, so the glowing strip runs
    // along the panel's slant.
    Pair(p, "LeftThigh", Shape::Box, {0.02f, 0.6f, 0.03f}, {-0.06f, -0.27f, 0.125f}, {4, 0, 0}, look.glow, true);
    p.push_back(Part("Hips", Shape::Cylinder, {0.33f, 0.05f, 0.27f}, {0, 0.09f, 0}, kNoTurn, {0.1f, 0.06f, 0.14f}));
    // Lies at z = 0.135, the front edge of a belt 0.27 deep. Changing the belt's depth means
    // moving this too.
    p.push_back(Part("Hips", Shape::Ellipsoid, {0.07f, 0.07f, 0.03f}, {0, 0.09f, 0.135f}, kNoTurn, look.glow, true));
    Pair(p, "LeftForearm", Shape::Cylinder, {0.13f, 0.05f, 0.13f}, {0, -0.22f, 0}, kNoTurn, look.glow, true);
    return look;
}

// A hooded mystic: an ivory robe and deep hood with a shadowed face and two glowing eyes,
// wide sleeves and a magenta sash.
FighterLook Mystic() {
    FighterLook look;
    look.title = "Mystic: a hooded figure in an ivory robe with glowing eyes";
    look.height = 1.8f;
    look.chestWidth = 0.41f;
    look.chestDepth = 0.26f;
    look.waistWidth = 0.31f;
    look.armRadius = 0.06f;
    look.legRadius = 0.085f;
    look.fistSize = 0.125f;
    look.headSize = 0.255f;
    // Almost black, which makes the face read as shadow under the hood.
    look.skin = {0.1f, 0.08f, 0.13f};
    look.top = {0.9f, 0.86f, 0.76f};
    look.bottom = {0.82f, 0.78f, 0.68f};
    look.gloves = {0.2f, 0.16f, 0.22f};
    look.boots = {0.38f, 0.26f, 0.16f};
    look.glow = {0.3f, 0.9f, 1.0f};
    look.rim = {0.7f, 0.95f, 1.0f};
    look.sleeves = 2;
    const glm::vec3 sash{0.82f, 0.12f, 0.5f};
    auto& p = look.pieces;
    // Set back by 0.045, so with a depth of 0.33 the hood's front comes to about z = 0.12.
    p.push_back(Part("Head", Shape::Ellipsoid, {0.33f, 0.34f, 0.33f}, {0, 0.15f, -0.045f}, kNoTurn, look.top));
    p.push_back(Part("Neck", Shape::Cone, {0.34f, 0.12f, 0.3f}, {0, -0.03f, 0}, {180, 0, 0}, look.top));
    // The eyes lie at z = 0.125, in front of the hood's surface; further back they would vanish
    // inside it. Each x gives an offset of 0.055 and a slant of 10 degrees, with opposite signs
    // for the two eyes.
    for (const float x : {0.05f, -0.05f})
        p.push_back(Part("Head", Shape::Ellipsoid, {0.055f, 0.028f, 0.03f}, {x * 1.1f, 0.14f, 0.125f}, {0, 0, x * -200.0f},
                         look.glow, true));
    Pair(p, "LeftForearm", Shape::Cone, {0.22f, 0.22f, 0.22f}, {0, -0.17f, 0}, {180, 0, 0}, look.top);
    p.push_back(Part("Hips", Shape::Cone, {0.5f, 0.58f, 0.42f}, {0, -0.2f, 0}, {180, 0, 0}, look.bottom));
    p.push_back(Part("Hips", Shape::Cylinder, {0.35f, 0.07f, 0.29f}, {0, 0.08f, 0}, kNoTurn, sash));
    // The sash's loose end, hung from one hip only, so it is not mirrored.
    p.push_back(Part("Hips", Shape::Box, {0.07f, 0.42f, 0.02f}, {0.1f, -0.14f, 0.16f}, {10, 0, 8}, sash));
    p.push_back(Part("Chest", Shape::Ellipsoid, {0.07f, 0.09f, 0.03f}, {0, 0.12f, 0.14f}, kNoTurn, look.glow, true));
    Pair(p, "LeftShin", Shape::Cylinder, {0.125f, 0.08f, 0.125f}, {0, -0.3f, 0}, kNoTurn, sash);
    return look;
}

// A compact acrobat: small and quick, a bright yellow top, a high pink ponytail and
// glowing green bands.
FighterLook Acrobat() {
    // The shortest of the six, but with the largest headSize, which adds to the compact look.
    FighterLook look;
    look.title = "Acrobat: a compact tumbler with a high ponytail";
    look.height = 1.66f;
    look.limbScale = 1.03f;
    look.chestWidth = 0.36f;
    look.chestDepth = 0.23f;
    look.waistWidth = 0.27f;
    look.armRadius = 0.055f;
    look.legRadius = 0.08f;
    look.fistSize = 0.12f;
    look.footLength = 0.25f;
    look.headSize = 0.27f;
    look.skin = {0.86f, 0.62f, 0.45f};
    look.top = {1.0f, 0.8f, 0.08f};
    look.bottom = {0.1f, 0.1f, 0.13f};
    look.gloves = {0.12f, 0.12f, 0.14f};
    look.boots = {0.96f, 0.38f, 0.6f};
    look.glow = {0.55f, 1.0f, 0.2f};
    look.rim = {1.0f, 0.95f, 0.6f};
    const glm::vec3 hair{0.95f, 0.28f, 0.58f};
    auto& p = look.pieces;
    p.push_back(Part("Head", Shape::Ellipsoid, {0.25f, 0.19f, 0.27f}, {0, 0.185f, -0.017f}, kNoTurn, hair));
    // The knot of the ponytail; the tapered piece after it starts close by and is tipped by 28
    // degrees to trail behind.
    p.push_back(Part("Head", Shape::Ellipsoid, {0.09f, 0.09f, 0.09f}, {0, 0.28f, -0.09f}, kNoTurn, hair));
    p.push_back(Part("Head", Shape::Taper, {0.06f, 0.4f, 0.028f}, {0, 0.27f, -0.13f}, {28, 0, 0}, hair));
    p.push_back(Part("Head", Shape::Ellipsoid, {0.18f, 0.07f, 0.07f}, {0, 0.24f, 0.1f}, {20, 0, 0}, hair));
    p.push_back(Part("Neck", Shape::Cylinder, {0.15f, 0.05f, 0.14f}, {0, 0.01f, 0}, kNoTurn, look.glow, true));
    // Skin-coloured and placed on the Spine bone, so it reads as a bare midriff between top and
    // trousers.
    p.push_back(Part("Spine", Shape::Ellipsoid, {0.26f, 0.16f, 0.2f}, {0, 0.08f, 0}, kNoTurn, look.skin));
    Pair(p, "LeftForearm", Shape::Cylinder, {0.085f, 0.05f, 0.085f}, {0, -0.19f, 0}, kNoTurn, look.glow, true);
    Pair(p, "LeftShin", Shape::Ellipsoid, {0.11f, 0.09f, 0.09f}, {0, 0.0f, 0.05f}, kNoTurn, look.top);
    // Thin glowing strips 0.035 below the foot bone, which light up the soles.
    Pair(p, "LeftFoot", Shape::Box, {0.1f, 0.02f, 0.17f}, {0, -0.035f, 0.07f}, kNoTurn, look.glow, true);
    return look;
}

// An armoured knight: silver plate over blue, great layered pauldrons, a helmet with a
// glowing visor slit and a red crest.
FighterLook Knight() {
    // Broader than the Striker and Caster in shoulders and chest, though short of the Brawler.
    FighterLook look;
    look.title = "Knight: plate armour, great pauldrons and a crested helmet";
    look.height = 1.9f;
    look.limbScale = 0.98f;
    look.shoulderSpread = 1.2f;
    look.hipSpread = 1.1f;
    look.chestWidth = 0.52f;
    look.chestDepth = 0.34f;
    look.waistWidth = 0.38f;
    look.armRadius = 0.078f;
    look.legRadius = 0.105f;
    look.fistSize = 0.16f;
    look.footLength = 0.31f;
    look.headSize = 0.26f;
    look.skin = {0.88f, 0.7f, 0.58f};
    look.top = {0.76f, 0.79f, 0.86f};
    look.bottom = {0.14f, 0.2f, 0.5f};
    look.gloves = {0.7f, 0.73f, 0.8f};
    look.boots = {0.66f, 0.69f, 0.76f};
    look.glow = {0.45f, 0.8f, 1.0f};
    look.rim = {0.7f, 0.85f, 1.0f};
    look.sleeves = 2;
    // A copy of the armour's colour, taken after top is set; a change to top carries over to the
    // plates below.
    const glm::vec3 steel = look.top;
    const glm::vec3 blue{0.12f, 0.26f, 0.78f};
    const glm::vec3 crest{0.86f, 0.1f, 0.1f};
    auto& p = look.pieces;
    p.push_back(Part("Head", Shape::Ellipsoid, {0.29f, 0.3f, 0.31f}, {0, 0.135f, 0.0f}, kNoTurn, steel));
    // The helmet is 0.31 deep and reaches z = 0.155. The slit is centred at 0.145 with a depth of
    // 0.04 and reaches 0.165, so its glow stands 0.01 clear of the steel.
    p.push_back(Part("Head", Shape::Box, {0.17f, 0.03f, 0.04f}, {0, 0.14f, 0.145f}, kNoTurn, look.glow, true));
    p.push_back(Part("Head", Shape::Ellipsoid, {0.05f, 0.16f, 0.3f}, {0, 0.3f, -0.02f}, {-10, 0, 0}, crest));
    p.push_back(Part("Head", Shape::Taper, {0.045f, 0.34f, 0.02f}, {0, 0.3f, -0.14f}, {38, 0, 0}, crest));
    // Three plates per shoulder, each further out, lower, smaller and more steeply turned than the
    // one before: x goes 0.15, 0.2, 0.24 and the turn -18, -35, -45. The blue one in the middle
    // parts the two of steel.
    Pair(p, "LeftShoulder", Shape::Ellipsoid, {0.3f, 0.2f, 0.32f}, {0.15f, 0.03f, 0}, {0, 0, -18}, steel);
    Pair(p, "LeftShoulder", Shape::Ellipsoid, {0.26f, 0.12f, 0.28f}, {0.2f, -0.05f, 0}, {0, 0, -35}, blue);
    Pair(p, "LeftShoulder", Shape::Ellipsoid, {0.22f, 0.1f, 0.24f}, {0.24f, -0.1f, 0}, {0, 0, -45}, steel);
    // Reaches z = 0.19, ahead of the blue cloth on the chest, which ends near 0.175 and would
    // otherwise cover it.
    p.push_back(Part("Chest", Shape::Ellipsoid, {0.09f, 0.09f, 0.04f}, {0, 0.16f, 0.17f}, kNoTurn, look.glow, true));
    p.push_back(Part("Chest", Shape::Box, {0.24f, 0.3f, 0.02f}, {0, 0.05f, 0.165f}, {-6, 0, 0}, blue));
    p.push_back(Part("Hips", Shape::Cylinder, {0.43f, 0.09f, 0.35f}, {0, 0.08f, 0}, kNoTurn, {0.3f, 0.2f, 0.12f}));
    // The cloth hangs before and behind from the Hips bone, with offset and turn reversed in sign
    // for the back.
    p.push_back(Part("Hips", Shape::Box, {0.25f, 0.5f, 0.03f}, {0, -0.2f, 0.16f}, {6, 0, 0}, blue));
    p.push_back(Part("Hips", Shape::Box, {0.3f, 0.5f, 0.03f}, {0, -0.2f, -0.16f}, {-6, 0, 0}, blue));
    Pair(p, "LeftThigh", Shape::Ellipsoid, {0.19f, 0.28f, 0.2f}, {0.02f, -0.06f, 0}, kNoTurn, steel);
    Pair(p, "LeftShin", Shape::Ellipsoid, {0.14f, 0.12f, 0.12f}, {0, -0.01f, 0.06f}, kNoTurn, steel);
    Pair(p, "LeftForearm", Shape::Cylinder, {0.16f, 0.12f, 0.16f}, {0, -0.21f, 0}, kNoTurn, steel);
    return look;
}

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. The language makes that first build happen once even if several threads call
// together.
const std::array<FighterLook, kFighterCount>& Looks() {
    // The place in the list is the character's number, from Striker at 0 to Knight at 5.
    // Reordering gives players other looks. Should kFighterCount grow without a new builder, the
    // added entries would be default looks with no error; if it shrank below six, this would not
    // compile.
    static const std::array<FighterLook, kFighterCount> looks = {Striker(), Brawler(), Caster(),
                                                                 Mystic(),  Acrobat(), Knight()};
    return looks;
}

}  // namespace

// Returns a reference to the shared entry, so nothing is copied and the caller need not keep it
// alive.
const FighterLook& FighterLookOf(int character) {
    // The check has to come before the cast, which would turn -1 into a huge index, and operator[]
    // does no check of its own. With a count of 6, character 6 is refused with the range 0 to 5 in
    // the message.
    if (character < 0 || character >= kFighterCount)
        throw std::out_of_range("no fighter look for character " + std::to_string(character) + " (0 to " +
                                std::to_string(kFighterCount - 1) + ")");
    return Looks()[static_cast<std::size_t>(character)];
}

}  // namespace game
