/*
 * Dresses a fighter by laying rings round its torso and limbs, growing them outward, and joining
 * them into thin shells or closed blobs. Coats, skirts and belts share one ring routine, which
 * follows the torso down to the hips and then hangs round both legs. Coats and skirts afterwards
 * have their lower points partly bound to the thighs so that they swing with a step. Garments are
 * layered by how far each one is grown, so those amounts depend on one another across the methods.
 */
#include "engine/anim/HumanoidSkeleton.h"
#include "game/content/characters/FighterFigure.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

constexpr float kPi = glm::pi<float>();
constexpr int kGarmentColumns = 20;

int BoneIndex(std::string_view name) { return engine::HumanoidSkeleton::FindBone(name); }

// Swaps a left bone for its right twin by name, so LeftHand becomes RightHand. Middle and right
// bones come back unchanged.
int Mirrored(int bone) {
    const std::string name(engine::HumanoidSkeleton::BoneNames()[static_cast<std::size_t>(bone)]);
    return name.starts_with("Left") ? BoneIndex("Right" + name.substr(4)) : bone;
}

// Evenly from `from` to `to`, about every `step` metres, ends included.
std::vector<float> Evenly(float from, float to, float step) {
    // From 0 to 0.1 with a step of 0.06 this rounds up to 2 gaps and 3 values: 0, 0.05 and 0.1. At
    // least two values are made, which also keeps count - 1 from being zero.
    const int count = std::max(2, static_cast<int>(std::ceil((to - from) / step)) + 1);
    std::vector<float> values;
    for (int i = 0; i < count; ++i) values.push_back(from + (to - from) * static_cast<float>(i) / static_cast<float>(count - 1));
    return values;
}

glm::vec4 Darker(const glm::vec4& colour, float share) { return glm::vec4(glm::vec3(colour) * share, colour.a); }

}  // namespace

// At or above the hips the ring is the torso's own, grown, and flare plays no part.
Ring FighterFigure::GarmentRing(float y, float grow, float flare) const {
    const float hips = At(BoneIndex("Hips")).y;
    if (y >= hips) {
        Ring ring = TorsoRing(y).Grown(grow);
        ring.squareness = std::min(ring.squareness, 2.3f);
        return ring;
    }
    // Below the hips a garment hangs round both legs, wider the further it falls.
    Ring ring = TorsoRing(hips);
    const Limb leg = Leg(1.0f);
    const float drop = hips - y;
    // Half the width needed to clear the outside of the thigh: the hip joint's distance from the
    // middle plus a little over the leg's half width.
    const float legsOut = std::abs(leg.joints[0].x) + LimbRing(leg, 0.0f).width * 1.05f;
    ring.centre.y = y;
    // A drop of 0.4 with a flare of 0.5 adds 0.1 to the half width, 0.08 to the front and 0.09 to
    // the back.
    ring.width = std::max(ring.width, legsOut) + drop * flare * 0.5f;
    ring.front = ring.front * 1.05f + drop * flare * 0.4f;
    ring.back = ring.back * 1.05f + drop * flare * 0.45f;
    ring.squareness = 2.2f;
    // Bound wholly to the hips at first. Coats and skirts pass FollowLegs to their shell to share
    // these points with the thighs.
    ring.bones = BoneBlend::Of(BoneIndex("Hips"));
    return ring.Grown(grow);
}

// Rebinds the points below the hips and leaves the rest of the grid as it was, so a coat's upper
// body keeps its torso binding.
void FighterFigure::FollowLegs(SurfaceGrid& grid) const {
    const int hipsBone = BoneIndex("Hips");
    const float hips = At(hipsBone).y;
    const float knee = At(BoneIndex("LeftShin")).y;
    const glm::vec2 halfHips = look_.build.hips * 0.5f;
    for (std::size_t i = 0; i < grid.points.size(); ++i) {
        const glm::vec3& point = grid.points[i];
        if (point.y >= hips) continue;
        const int thigh = BoneIndex(point.x >= 0.0f ? "LeftThigh" : "RightThigh");
        // Nothing follows a thigh at the middle, where the two sides meet, and the back
        // follows less than the front, which a kick lifts.
        const float sideShare = Ramp(0.0f, 1.5f * halfHips.x, std::abs(point.x));
        // Goes from 0.4 at the back of the hips to 1 at the front.
        const float frontShare = 0.4f + 0.6f * Ramp(-halfHips.y, halfHips.y, point.z);
        // The thigh's share is a product, so it is at most 0.45, with the hips keeping the rest.
        // Level with the knee and out at the side, the back gets 0.45 * 0.4 = 0.18.
        grid.skin[i] = BoneBlend::Between(hipsBone, thigh, 0.45f * Ramp(hips, knee, point.y) * sideShare * frontShare);
    }
}

