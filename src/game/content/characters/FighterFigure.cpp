/*
 * Builds the bare body of a fighter as skinned surfaces and runs the assembly of the whole figure.
 * Torso and limbs are profiles along the resting skeleton: stations are picked along a profile,
 * each becomes a ring with size, colour and bone weights, and the rings are lofted into a surface.
 * Clothes that hug the body are not separate geometry here; they recolour and widen the same
 * rings. The heights where clothes begin and end are therefore computed twice, once as seams that
 * force a ring there and once when the ring is painted, and the two must agree. Build() gathers
 * everything into a body mesh and a glowing mesh and uses the figure up.
 */
#include "game/content/characters/FighterFigure.h"

#include "engine/anim/HumanoidSkeleton.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace game {
namespace {

// At() uses the result directly as an index, so the name must be one the skeleton has.
int BoneIndex(std::string_view name) { return engine::HumanoidSkeleton::FindBone(name); }

// A point `station` along a chain of joints, carried on past either end.
BoneBlend ChainBlend(const std::vector<int>& bones, const std::vector<float>& joints, const std::vector<float>& widths,
                     float station) {
    // Needs one more bone than joints, a width for each joint, and joints in rising order. With a
    // joint at 1.00 and a width of 0.05, a station of 0.90 follows bones[k] alone, 1.00 blends it
    // with bones[k + 1], and 1.05 passes on to the next joint. Where two zones overlap, the
    // earlier joint wins.
    for (std::size_t k = 0; k < joints.size(); ++k)
        if (station < joints[k] + widths[k]) {
            if (station > joints[k] - widths[k])
                return BoneBlend::Between(bones[k], bones[k + 1], Ramp(joints[k] - widths[k], joints[k] + widths[k], station));
            return BoneBlend::Of(bones[k]);
        }
    // Past the last blend zone the surface follows the last bone rigidly.
    return BoneBlend::Of(bones.back());
}

// Columns at full detail; Around() turns 20 into 12 and 12 into 8 at coarse detail.
constexpr int kTorsoColumns = 20;
constexpr int kLimbColumns = 12;

}  // namespace

float FighterFigure::Limb::upper() const { return glm::distance(joints[0], joints[1]); }
float FighterFigure::Limb::lower() const { return glm::distance(joints[1], joints[2]); }

// The profiles come last because TorsoProfile() reads look_, origins_ and scale_, and members are
// initialised in the order the header declares them. The look is kept by reference, so it must
// outlive the figure. A height of 1.8 gives a scale of 1, and 1.62 gives 0.9.
FighterFigure::FighterFigure(const FighterLook& look, const BoneOrigins& origins, BodyDetail detail)
    : look_(look),
      origins_(origins),
      detail_(detail),
      scale_(look.build.height / 1.8f),
      torso_(TorsoProfile()),
      head_(HeadProfile()) {}

// Coarse: about three in five columns, in fours, so the points straight ahead, behind and to
// either side, where a part's silhouette is widest, stay on its surface; at least eight, so a
// limb's outline never reads as a square.
int FighterFigure::Around(int columns) const {
    if (detail_ == BodyDetail::Full) return columns;
    // Integer division does the rounding: 20 columns give 12, then 14 / 4 = 3 fours, so 12; 12
    // columns give 7, then 9 / 4 = 2 fours, so 8.
    return std::max(8, (columns * 3 / 5 + 2) / 4 * 4);
}

// At coarse detail 2 becomes 1 and 1 becomes 0, which leaves a limb no extra stations between its
// keys.
int FighterFigure::Between(int stations) const { return detail_ == BodyDetail::Full ? stations : stations / 2; }

// Coarse: about half, and an odd number, so an ellipsoid keeps its widest ring.
int FighterFigure::RingCount(int rings) const {
    if (detail_ == BodyDetail::Full) return rings;
    // Of the form 1 + 2n, so always odd and at least 3: 11 rings become 7, while 9 and 7 both
    // become 5.
    return 1 + 2 * std::max(1, (rings + 1) / 4);
}