// The body of a coat from its hem to the collar, open at the front as it says, its sleeves,
// and its collar.
void FighterFigure::AddJacket(const Jacket& jacket) {
    const float hips = At(BoneIndex("Hips")).y;
    const float waist = waistLine();
    // The hem is measured down from the waist, so a larger value makes a longer coat.
    const float hem = waist - jacket.hem;
    const float top = neckBase() - 0.004f;
    const glm::vec4 colour = Colour(jacket.colour);
    const glm::vec4 lining = Colour(jacket.lining);
    // The waist is handed over as an extra height because the flare starts there and the front
    // opening changes its slope there.
    std::vector<float> heights = Stations(torso_, std::max(hem, hips), top, Between(2), {waist});
    if (hem < hips) {
        std::vector<float> below = Rows(Evenly(hem, hips, 0.06f));
        // The upper heights already start at the hips when the hem is lower, so the last of these
        // rows is dropped to avoid a doubled ring. Putting the rest in front keeps the list rising
        // from hem to collar.
        below.pop_back();
        heights.insert(heights.begin(), below.begin(), below.end());
    }
    std::vector<Ring> rings;
    for (float y : heights) {
        // The coat stands 0.014 off the body above the waist. A flare of 0.5 brings that to 0.014
        // + 0.025 = 0.039 at the hem, before scale, on top of the widening GarmentRing does below
        // the hips.
        const float grow = (0.014f + jacket.flare * 0.05f * Ramp(waist, hem, y)) * scale_;
        Ring ring = GarmentRing(y, grow, jacket.flare);
        ring.colour = colour;
        // Both halves meet at openWaist, so the coat's front edge has no step at the waist.
        const float open = y >= waist ? glm::mix(jacket.openWaist, jacket.openTop, Ramp(waist, top, y))
                                      : glm::mix(jacket.openWaist, jacket.openHem, Ramp(waist, hem, y));
        ring.gap = glm::radians(open);
        rings.push_back(ring);
    }
    AppendShell(body_, rings, Around(kGarmentColumns), 0.008f * scale_, lining, [this](SurfaceGrid& grid) { FollowLegs(grid); });

    if (jacket.sleeves > 0.0f)
        for (const float side : {1.0f, -1.0f}) {
            const Limb arm = Arm(side);
            // Sleeve length is a share of the whole arm: 0.5 stops halfway from shoulder to hand.
            const float end = jacket.sleeves * arm.length();
            std::vector<Ring> sleeve;
            for (float station : Stations(LimbProfile(arm), LimbProfile(arm).first(), end, Between(1))) {
                Ring ring = LimbRing(arm, station);
                // A ring of no width is a closed end, and growing it would open a hole. The flare
                // is spread over the last 0.45 of the arm's length before the cuff.
                if (ring.width > 0.0f)
                    ring = ring.Grown((0.012f + jacket.sleeveFlare * 0.09f * Ramp(end - 0.45f * arm.length(), end, station)) *
                                      scale_);
                ring.colour = colour;
                sleeve.push_back(ring);
            }
            AppendShell(body_, sleeve, Around(16), 0.007f * scale_, lining);
        }

    // Everything below is collar only; a coat feature added after this line would be lost on coats
    // without one.
    if (jacket.collar == Collar::None) return;
    const float neck = look_.build.neck;
    const bool high = jacket.collar == Collar::High;
    // A high collar climbs from the shoulders to 0.07 above the head bone. A low one is a band
    // from 0.01 below the neck's base to 0.045 above it.
    const float from = high ? shoulderTop() - 0.01f * scale_ : neckBase() - 0.01f * scale_;
    const float to = high ? At(BoneIndex("Head")).y + 0.07f * scale_ : neckBase() + 0.045f * scale_;
    const Ring head = HeadRing(0.3f);
    std::vector<Ring> collar;
    for (float y : Rows(Evenly(from, to, 0.02f))) {
        const float t = Ramp(from, to, y);
        Ring ring;
        ring.centre = {0.0f, y, 0.0f};
        const float base = neck * (high ? 1.7f : 1.5f) + 0.02f * scale_;
        // The high collar opens from the neck's size to beyond the head's, so that it stands clear
        // of the face; the low one keeps one size.
        ring.width = high ? glm::mix(base, head.width * 1.25f, t) : base;
        ring.front = high ? glm::mix(base * 0.9f, head.front * 1.1f, t) : base * 0.9f;
        ring.back = high ? glm::mix(base, head.back * 1.3f, t) : base;
        ring.colour = colour;
        // The part above the neck bone follows the neck only by half, and the part below stays
        // with the chest.
        ring.bones = y < At(BoneIndex("Neck")).y ? BoneBlend::Of(BoneIndex("Chest"))
                                                 : BoneBlend::Between(BoneIndex("Chest"), BoneIndex("Neck"), 0.5f);
        // An openTop of 20 gives 12 degrees on a low collar, but a high one is held at 25 or more.
        ring.gap = glm::radians(std::max(jacket.openTop * 0.6f, high ? 25.0f : 0.0f));
        collar.push_back(ring);
    }
    AppendShell(body_, collar, Around(20), 0.007f * scale_, lining);
}