glm::vec4 FighterFigure::Colour(const std::string& name) const { return glm::vec4(look_.Colour(name), 1.0f); }

void FighterFigure::AddBlob(const std::vector<Ring>& rings, bool glows, int columns) {
    AppendBlob(Target(glows), rings, Around(columns));
}

// ---- Landmarks ----

float FighterFigure::waistLine() const {
    // A fifth of the way from the spine joint to the chest joint. Trousers are painted below this
    // height and the shirt from it upwards.
    const float spine = At(BoneIndex("Spine")).y;
    return spine + 0.2f * (At(BoneIndex("Chest")).y - spine);
}

float FighterFigure::shoulderTop() const {
    // Seven tenths of the arm's radius above the shoulder joint, but held 5 mm below the neck
    // joint so that thick arms can't push the shoulders past the neck.
    return std::min(At(BoneIndex("LeftUpperArm")).y + look_.build.arm * 0.7f, At(BoneIndex("Neck")).y - 0.005f);
}

float FighterFigure::neckBase() const {
    // Stays at least 12 mm above shoulderTop(), which keeps the two torso keys in rising order. As
    // shoulderTop() is at most the neck joint less 5 mm, the second term can win only when 0.012 *
    // scale_ is under 0.007, for figures shorter than about 1.05.
    return std::max(At(BoneIndex("Neck")).y + 0.012f * scale_, shoulderTop() + 0.012f);
}

// ---- Torso ----

// From the crotch to inside the head: pelvis, waist, ribs, chest, shoulders and neck.
Profile FighterFigure::TorsoProfile() const {
    const FighterBuild& b = look_.build;
    const float hips = At(BoneIndex("Hips")).y;
    const float spine = At(BoneIndex("Spine")).y;
    const float chest = At(BoneIndex("Chest")).y;
    const float shoulder = At(BoneIndex("LeftUpperArm")).y;
    const float neck = At(BoneIndex("Neck")).y;
    const float head = At(BoneIndex("Head")).y;
    // The shoulder key reaches at least 0.55 of an arm's radius beyond this joint, so the arm's
    // root starts inside the torso even on a narrow chest.
    const float armX = std::abs(At(BoneIndex("LeftUpperArm")).x);
    // The build gives full widths and depths, while the keys want half-widths and distances from
    // the centre line.
    const glm::vec2 h = b.hips * 0.5f;
    const glm::vec2 w = b.waist * 0.5f;
    const glm::vec2 c = b.chest * 0.5f;
    const float s = scale_;
    // Each key is a height, a half-width, the depth to the front and to the back, and sometimes a
    // shift along z. The zero-sized first and last keys close the surface to a point. Lengths that
    // don't come from joints are multiplied by the scale so that a short figure keeps its
    // proportions.
    return Profile({
        {hips - 0.125f * s, 0.0f, 0.0f, 0.0f},
        {hips - 0.11f * s, h.x * 0.5f, h.y * 0.5f, h.y * 0.6f},
        {hips - 0.06f * s, h.x * 0.9f, h.y * 0.85f, h.y * 1.02f},
        {hips, h.x, h.y * 0.92f, h.y},
        {spine, glm::mix(h.x, w.x, 0.6f), w.y, w.y},
        {spine + 0.5f * (chest - spine), w.x, w.y * 1.02f, w.y * 0.98f},
        {chest, c.x * 0.9f, c.y * 0.96f, c.y * 0.9f},
        {chest + 0.55f * (shoulder - chest), c.x, c.y * 1.04f, c.y},
        {shoulder - 0.01f * s, std::max(c.x, armX + b.arm * 0.55f), c.y * 0.86f, c.y * 0.9f},
        {shoulderTop(), armX * 0.72f, c.y * 0.55f, c.y * 0.62f},
        {neckBase(), b.neck * 1.45f, b.neck * 1.2f, b.neck * 1.45f},
        {(neck + head) * 0.5f, b.neck, b.neck * 0.95f, b.neck},
        {head + 0.03f * s, b.neck * 0.92f, b.neck * 0.9f, b.neck * 0.95f, 0.008f * s},
        {head + 0.08f * s, 0.0f, 0.0f, 0.0f, 0.01f * s},
    });
}

// Five bones meet at four joints. At scale 1 the blend reaches 5 cm either side of the spine
// joint, 6 cm at the chest, 2.5 cm at the neck and 3 cm at the head; the zones are narrower where
// the joints are closer together.
BoneBlend FighterFigure::TorsoBones(float y) const {
    const float s = scale_;
    return ChainBlend({BoneIndex("Hips"), BoneIndex("Spine"), BoneIndex("Chest"), BoneIndex("Neck"), BoneIndex("Head")},
                      {At(BoneIndex("Spine")).y, At(BoneIndex("Chest")).y, At(BoneIndex("Neck")).y, At(BoneIndex("Head")).y},
                      {0.05f * s, 0.06f * s, 0.025f * s, 0.03f * s}, y);
}

Ring FighterFigure::TorsoRing(float y) const {
    const ProfileKey key = torso_.At(y);
    const Outfit& outfit = look_.outfit;
    const float chest = At(BoneIndex("Chest")).y;
    const float shoulder = At(BoneIndex("LeftUpperArm")).y;
    // Where the shirt ends, 35% of the way from the shoulder top to the neck base. AddTorso()
    // repeats this formula for its seam.
    const float neckLine = shoulderTop() + 0.35f * (neckBase() - shoulderTop());
    Ring ring;
    ring.centre = {0.0f, y, key.shift};
    ring.width = key.width;
    ring.front = key.front;
    ring.back = key.back;
    // Rises from 2.2 at the chest to 2.7 at the shoulder, then drops to 2 for the neck.
    ring.squareness = y > shoulderTop() ? 2.0f : 2.2f + 0.5f * Ramp(chest, shoulder, y);
    ring.colour = Colour("skin");
    ring.bones = TorsoBones(y);
    float grow = 0.0f;
    // The test is strict, so a ring exactly on the waist line belongs to the shirt's side. Without
    // trousers the hips stay skin; the shirt never reaches below the waist.
    if (y < waistLine()) {
        if (outfit.trousers) {
            ring.colour = Colour(outfit.trousers->colour);
            grow = 0.004f + outfit.trousers->bagginess * 0.02f;
        }
    } else if (y < neckLine && outfit.shirt) {
        // A crop of 0 leaves the hem at the waist line, and 1 lifts it to 30% of the way from
        // chest to shoulder. With the waist line at 1.05, chest at 1.15 and shoulder at 1.35, a
        // crop of 0.5 puts it at 1.05 + 0.5 * 0.16 = 1.13.
        const float cropLine = waistLine() + outfit.shirt->crop * (chest + 0.3f * (shoulder - chest) - waistLine());
        if (y >= cropLine) {
            ring.colour = Colour(outfit.shirt->colour);
            grow = 0.003f;
        }
    }
    // The end rings have zero width and must stay points; growing them would open the surface.
    return ring.width > 0.0f ? ring.Grown(grow) : ring;
}

void FighterFigure::AddTorso() {
    const float chest = At(BoneIndex("Chest")).y;
    const float shoulder = At(BoneIndex("LeftUpperArm")).y;
    // Rings are forced at the heights where TorsoRing() switches colour; otherwise the change
    // would smear across the gap between two rings. Both formulas must match the ones there.
    std::vector<float> seams = {waistLine(), shoulderTop() + 0.35f * (neckBase() - shoulderTop())};
    // With no crop the hem is the waist line, which is already in the list.
    if (look_.outfit.shirt && look_.outfit.shirt->crop > 0.0f)
        seams.push_back(waistLine() + look_.outfit.shirt->crop * (chest + 0.3f * (shoulder - chest) - waistLine()));
    std::vector<Ring> rings;
    for (float y : Stations(torso_, torso_.first(), torso_.last(), Between(2), seams)) rings.push_back(TorsoRing(y));
    AppendSurface(body_, Loft(rings, Around(kTorsoColumns)));
}