// A skirt, robe or tabard from the belt down, in panels round the legs.
void FighterFigure::AddSkirt(const Skirt& skirt) {
    const float hips = At(BoneIndex("Hips")).y;
    // Skirt length is a share of the drop from hips to foot bone, so 1 reaches the ankle. It is
    // counted from the hips although the cloth starts near the waist.
    const float legLength = hips - At(BoneIndex("LeftFoot")).y;
    const float top = waistLine() - 0.01f * scale_;
    const float bottom = hips - skirt.length * legLength;
    std::vector<float> heights = Rows(Evenly(bottom, top, 0.05f));
    const glm::vec4 colour = Colour(skirt.colour);
    for (const glm::vec2& panel : skirt.panels) {
        // A panel is a pair of angles in degrees round the body, with 0 at the front. Each panel
        // becomes a shell of its own.
        const float half = glm::radians(panel.y - panel.x) * 0.5f;
        std::vector<Ring> rings;
        for (float y : heights) {
            // Over a plate the skirt grows by 0.044 instead of 0.02, which takes it past the
            // plate's 0.026.
            Ring ring = GarmentRing(y, (0.02f + (look_.outfit.plate ? 0.024f : 0.0f)) * scale_, skirt.flare);
            ring.colour = colour;
            // A panel that goes all the way round gets no gap.
            if (half < kPi - 1e-3f) {
                // The opening is centred opposite the panel, and gap is half its width. A panel
                // from -40 to 40 has a half of 40, so the gap is centred at 180 and reaches 140
                // each way, leaving 80 degrees of cloth.
                ring.gapAt = glm::radians(0.5f * (panel.x + panel.y)) + kPi;
                ring.gap = kPi - half;
            }
            rings.push_back(ring);
        }
        AppendShell(body_, rings, Around(kGarmentColumns), 0.007f * scale_, Colour(skirt.lining),
                    [this](SurfaceGrid& grid) { FollowLegs(grid); });
    }
}