// ---- Limbs ----

FighterFigure::Limb FighterFigure::MakeLimb(float side, bool arm) const {
    // The side is part of the bone's name, so an arm on side +1 looks up "LeftUpperArm",
    // "LeftForearm" and "LeftHand".
    const std::string s = side > 0.0f ? "Left" : "Right";
    const std::array<const char*, 3> names = arm ? std::array{"UpperArm", "Forearm", "Hand"}
                                                 : std::array{"Thigh", "Shin", "Foot"};
    Limb limb;
    for (std::size_t i = 0; i < 3; ++i) {
        limb.bones[i] = BoneIndex(s + names[i]);
        limb.joints[i] = At(limb.bones[i]);
    }
    limb.radius = arm ? look_.build.arm : look_.build.leg;
    limb.side = side;
    limb.arm = arm;
    return limb;
}

// A rounded cap over the joint at the root (hidden in the shoulder or the pelvis), the
// muscle of the upper part, a slimmer joint, the lower part tapering to the wrist or the
// ankle, and a cap inside the hand or the shoe.
Profile FighterFigure::LimbProfile(const Limb& limb) const {
    // Stations are metres from the root joint, negative ones lying behind it. Keys near a joint
    // are placed by radius and those on the muscle by bone length, so the joints keep their shape
    // on long and short limbs. The bones must be long against the radius for the keys to stay in
    // order: an upper arm of 0.28 with a radius of 0.05 has its muscle key at 0.098 and the
    // elbow's at 0.2625 and 0.28.
    const float r = limb.radius;
    const float u = limb.upper();
    const float l = limb.length();
    if (limb.arm)
        return Profile({{-1.05f * r, 0.0f, 0.0f, 0.0f},
                        {-0.75f * r, 0.72f * r, 0.72f * r, 0.72f * r},
                        {-0.2f * r, 1.06f * r, 1.06f * r, 1.06f * r},
                        {0.35f * u, 1.02f * r, 1.1f * r, 1.0f * r},
                        {u - 0.35f * r, 0.84f * r, 0.84f * r, 0.84f * r},
                        {u, 0.8f * r, 0.8f * r, 0.82f * r},
                        {u + 0.3f * limb.lower(), 0.88f * r, 0.88f * r, 0.86f * r},
                        {l - 0.3f * r, 0.64f * r, 0.6f * r, 0.6f * r},
                        {l, 0.6f * r, 0.56f * r, 0.56f * r},
                        {l + 0.35f * r, 0.5f * r, 0.46f * r, 0.46f * r},
                        {l + 0.6f * r, 0.0f, 0.0f, 0.0f}});
    // The calf key is uneven on purpose: 0.72 of the radius in front and 0.92 behind.
    return Profile({{-0.95f * r, 0.0f, 0.0f, 0.0f},
                    {-0.65f * r, 0.85f * r, 0.85f * r, 0.85f * r},
                    {0.0f, 1.05f * r, 1.05f * r, 1.05f * r},
                    {0.3f * u, 1.0f * r, 1.0f * r, 1.0f * r},
                    {u - 0.4f * r, 0.78f * r, 0.78f * r, 0.78f * r},
                    {u, 0.74f * r, 0.78f * r, 0.72f * r},
                    {u + 0.28f * limb.lower(), 0.8f * r, 0.72f * r, 0.92f * r},
                    {l - 0.35f * r, 0.52f * r, 0.52f * r, 0.52f * r},
                    {l, 0.5f * r, 0.5f * r, 0.5f * r},
                    {l + 0.3f * r, 0.0f, 0.0f, 0.0f}});
}

glm::vec3 FighterFigure::LimbCentre(const Limb& limb, float station) const {
    const float u = limb.upper();
    // The three joints must be apart, since normalising a zero-length bone gives no direction.
    const glm::vec3 first = glm::normalize(limb.joints[1] - limb.joints[0]);
    const glm::vec3 second = glm::normalize(limb.joints[2] - limb.joints[1]);
    // A negative station runs backwards from the root along the first bone, which is where the
    // rounded cap goes.
    if (station <= u) return limb.joints[0] + first * station;
    if (station <= limb.length()) return limb.joints[1] + second * (station - u);
    return limb.joints[2] + second * (station - limb.length());
}

BoneBlend FighterFigure::LimbBones(const Limb& limb, float station) const {
    const float r = limb.radius;
    // The blend zones grow with the limb's thickness: an arm of radius 0.05 bends over 4.5 cm
    // either side of the elbow, a leg of 0.08 over 6.4 cm either side of the knee. The root isn't
    // blended with the torso, so the cap turns rigidly with the first bone.
    return ChainBlend({limb.bones[0], limb.bones[1], limb.bones[2]}, {limb.upper(), limb.length()},
                      limb.arm ? std::vector<float>{0.9f * r, 0.45f * r} : std::vector<float>{0.8f * r, 0.3f * r},
                      station);
}

// These stations must stay equal to the limits tested in LimbPaint() and LimbGarmentScale(), so
// that a ring lies on each edge.
std::vector<float> FighterFigure::LimbSeams(const Limb& limb) const {
    const Outfit& outfit = look_.outfit;
    std::vector<float> seams;
    if (limb.arm) {
        if (outfit.shirt && outfit.shirt->sleeves > 0.0f) seams.push_back(outfit.shirt->sleeves * limb.length());
        // Sleeves and trousers are measured from the root as a share of the whole limb, gloves and
        // boots back from the end as a share of the lower bone. A cuff of 0.25 on a 0.24 forearm
        // starts 6 cm before the wrist.
        if (outfit.gloves) seams.push_back(limb.length() - outfit.gloves->cuff * limb.lower());
    } else {
        if (outfit.trousers) seams.push_back(outfit.trousers->length * limb.length());
        if (outfit.boots) seams.push_back(limb.length() - outfit.boots->height * limb.lower());
    }
    return seams;
}

glm::vec4 FighterFigure::LimbPaint(const Limb& limb, float station) const {
    const Outfit& outfit = look_.outfit;
    if (limb.arm) {
        // Gloves are tested before sleeves, and boots before trousers, so the outer garment wins
        // where they overlap. LimbGarmentScale() must keep the same order, or a ring would take
        // one garment's colour and another's size.
        if (outfit.gloves && station >= limb.length() - outfit.gloves->cuff * limb.lower())
            return Colour(outfit.gloves->colour);
        // Sleeves of 0 still match the stations at or behind the root, so a sleeveless shirt
        // colours the shoulder cap.
        if (outfit.shirt && station <= outfit.shirt->sleeves * limb.length()) return Colour(outfit.shirt->colour);
        return Colour("skin");
    }
    if (outfit.boots && station >= limb.length() - outfit.boots->height * limb.lower()) return Colour(outfit.boots->colour);
    if (outfit.trousers && station <= outfit.trousers->length * limb.length()) return Colour(outfit.trousers->colour);
    return Colour("skin");
}