// A belt round the waist over whatever is there, its buckle and a knotted sash.
void FighterFigure::AddBelt(const Belt& belt) {
    const Outfit& outfit = look_.outfit;
    const float y = waistLine();
    // Each kind of garment worn adds 0.03, so the belt lies outside them: with a jacket and a
    // skirt it is 0.01 + 0.03 + 0.03 = 0.07. Thicker clothes elsewhere need this raised too.
    const float grow = (0.01f + (outfit.jacket ? 0.03f : 0.0f) + (outfit.skirts.empty() ? 0.0f : 0.03f) +
                        (outfit.plate ? 0.03f : 0.0f)) *
                       scale_;
    const glm::vec4 colour = Colour(belt.colour);
    const float half = belt.width * 0.5f * scale_;
    std::vector<Ring> rings;
    for (float at : {y - half, y + half}) {
        Ring ring = GarmentRing(at, grow, 0.0f);
        ring.colour = colour;
        rings.push_back(ring);
    }
    AppendShell(body_, rings, Around(kGarmentColumns), 0.008f * scale_, Darker(colour, 0.6f));

    const Ring ring = GarmentRing(y, grow, 0.0f);
    const BoneBlend bones = TorsoBones(y);
    // The buckle sits at angle 0, the front, and is 1.3 times as tall as the belt so that it
    // overlaps both edges.
    AddBlob(EllipsoidRings(ring.PointAt(0.0f) + glm::vec3(0.0f, 0.0f, 0.006f * scale_),
                           {0.04f * scale_, half * 1.3f, 0.012f * scale_}, RingCount(7), Colour(belt.buckle), bones,
                           {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 4.0f),
            belt.buckleGlows, 10);
    if (belt.sash <= 0.0f) return;
    constexpr float kKnotAngle = 0.55f;
    // The knot is about 32 degrees from the front towards +x, the left side, which is why its ends
    // follow the left thigh.
    const glm::vec3 out{std::sin(kKnotAngle), 0.0f, std::cos(kKnotAngle)};
    const glm::vec3 knot = ring.PointAt(kKnotAngle) + out * (0.012f * scale_);
    AddBlob(EllipsoidRings(knot, glm::vec3(0.035f, 0.03f, 0.02f) * scale_, RingCount(7), colour, bones), false, 10);
    const int thigh = BoneIndex("LeftThigh");
    for (int end = 0; end < 2; ++end) {
        Strand sash;
        const float apart = 0.02f * static_cast<float>(end);
        // Both ends leave the same knot and spread as they fall: at the bottom they are 0.03 and
        // 0.06 to the side, before scale.
        sash.path = {knot, knot + glm::vec3(0.015f + apart, -0.45f * belt.sash, 0.025f) * scale_,
                     knot + glm::vec3(0.03f + 1.5f * apart, -belt.sash, 0.01f) * scale_};
        sash.side = {out.z, 0.0f, -out.x};
        sash.out = out;
        // Narrows by up to 30 percent along the way, then closes to nothing over the last 8
        // percent. Halfway down it is 0.03 * 0.85 = 0.0255 before scale.
        sash.width = [s = scale_](float t) { return 0.03f * s * (1.0f - 0.3f * t) * std::min(1.0f, (1.0f - t) / 0.08f); };
        sash.depth = [s = scale_](float) { return 0.005f * s; };
        sash.rings = 8;
        sash.colour = colour;
        // The hold of the thigh grows from none at the knot to 0.45 at the tip, so the knot stays
        // on the belt.
        sash.bones = [bones, thigh](float t, const glm::vec3&) { return BoneBlend::Between(bones.first, thigh, 0.45f * t); };
        AddBlob(StrandRings(sash), false, 8);
    }
}

// A breastplate over the chest and belly.
void FighterFigure::AddPlate(const Plate& plate) {
    const glm::vec4 colour = Colour(plate.colour);
    std::vector<Ring> rings;
    for (float y : Stations(torso_, waistLine() + 0.01f * scale_, shoulderTop() + 0.005f * scale_, Between(2))) {
        // Grown by 0.026 against the coat's 0.014 above the waist, so the plate covers a coat
        // instead of sinking into it.
        Ring ring = TorsoRing(y).Grown(0.026f * scale_);
        ring.squareness = 2.6f;
        ring.colour = colour;
        rings.push_back(ring);
    }
    AppendShell(body_, rings, Around(kGarmentColumns), 0.01f * scale_, Darker(colour, 0.5f));
}

// Layered domes over the shoulders, each a little lower and smaller than the one above.
void FighterFigure::AddPauldrons(const Pauldrons& pauldrons) {
    const float r = look_.build.arm;
    for (const float side : {1.0f, -1.0f}) {
        if ((side > 0.0f && !pauldrons.left) || (side < 0.0f && !pauldrons.right)) continue;
        const Limb arm = Arm(side);
        const std::string prefix = side > 0.0f ? "Left" : "Right";
        // Shared between shoulder and upper arm, so a raised arm carries the domes only part of
        // the way.
        const BoneBlend bones = BoneBlend::Between(BoneIndex(prefix + "Shoulder"), arm.bones[0], 0.55f);
        for (int layer = 0; layer < pauldrons.layers; ++layer) {
            const float k = static_cast<float>(layer);
            // Layers lean outward by 28, 38 and 48 degrees, and so on.
            const float tilt = glm::radians(28.0f + 10.0f * k);
            const glm::vec3 up{side * std::sin(tilt), std::cos(tilt), 0.0f};
            const glm::vec3 across = glm::normalize(glm::cross(up, glm::vec3(0.0f, 0.0f, 1.0f)));
            const glm::vec3 centre = arm.joints[0] + glm::vec3(side * 0.012f, 0.018f - 0.05f * k, 0.0f) * scale_;
            // The third layer has k = 2, so its width factor is 1.5 * 0.8 = 1.2 times the arm's
            // size.
            const glm::vec3 radii = glm::vec3(1.5f * (1.0f - 0.1f * k), 0.85f, 1.65f * (1.0f - 0.08f * k)) * r * pauldrons.size;
            const glm::vec4 colour = Colour(layer % 2 == 0 ? pauldrons.colour : pauldrons.trim);
            std::vector<Ring> rings = EllipsoidRings(centre, radii, 11, colour, bones, across, up);
            // Dropping the first 4 of the 11 rings leaves an open dome for the shell. The 11 is
            // passed directly, not through RingCount, so the share cut away stays the same.
            rings.erase(rings.begin(), rings.begin() + 4);
            AppendShell(body_, rings, Around(20), 0.01f * scale_, Darker(Colour(pauldrons.trim), 0.6f));
        }
    }
}

// A ring round a limb or the torso.
void FighterFigure::AddBand(const Band& band, float side) {
    const int bone = side > 0.0f ? band.bone : Mirrored(band.bone);
    const std::string_view name = engine::HumanoidSkeleton::BoneNames()[static_cast<std::size_t>(bone)];
    const float half = band.width * 0.5f * scale_;
    const glm::vec4 colour = Colour(band.colour);
    std::vector<Ring> rings;
    const auto limbBand = [&](const Limb& limb, bool lower) {
        // The position is a share of one segment, counted from its upper joint. With an upper arm
        // of 0.3 and a forearm of 0.25, 0.4 lands at 0.12 on the upper arm and at 0.4 on the
        // forearm.
        const float station = lower ? limb.upper() + band.at * limb.lower() : band.at * limb.upper();
        for (float at : {station - half, station + half}) rings.push_back(LimbRing(limb, at).Grown(0.007f * scale_));
    };
    // Taken from the bone's name after mirroring, so a band given on a right bone is placed on the
    // right even when side is positive.
    const float limbSide = name.starts_with("Left") ? 1.0f : -1.0f;
    if (name.ends_with("UpperArm") || name.ends_with("Forearm")) {
        limbBand(Arm(limbSide), name.ends_with("Forearm"));
    } else if (name.ends_with("Thigh") || name.ends_with("Shin")) {
        limbBand(Leg(limbSide), name.ends_with("Shin"));
    } else {
        // Measures towards the next bone in skeleton order, so this depends on that order running
        // up the torso.
        const float y = At(bone).y + band.at * (At(bone + 1).y - At(bone).y);
        for (float at : {y - half, y + half}) rings.push_back(TorsoRing(at).Grown(0.007f * scale_));
    }
    for (Ring& ring : rings) ring.colour = colour;
    AppendShell(Target(band.glows), rings, Around(16), 0.006f * scale_, colour);
}

// A free shape on one bone, in the bone's axes at rest; mirrored onto the right side.
void FighterFigure::AddPiece(const BodyPart& part, bool mirrored) {
    const int bone = mirrored ? Mirrored(part.bone) : part.bone;
    // Mirroring across the middle negates x in the offset, and keeps the turn about x while
    // reversing those about y and z: (10, 20, 30) becomes (10, -20, -30).
    const glm::vec3 offset = mirrored ? glm::vec3(-part.offset.x, part.offset.y, part.offset.z) : part.offset;
    const glm::vec3 turn = mirrored ? glm::vec3(part.rotation.x, -part.rotation.y, -part.rotation.z) : part.rotation;
    const glm::quat rotation(glm::radians(turn));
    const glm::vec3 side = rotation * glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 up = rotation * glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 ahead = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    // Offset and size are used as given, without scale_, and the offset is not turned by the
    // piece's rotation.
    const glm::vec3 centre = At(bone) + offset;
    const glm::vec3 half = part.size * 0.5f;
    const glm::vec4 colour = Colour(part.colour);
    const BoneBlend bones = BoneBlend::Of(bone);
    using Shape = BodyPart::Shape;
    if (part.shape == Shape::Ellipsoid || part.shape == Shape::Box) {
        // A box is the same solid with a squareness of 5 instead of 2, so its edges stay slightly
        // rounded.
        AddBlob(EllipsoidRings(centre, half, RingCount(9), colour, bones, side, up, part.shape == Shape::Box ? 5.0f : 2.0f), part.glows);
        return;
    }
    // Cones and cylinders: rings up their axis, closed at both ends.
    const auto ring = [&](float along, float share) {
        Ring r;
        r.centre = centre + up * along;
        r.side = side;
        r.ahead = ahead;
        r.width = half.x * share;
        r.front = r.back = half.z * share;
        r.colour = colour;
        r.bones = bones;
        return r;
    };
    // Two rings at one height, the first of no width, make a flat base.
    std::vector<Ring> rings = {ring(-half.y, 0.0f), ring(-half.y, 1.0f)};
    if (part.shape == Shape::Cone) {
        // Half width at half height lies on the cone's straight side, so it adds a row without
        // changing the outline.
        rings.push_back(ring(0.0f, 0.5f));
        rings.push_back(ring(half.y, 0.0f));
    } else {
        rings.push_back(ring(half.y, 1.0f));
        rings.push_back(ring(half.y, 0.0f));
    }
    AddBlob(rings, part.glows);
}

}  // namespace game