// How far clothes stand off the bare limb: a sleeve's hem, baggy trousers and their cuffs,
// the cuff of a gauntlet, the shaft of a boot.
float FighterFigure::LimbGarmentScale(const Limb& limb, float station) const {
    // The result is a distance in metres for Ring::Grown(), not a factor.
    const Outfit& outfit = look_.outfit;
    const float r = limb.radius;
    if (limb.arm) {
        // A bulk of 1 adds just 4 mm; a bulk of 1.5 on a radius of 0.05 adds 0.004 + 0.5 * 0.05 *
        // 0.7 = 0.0215.
        if (outfit.gloves && station >= limb.length() - outfit.gloves->cuff * limb.lower())
            return 0.004f + (outfit.gloves->bulk - 1.0f) * r * 0.7f;
        if (outfit.shirt && station <= outfit.shirt->sleeves * limb.length()) return 0.004f;
        return 0.0f;
    }
    if (outfit.boots && station >= limb.length() - outfit.boots->height * limb.lower())
        return 0.006f + (outfit.boots->bulk - 1.0f) * r * 0.5f;
    if (outfit.trousers && station <= outfit.trousers->length * limb.length()) {
        const float end = outfit.trousers->length * limb.length();
        // The cuff flares only over the last 15% of the limb's length before the hem. On a radius
        // of 0.08, a bagginess of 0.5 adds 0.003 + 0.018 = 0.021 along the whole leg, and a cuff
        // of 0.5 up to 0.02 more at the hem.
        return 0.003f + outfit.trousers->bagginess * r * 0.45f +
               outfit.trousers->cuff * r * 0.5f * Ramp(end - 0.15f * limb.length(), end, station);
    }
    return 0.0f;
}

Ring FighterFigure::LimbRing(const Limb& limb, float station) const {
    const ProfileKey key = LimbProfile(limb).At(station);
    Ring ring;
    ring.centre = LimbCentre(limb, station) + glm::vec3(0.0f, 0.0f, key.shift);
    // Points away from the body on either side, so left and right limbs mirror each other.
    ring.side = {limb.side, 0.0f, 0.0f};
    ring.width = key.width;
    ring.front = key.front;
    ring.back = key.back;
    ring.colour = LimbPaint(limb, station);
    ring.bones = LimbBones(limb, station);
    // As on the torso, the closing points are left ungrown.
    return ring.width > 0.0f ? ring.Grown(LimbGarmentScale(limb, station)) : ring;
}

void FighterFigure::AddLimb(const Limb& limb) {
    const Profile profile = LimbProfile(limb);
    std::vector<Ring> rings;
    // The range comes from the profile and not from 0 to the limb's length, so the caps beyond
    // both joints are included.
    for (float station : Stations(profile, profile.first(), profile.last(), Between(1), LimbSeams(limb)))
        rings.push_back(LimbRing(limb, station));
    AppendSurface(body_, Loft(rings, Around(kLimbColumns)));
}

// A clenched fist: the palm towards the thigh at rest, the thumb across the front.
void FighterFigure::AddHand(const Limb& arm) {
    const Outfit& outfit = look_.outfit;
    // Bulky gloves enlarge the entire fist, and every offset below is a share of this size.
    const float h = look_.build.hand * (outfit.gloves ? outfit.gloves->bulk : 1.0f);
    const glm::vec4 colour = outfit.gloves ? Colour(outfit.gloves->colour) : Colour("skin");
    const BoneBlend bones = BoneBlend::Of(arm.bones[2]);
    const glm::vec3 inward{-arm.side, 0.0f, 0.0f};
    // The centre lies 0.44 h below the wrist and the fist's half-height is also 0.44 h, so its top
    // is level with the joint and hides the end of the arm. The offsets use the figure's axes and
    // so rely on the arm hanging down at rest.
    const glm::vec3 fist = arm.joints[2] + glm::vec3(0.0f, -0.44f * h, 0.03f * h) + inward * (0.04f * h);
    AddBlob(EllipsoidRings(fist, glm::vec3(0.3f, 0.44f, 0.4f) * h, RingCount(9), colour, bones, {1.0f, 0.0f, 0.0f},
                           {0.0f, 1.0f, 0.0f}, 3.0f),
            false);
    const glm::vec3 thumbUp = glm::normalize(inward * 0.3f + glm::vec3(0.0f, 1.0f, 0.35f));
    // At right angles to the thumb's length. The cross product can't vanish, because thumbUp
    // always has a part along y.
    const glm::vec3 thumbSide = glm::normalize(glm::cross(thumbUp, glm::vec3(0.0f, 0.0f, 1.0f)));
    AddBlob(EllipsoidRings(fist + inward * (0.22f * h) + glm::vec3(0.0f, 0.1f * h, 0.3f * h),
                           glm::vec3(0.11f, 0.2f, 0.11f) * h, RingCount(7), colour, bones, thumbSide, thumbUp),
            false, 10);
}

// A shoe on a darker sole, its bottom on the ground at rest.
void FighterFigure::AddFoot(const Limb& leg) {
    const Outfit& outfit = look_.outfit;
    // Without boots the foot still gets a shoe, of normal bulk and in the "outline" colour.
    const float bulk = outfit.boots ? outfit.boots->bulk : 1.0f;
    const glm::vec4 colour = outfit.boots ? Colour(outfit.boots->colour) : Colour("outline");
    const glm::vec3 ankle = leg.joints[2];
    const float length = look_.build.foot;
    // The half-height is the centre's height plus 4 mm, so the shoe dips 4 mm under y = 0 whatever
    // the ankle's height.
    const float height = ankle.y * 0.55f + 0.004f;
    // Set ahead of the ankle: a foot length of 0.26 puts the centre 7 cm forward, with the heel
    // about 6.5 cm behind the ankle and the toe about 20.5 cm in front.
    const glm::vec3 centre{ankle.x, ankle.y * 0.55f, ankle.z + length * 0.27f};
    const BoneBlend bones = BoneBlend::Of(leg.bones[2]);
    // The rings are stacked from heel to toe, so the second radius is half the shoe's length and
    // the third its height.
    const glm::vec3 along{0.0f, 0.0f, 1.0f};
    AddBlob(EllipsoidRings(centre, {leg.radius * 0.6f * bulk, length * 0.52f, height}, RingCount(11), colour, bones,
                           {1.0f, 0.0f, 0.0f}, along, 2.5f),
            false);
    // Slightly wider and longer than the shoe, so it shows as a rim, at 40% of the shoe's colour.
    AddBlob(EllipsoidRings({centre.x, 0.009f, centre.z}, {leg.radius * 0.63f * bulk, length * 0.53f, 0.011f}, RingCount(7),
                           glm::vec4(glm::vec3(colour) * 0.4f, 1.0f), bones, {1.0f, 0.0f, 0.0f}, along, 4.0f),
            false);
}

// ---- The whole figure ----

FighterBodyMesh FighterFigure::Build() && {
    AddTorso();
    // +1 is the figure's left and -1 its right, as MakeLimb() expects.
    for (const float side : {1.0f, -1.0f}) {
        const Limb arm = Arm(side);
        const Limb leg = Leg(side);
        AddLimb(arm);
        AddHand(arm);
        AddLimb(leg);
        AddFoot(leg);
    }
    AddHead();
    AddFace();
    AddHair();
    AddHeadwear();

    const Outfit& outfit = look_.outfit;
    for (const Skirt& skirt : outfit.skirts) AddSkirt(skirt);
    if (outfit.plate) AddPlate(*outfit.plate);
    if (outfit.jacket) AddJacket(*outfit.jacket);
    if (outfit.belt) AddBelt(*outfit.belt);
    if (outfit.pauldrons) AddPauldrons(*outfit.pauldrons);
    for (const Band& band : outfit.bands) {
        AddBand(band, 1.0f);
        // A paired band is built again for the other side; an unpaired one exists only on side +1.
        if (band.pair) AddBand(band, -1.0f);
    }
    for (const BodyPart& part : look_.pieces) {
        AddPiece(part, false);
        // The mirrored copy of a paired piece comes from the same description, so both sides stay
        // alike.
        if (part.pair) AddPiece(part, true);
    }
    // Both geometries are moved out, leaving the figure spent; that is why Build() can be called
    // only on a temporary or a moved figure.
    return {std::move(body_).ToMesh(), std::move(glow_).ToMesh()};
}

FighterBodyMesh FighterBodyMesh::Build(const FighterLook& look, const BoneOrigins& origins, BodyDetail detail) {
    // The figure lives only for this expression, so its reference to the look has to hold no
    // longer than the call.
    return FighterFigure(look, origins, detail).Build();
}

}  // namespace game
