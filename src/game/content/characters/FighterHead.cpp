/*
 * Builds the head of a fighter figure with its face, hair and headwear. HeadProfile turns a small
 * table of shares into the head's section, and HeadRing, HeadNormal, HeadPoint and HeadFrame then
 * tell where the skin lies and which way it faces at a height share u and an angle from the front.
 * The Add methods place their pieces through those answers, so a change to the head's shape
 * carries eyes, hair and hats along. The geometry is appended to shared meshes such as body_. The
 * sampling methods read head_, look_ and scale_, which must be set before anything is added.
 */
#include "engine/anim/HumanoidSkeleton.h"
#include "game/content/characters/FighterFigure.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace game {
namespace {

constexpr float kPi = glm::pi<float>();
// Asked of Around for the skull, the hair cap, the headband and the helm alike. A layer with far
// fewer columns than the skull would cut its corners and let the skin show through between them.
constexpr int kHeadColumns = 28;

int HeadBone() { return engine::HumanoidSkeleton::FindBone("Head"); }

// Shares of the head's half width, front and back depth, and how far the section sits
// ahead, from the chin (0) to the crown (1): a narrow chin and jaw under full cheeks and a
// round skull.
struct HeadKey {
    // These are plain shares without a unit. HeadProfile multiplies width by 0.4, front by 0.5,
    // back by 0.52 and shift by 0.5 of the head's height.
    float u, width, front, back, shift;
};
// Rows run in rising u. The first and last have no width or depth, which closes the surface at the
// chin and at the crown; the skull is widest from 0.55 to 0.7.
constexpr HeadKey kHeadShape[] = {
    {0.0f, 0.0f, 0.0f, 0.0f, 0.45f},  {0.05f, 0.3f, 0.5f, 0.15f, 0.3f},   {0.15f, 0.58f, 0.68f, 0.35f, 0.18f},
    {0.28f, 0.8f, 0.82f, 0.62f, 0.08f}, {0.42f, 0.93f, 0.9f, 0.85f, 0.03f}, {0.55f, 1.0f, 0.93f, 0.96f, 0.0f},
    {0.7f, 1.0f, 0.9f, 1.0f, -0.02f},   {0.84f, 0.88f, 0.76f, 0.9f, -0.04f}, {0.94f, 0.58f, 0.46f, 0.58f, -0.05f},
    {1.0f, 0.0f, 0.0f, 0.0f, -0.05f},
};

// Where the hair starts (u on the head) by angle from the front, for short and long hair.
float HairlineAt(float angle, bool longHair) {
    // An angle from the front in radians, paired with the hairline's u at that angle.
    struct Mark {
        float angle, u;
    };
    // Both tables run from 0 to kPi in rising angle, which the search below relies on. The other
    // half of the head is served by folding the angle.
    static constexpr Mark kShort[] = {{0.0f, 0.74f}, {0.7f, 0.71f}, {1.3f, 0.58f}, {1.75f, 0.46f}, {2.4f, 0.32f}, {kPi, 0.25f}};
    static constexpr Mark kLong[] = {{0.0f, 0.74f}, {0.7f, 0.7f}, {1.3f, 0.5f}, {1.75f, 0.32f}, {2.4f, 0.16f}, {kPi, 0.12f}};
    // Folds the angle into 0 to pi, so left and right share one table. An angle of 5.583 has the
    // remainder -0.7 and becomes 0.7, which gives 0.71 for short hair.
    const float a = std::abs(std::remainder(angle, 2.0f * kPi));
    // The two tables must keep the same number of marks: only then does the conditional yield an
    // array, which std::size needs, and not a bare pointer.
    const auto& marks = longHair ? kLong : kShort;
    for (std::size_t i = 0; i + 1 < std::size(marks); ++i)
        if (a <= marks[i + 1].angle)
            return glm::mix(marks[i].u, marks[i + 1].u, Ramp(marks[i].angle, marks[i + 1].angle, a));
    // A finite angle folds to kPi at most and returns inside the loop. Only NaN, which fails each
    // comparison, gets this far.
    return marks[std::size(marks) - 1].u;
}

// Holds 1 along the middle and falls in a straight line to 0 at t = 0 and t = 1, each fall taking
// the share given by ends. Taper(0.03, 0.06) is 0.5. A value of 0 for ends would divide by zero.
float Taper(float t, float ends) { return std::min({1.0f, t / ends, (1.0f - t) / ends}); }

}  // namespace

// Scales the shares of kHeadShape by the head's height and lets the face's jaw setting widen or
// narrow the lower part. Depth and shift are left alone by the jaw.
Profile FighterFigure::HeadProfile() const {
    const float h = look_.build.head;
    const float jaw = look_.face.jaw;
    std::vector<ProfileKey> keys;
    for (const HeadKey& key : kHeadShape) {
        // The jaw setting counts in full at the chin and fades out by u = 0.42, so the cheeks and
        // skull keep their width. With a jaw of 1.2, the row at 0.28 is two thirds of the way and
        // gets about 1.07.
        const float jawShare = key.u < 0.42f ? glm::mix(jaw, 1.0f, key.u / 0.42f) : 1.0f;
        keys.push_back({key.u, key.width * 0.4f * h * jawShare, key.front * 0.5f * h, key.back * 0.52f * h,
                        key.shift * 0.5f * h + 0.015f * scale_});
    }
    return Profile(std::move(keys));
}

// Turns u into a height in the figure: the chin lies 0.025 of scale_ below the Head bone, and u =
// 1 is one build.head above that. With a head of 0.25, u = 0.5 is 0.125 above the chin. The ring
// is bound to the Head bone alone and coloured as skin; callers that reuse it for hair or a hat
// overwrite the colour.
Ring FighterFigure::HeadRing(float u) const {
    const ProfileKey key = head_.At(u);
    const float bottom = At(HeadBone()).y - 0.025f * scale_;
    Ring ring;
    ring.centre = {0.0f, bottom + u * look_.build.head, key.shift};
    ring.width = key.width;
    ring.front = key.front;
    ring.back = key.back;
    ring.colour = Colour("skin");
    ring.bones = BoneBlend::Of(HeadBone());
    return ring;
}

// Finds the outward direction from small differences on the surface, one along u and one round the
// ring, whose cross product stands at right angles to both.
glm::vec3 FighterFigure::HeadNormal(float u, float angle) const {
    // At the poles the ring shrinks to nothing, so the step round it would be zero and normalising
    // would divide by zero. The limits also keep the samples at 0.01 above and below within 0.02
    // to 0.98.
    const float at = std::clamp(u, 0.03f, 0.97f);
    const Ring ring = HeadRing(at);
    const glm::vec3 point = ring.PointAt(angle);
    const glm::vec3 alongU = HeadRing(at + 0.01f).PointAt(angle) - HeadRing(at - 0.01f).PointAt(angle);
    const glm::vec3 around = ring.PointAt(angle + 0.02f) - ring.PointAt(angle - 0.02f);
    glm::vec3 normal = glm::cross(alongU, around);
    // The sign of the cross product depends on the order of its factors, so the vector is turned
    // to point away from the ring's centre.
    if (glm::dot(normal, point - ring.centre) < 0.0f) normal = -normal;
    normal = glm::normalize(normal);
    // Towards the poles the surface turns straight up (the crown) or down and ahead (the chin).
    if (u > 0.97f) normal = glm::normalize(glm::mix(normal, glm::vec3(0.0f, 1.0f, 0.0f), Ramp(0.97f, 1.0f, u)));
    // The edges are given in falling order so that the weight grows as u drops from 0.03 to 0. The
    // target already has length 1, as 0.36 + 0.64 = 1.
    if (u < 0.03f) normal = glm::normalize(glm::mix(normal, glm::vec3(0.0f, -0.6f, 0.8f), Ramp(0.03f, 0.0f, u)));
    return normal;
}

// Moves off the skin along its normal, so lift is a distance in the figure's units and a negative
// one sinks below the skin. u is held to 0 to 1 for the position.
glm::vec3 FighterFigure::HeadPoint(float u, float angle, float lift) const {
    return HeadRing(std::clamp(u, 0.0f, 1.0f)).PointAt(angle) + HeadNormal(u, angle) * lift;
}

// Gives a local set of axes for placing a piece on the head: out leaves the skin, up climbs
// towards the crown and side completes the set. On the front side points to +x; on the back, where
// out is reversed, it points to -x.
FighterFigure::Frame FighterFigure::HeadFrame(float u, float angle, float lift) const {
    Frame frame;
    frame.at = HeadPoint(u, angle, lift);
    frame.out = HeadNormal(u, angle);
    // A step across the point in u, shortened to one side at the ends: at u = 1 it runs from 0.99
    // to 1.
    glm::vec3 up = HeadPoint(std::min(u + 0.01f, 1.0f), angle, lift) - HeadPoint(std::max(u - 0.01f, 0.0f), angle, lift);
    // Takes away the part of the step that runs along out, which leaves up at right angles to it
    // and so lying in the surface.
    up -= frame.out * glm::dot(up, frame.out);
    frame.up = glm::length(up) > 1e-6f ? glm::normalize(up) : glm::vec3(0.0f, 1.0f, 0.0f);
    frame.side = glm::normalize(glm::cross(frame.up, frame.out));
    return frame;
}

// Long hair alone takes the lower table; a ponytail is drawn back from the same line as short
// hair. The cap, the fringe and the headband ask here, so they agree on where hair begins.
float FighterFigure::Hairline(float angle) const { return HairlineAt(angle, look_.hair.style == HairStyle::Long); }

// Shared by AddHair and AddHeadband, so the band rises when the hair's volume grows.
float FighterFigure::HairThickness() const { return 0.014f * look_.hair.volume * scale_; }

void FighterFigure::AddHead() {
    std::vector<Ring> rings;
    for (float u : Stations(head_, 0.0f, 1.0f, Between(2))) rings.push_back(HeadRing(u));
    AppendSurface(body_, Loft(rings, Around(kHeadColumns)));
}

// Big readable eyes with a dark lash line, brows that set the mood, a nose, a mouth and ears.
void FighterFigure::AddFace() {
    // Sizes below are shares of the head's height h, so the features grow with the head.
    const FighterFace& face = look_.face;
    const float h = look_.build.head;
    const BoneBlend bones = BoneBlend::Of(HeadBone());
    const glm::vec4 skin = Colour("skin");
    const glm::vec4 dark = Colour("outline");
    // The palette may name its own colour for brows and beard; without an entry they take the
    // hair's colour.
    const glm::vec4 brows = Colour(look_.palette.count("brows") ? "brows" : look_.hair.colour);
    const glm::vec4 beard = Colour(look_.palette.count("beard") ? "beard" : look_.hair.colour);
    const float eyeWidth = 0.085f * h * face.eyeSize;
    const float eyeHeight = 0.066f * h * face.eyeSize;
    // In radians to each side of the front; a spacing of 1 gives 0.37, about 21 degrees.
    const float eyeAngle = 0.37f * face.eyeSpacing;
    // The features keep their detail at every level: the ink round an eye, an ear or the nose
    // shows its corners in a close-up.
    const auto blob = [&](const glm::vec3& centre, const glm::vec3& radii, const glm::vec4& colour, const glm::vec3& side,
                          const glm::vec3& up, bool glows = false, float squareness = 2.0f) {
        AppendBlob(Target(glows), EllipsoidRings(centre, radii, 7, colour, bones, side, up, squareness), 10);
    };

    // The sign s mirrors the pair: it flips the angle on the head and the sideways shifts, while
    // heights and sizes stay the same.
    for (const float s : {1.0f, -1.0f}) {
        const Frame eye = HeadFrame(0.5f, s * eyeAngle);
        blob(eye.at - eye.out * (0.3f * eyeWidth), {eyeWidth, eyeHeight, 0.55f * eyeWidth}, glm::vec4(0.95f, 0.94f, 0.9f, 1.0f),
             eye.side, eye.up);
        const glm::vec3 iris = eye.at - eye.side * (s * 0.08f * eyeWidth);
        // Glowing eyes change both the colour and, through the last argument, the mesh that Target
        // picks. The white, the highlight and the lash line stay in the ordinary one.
        blob(iris, {0.58f * eyeWidth, 0.82f * eyeHeight, 0.34f * eyeWidth},
             face.eyesGlow ? Colour("glow") : Colour("eyes"), eye.side, eye.up, face.eyesGlow);
        blob(iris + eye.out * (0.3f * eyeWidth) + eye.up * (0.3f * eyeHeight) + eye.side * (s * 0.18f * eyeWidth),
             glm::vec3(0.15f * eyeWidth), glm::vec4(1.0f), eye.side, eye.up);
        // Centred 0.72 of eyeHeight above the middle with a radius of 0.22, so it covers the upper
        // rim from 0.5 to 0.94.
        blob(eye.at + eye.up * (0.72f * eyeHeight) - eye.out * (0.05f * eyeWidth),
             {1.05f * eyeWidth, 0.22f * eyeHeight, 0.42f * eyeWidth}, dark, eye.side, eye.up);

        if (face.browWeight > 0.0f) {
            const Frame brow = HeadFrame(0.615f, s * eyeAngle * 0.98f, 0.004f * scale_);
            const float tilt = glm::radians(face.browTilt);
            // Turns the brow within the surface by mixing side and up. The factor s reverses the
            // turn on the other side: a tilt of 10 degrees adds 0.17 of up for one brow and takes
            // 0.17 for the other.
            const glm::vec3 side = glm::normalize(brow.side * std::cos(tilt) + brow.up * (std::sin(tilt) * s));
            // The added 0.002 keeps some height on a very light brow. The cross product supplies
            // an up that is square to the tilted side.
            blob(brow.at, {0.9f * eyeWidth, 0.018f * h * face.browWeight + 0.002f, 0.2f * eyeWidth}, brows, side,
                 glm::cross(brow.out, side), false, 2.5f);
        }
        // A hood or a helm covers this part of the head, so ears would only poke through it.
        if (look_.headwear.kind != Headwear::Hood && look_.headwear.kind != Headwear::Helm) {
            const Frame ear = HeadFrame(0.47f, s * kPi * 0.5f);
            blob(ear.at, glm::vec3(0.065f, 0.11f, 0.03f) * h, glm::vec4(glm::vec3(skin) * 0.95f, 1.0f), ear.side, ear.up);
        }
    }
    if (face.nose > 0.0f) {
        const Frame nose = HeadFrame(0.4f, 0.0f);
        // Leans the top of the nose back into the face by about 22 degrees, which makes its lower
        // end stand out.
        const glm::vec3 up = glm::normalize(nose.up - nose.out * 0.4f);
        blob(nose.at + nose.out * (0.012f * h), glm::vec3(0.042f, 0.09f, 0.045f) * h * face.nose,
             glm::vec4(glm::vec3(skin) * 0.94f, 1.0f), nose.side, up);
    }
    // Stays 0 without a beard; AddFace's mouth is raised by it further down.
    float beardLift = 0.0f;
    if (face.beard) {
        beardLift = 0.012f * scale_;
        std::vector<Ring> rings;
        for (float u : Stations(head_, 0.0f, 0.23f, Between(2))) {
            Ring ring = HeadRing(u).Grown(beardLift);
            ring.colour = beard;
            // The opening is centred at the back, so the beard wraps the chin and both sides of
            // the jaw and leaves the nape free.
            ring.gapAt = kPi;
            ring.gap = kPi - 1.95f;
            rings.push_back(ring);
        }
        AppendShell(body_, rings, Around(20), 0.008f, beard);
        const Frame lip = HeadFrame(0.285f, 0.0f, 0.002f);
        blob(lip.at, glm::vec3(0.11f, 0.022f, 0.022f) * h, beard, lip.side, lip.up);
    }
    // The beard ends at u = 0.23, just under the mouth at 0.235. Lifting the mouth by the same
    // amount keeps the lips from sinking behind it.
    const Frame mouth = HeadFrame(0.235f, 0.0f, beardLift);
    blob(mouth.at - mouth.out * (0.006f * h), glm::vec3(0.1f * face.mouth, 0.016f, 0.022f) * h, Colour("lips"), mouth.side,
         mouth.up);
}

// Picks the pieces that make up a hairstyle. A helm hides the hair altogether, and a hood leaves
// only the fringe to be seen.
void FighterFigure::AddHair() {
    const FighterHair& hair = look_.hair;
    if (look_.headwear.kind == Headwear::Helm || hair.style == HairStyle::None) return;
    const glm::vec4 colour = Colour(hair.colour);
    const float thickness = HairThickness();
    if (look_.headwear.kind == Headwear::Hood) {
        AddFringe(colour, thickness);
        return;
    }
    // The cap may have its own colour. An empty name means the hair's colour, and "none" leaves
    // the cap out, though only the crest honours that; spikes still get a cap, in the hair's
    // colour.
    const bool bareCap = hair.cap == "none";
    const glm::vec4 cap = hair.cap.empty() || bareCap ? colour : Colour(hair.cap);
    switch (hair.style) {
        case HairStyle::None: return;
        case HairStyle::Cropped: AddHairCap(colour, thickness); break;
        case HairStyle::Spiky:
            AddHairCap(cap, thickness);
            AddSpikes(colour, thickness);
            break;
        case HairStyle::Crest:
            // A cap much thinner than other styles get, like shaved sides. The crest is lifted by
            // the same 0.004, or by nothing on a bare head, so it starts at the surface beneath
            // it.
            if (!bareCap) AddHairCap(cap, 0.004f * scale_);
            AddCrest(colour, bareCap ? 0.0f : 0.004f * scale_, 0.4f * hair.length);
            break;
        case HairStyle::Long:
            AddHairCap(colour, thickness);
            AddHairFall(colour, thickness);
            break;
        case HairStyle::Ponytail:
            AddHairCap(colour, thickness);
            AddPonytail(colour, thickness);
            break;
    }
    AddFringe(colour, thickness);
}

// A cap over the skull from the hairline to the crown, tucked in along its edge.
void FighterFigure::AddHairCap(const glm::vec4& colour, float thickness) {
    // Shares of the way from the hairline to the crown, closer together near both ends where the
    // cap curves most.
    static constexpr float kRows[] = {0.0f, 0.035f, 0.1f, 0.2f, 0.32f, 0.45f, 0.58f, 0.7f, 0.8f, 0.88f, 0.94f, 0.98f, 1.0f};
    SurfaceGrid grid;
    const glm::vec3 centre = HeadRing(0.55f).centre;
    const int columns = Around(kHeadColumns);
    for (const float v : Rows(std::vector<float>(std::begin(kRows), std::end(kRows)))) {
        std::vector<glm::vec3> row;
        // The first row sinks 0.002 under the skin, which hides the cap's edge. Above it the hair
        // thickens from about 0.8 to 1.3 times the thickness at the crown. The exact comparison
        // needs Rows to hand on the leading 0 unchanged.
        const float lift = v == 0.0f ? -0.002f : thickness * (0.8f + 0.5f * v);
        for (int column = 0; column < columns; ++column) {
            // Stops one step short of a full turn, so the first column is not repeated at the end
            // of the row.
            const float angle = 2.0f * kPi * static_cast<float>(column) / static_cast<float>(columns);
            // Rows follow the hairline because the mix is made per column. Halfway up, short hair
            // is at u = 0.87 in front, from 0.74, but at 0.625 at the back, from 0.25.
            row.push_back(HeadPoint(glm::mix(Hairline(angle), 1.0f, v), angle, lift));
        }
        grid.AddRow(centre, row, colour, BoneBlend::Of(HeadBone()));
    }
    AppendSurface(body_, grid);
}

// Locks falling over the forehead from the hairline.
void FighterFigure::AddFringe(const glm::vec4& colour, float thickness) {
    const int count = look_.hair.fringe;
    const float h = look_.build.head;
    const float length = 0.14f * h * look_.hair.length;
    for (int k = 0; k < count; ++k) {
        // Spreads the locks evenly about the middle, 0.2 radians apart: three stand at -0.2, 0 and
        // 0.2, four at -0.3, -0.1, 0.1 and 0.3. A count of 0 adds none.
        const float angle = (static_cast<float>(k) - 0.5f * static_cast<float>(count - 1)) * 0.2f;
        // The root lies 0.02 above the hairline at 0.6 of the thickness. The cap there is at least
        // 0.8 thick, so it covers the root.
        const Frame base = HeadFrame(Hairline(angle) + 0.02f, angle, thickness * 0.6f);
        Strand lock;
        // Bows outwards halfway down and comes back towards the forehead at the tip.
        lock.path = {base.at, base.at - base.up * (length * 0.5f) + base.out * 0.012f,
                     base.at - base.up * length + base.out * 0.004f};
        lock.side = base.side;
        lock.out = base.out;
        lock.width = [h](float t) { return 0.045f * h * (1.0f - t); };
        lock.depth = [h](float t) { return 0.012f * h * (1.0f - t) + 0.001f; };
        lock.depthBehind = 0.6f;
        lock.rings = 6;
        lock.colour = colour;
        lock.bones = [](float, const glm::vec3&) { return BoneBlend::Of(HeadBone()); };
        AddBlob(StrandRings(lock), false, 8);
    }
}

// Spikes swept up and back round the top and the back of the head.
void FighterFigure::AddSpikes(const glm::vec4& colour, float thickness) {
    const FighterHair& hair = look_.hair;
    const float h = look_.build.head;
    // A volume of 1 gives 8 spikes, 0.5 is raised to 5 and 2 is cut to 12. The lower limit also
    // keeps count - 1 below from being zero.
    const int count = std::clamp(static_cast<int>(std::lround(8.0f * hair.volume)), 5, 12);
    // The two extra turns of the loop add a pair near the crown, 0.5 radians to either side of the
    // back.
    for (int k = 0; k < count + 2; ++k) {
        const bool top = k >= count;
        // The others fan over 3.4 radians centred on the back, from kPi - 1.7 to kPi + 1.7.
        const float angle = top ? kPi + (k == count ? 0.5f : -0.5f)
                                : kPi + (static_cast<float>(k) / static_cast<float>(count - 1) - 0.5f) * 3.4f;
        // Varies the height without random numbers, so a look comes out the same each time. With 8
        // spikes, k = 0, 1 and 2 give 0.72, 0.895 and 0.87.
        const float u = top ? 0.97f : 0.72f + 0.2f * static_cast<float>((k * 7) % count) / static_cast<float>(count);
        const Frame base = HeadFrame(u, angle, thickness * 0.5f);
        const glm::vec3 direction = glm::normalize(base.out + glm::vec3(0.0f, 0.55f, -0.9f));
        // The lengths repeat in threes: 0.3, 0.46 and 0.38 of the head's height, times the hair's
        // length.
        const float length = (0.3f + 0.08f * static_cast<float>((k * 5) % 3)) * h * hair.length;
        Strand spike;
        // Starts 0.01 inside the surface so that the open base of the spike is hidden.
        const glm::vec3 root = base.at - base.out * 0.01f;
        spike.path = {root, root + direction * (length * 0.55f) + glm::vec3(0.0f, 0.02f, -0.02f) * scale_,
                      root + direction * length};
        spike.side = base.side;
        spike.out = base.out;
        spike.width = [h, volume = hair.volume](float t) { return 0.2f * h * volume * (1.0f - t); };
        spike.depth = [h, volume = hair.volume](float t) { return 0.11f * h * volume * (1.0f - t); };
        spike.rings = 6;
        spike.colour = colour;
        spike.bones = [](float, const glm::vec3&) { return BoneBlend::Of(HeadBone()); };
        AddBlob(StrandRings(spike), false, 8);
    }
}

// A fin along the middle of the head from the forehead over the crown to the nape.
void FighterFigure::AddCrest(const glm::vec4& colour, float lift, float height) {
    // Serves both the crest of hair and the helm's plume; lift sets how far above the skin it
    // starts, and height is a share of the head's height.
    const float h = look_.build.head;
    Strand crest;
    // Runs up the front at angle 0, passes the crown at u = 1 and goes down the back at kPi. The
    // order of the pairs is the order of the path.
    for (const auto& [u, angle] : {std::pair{0.72f, 0.0f}, std::pair{0.86f, 0.0f}, std::pair{0.97f, 0.0f},
                                   std::pair{1.0f, 0.0f}, std::pair{0.96f, kPi}, std::pair{0.84f, kPi},
                                   std::pair{0.7f, kPi}, std::pair{0.56f, kPi}})
        crest.path.push_back(HeadPoint(u, angle, lift));
    crest.side = {1.0f, 0.0f, 0.0f};
    crest.out = {0.0f, 1.0f, -0.5f};
    crest.width = [h](float t) { return 0.03f * h * Taper(t, 0.06f); };
    // Tallest in the middle, where the sine is 1 and the fin has its full height. Towards the ends
    // the bracket falls to 0.55, and Taper brings the last 8 percent down to a point.
    crest.depth = [h, height](float t) { return height * h * (0.55f + 0.45f * std::sin(kPi * t)) * Taper(t, 0.08f); };
    crest.depthBehind = 0.15f;
    crest.rings = 16;
    crest.colour = colour;
    crest.bones = [](float, const glm::vec3&) { return BoneBlend::Of(HeadBone()); };
    AddBlob(StrandRings(crest), false, 10);
}

// Hair falling from the back of the head down the back, following the head at the top and
// the chest below.
void FighterFigure::AddHairFall(const glm::vec4& colour, float thickness) {
    const FighterBuild& build = look_.build;
    const float h = build.head;
    const float shoulder = At(engine::HumanoidSkeleton::FindBone("LeftUpperArm")).y;
    // Half the chest's depth plus a margin, so the hair hangs behind the back and not inside it.
    const float back = build.chest.y * 0.5f + 0.03f * scale_;
    const float headBack = HeadRing(0.55f).back;
    Strand fall;
    // Leaves the back of the head, clears it at the height of the Head bone, then reaches the back
    // at the shoulders. Only the last point depends on the hair's length, 0.3 of scale_ below the
    // shoulders for a length of 1.
    fall.path = {HeadPoint(0.66f, kPi, thickness * 0.7f),
                 {0.0f, At(HeadBone()).y + 0.02f * scale_, -(headBack * 1.02f + thickness)},
                 {0.0f, shoulder, -back},
                 {0.0f, shoulder - 0.3f * look_.hair.length * scale_, -back * 0.97f}};
    fall.side = {1.0f, 0.0f, 0.0f};
    fall.out = {0.0f, 0.0f, -1.0f};
    // Narrows to half along its way, then closes to a point over the last 12 percent.
    fall.width = [h](float t) { return 0.4f * h * 0.95f * (1.0f - 0.5f * t) * std::min(1.0f, (1.0f - t) / 0.12f); };
    fall.depth = [volume = look_.hair.volume, s = scale_](float) { return 0.02f * volume * s; };
    fall.rings = 12;
    fall.colour = colour;
    const int chest = engine::HumanoidSkeleton::FindBone("Chest");
    // The first fifth moves with the head and the part beyond 0.55 with the chest, blended in
    // between. Turning the head therefore bends the hair and does not sweep its ends through the
    // back.
    fall.bones = [chest](float t, const glm::vec3&) { return BoneBlend::Between(HeadBone(), chest, Ramp(0.2f, 0.55f, t)); };
    AddBlob(StrandRings(fall), false, 12);
}

// A high tail tied at the back of the crown, rising and falling behind.
void FighterFigure::AddPonytail(const glm::vec4& colour, float thickness) {
    const float h = look_.build.head;
    const float s = scale_;
    const float length = look_.hair.length;
    const glm::vec3 tie = HeadPoint(0.86f, kPi, thickness);
    Strand tail;
    // Rises slightly behind the tie before it falls. The hair's length stretches only the last two
    // points, so a long tail leaves the head in the same curve as a short one.
    tail.path = {tie, tie + glm::vec3(0.0f, 0.035f, -0.065f) * s, tie + glm::vec3(0.0f, -0.04f, -0.15f) * s,
                 tie + glm::vec3(0.0f, -0.2f * length, -0.17f) * s, tie + glm::vec3(0.0f, -0.36f * length, -0.13f) * s};
    tail.side = {1.0f, 0.0f, 0.0f};
    tail.out = {0.0f, 1.0f, 0.0f};
    // Swells to its widest a little over a third of the way, where t * 1.3 is 0.5. The min stops
    // the sine at zero from t = 0.77 on, and the square root then rounds off the tip.
    tail.width = [h](float t) { return h * (0.08f + 0.08f * std::sin(kPi * std::min(t * 1.3f, 1.0f))) * std::sqrt(1.0f - t); };
    tail.depth = [h](float t) { return 0.8f * h * (0.08f + 0.08f * std::sin(kPi * std::min(t * 1.3f, 1.0f))) * std::sqrt(1.0f - t); };
    tail.rings = 12;
    tail.colour = colour;
    tail.bones = [](float, const glm::vec3&) { return BoneBlend::Of(HeadBone()); };
    AddBlob(StrandRings(tail), false, 12);
    // Without its own palette entry the tie is the hair's colour at 60 percent, dark enough to
    // tell apart.
    const glm::vec4 tieColour = look_.palette.count("tie") ? Colour("tie") : glm::vec4(glm::vec3(colour) * 0.6f, 1.0f);
    AddBlob(EllipsoidRings(tie + glm::vec3(0.0f, 0.008f, -0.02f) * s, glm::vec3(0.055f, 0.03f, 0.055f) * h, RingCount(7), tieColour,
                           BoneBlend::Of(HeadBone()), {1.0f, 0.0f, 0.0f}, glm::normalize(glm::vec3(0.0f, 0.5f, -1.0f))),
            false, 10);
}

void FighterFigure::AddHeadwear() {
    switch (look_.headwear.kind) {
        case Headwear::None: return;
        case Headwear::Headband: AddHeadband(); return;
        case Headwear::Hood: AddHood(); return;
        case Headwear::Helm: AddHelm(); return;
    }
}

// A band round the forehead over the hair, knotted at the back, its ends trailing.
void FighterFigure::AddHeadband() {
    const FighterHeadwear& band = look_.headwear;
    const glm::vec4 colour = Colour(band.colour);
    const bool hairCap = look_.hair.style != HairStyle::None;
    // Adds the hair's thickness only where hair lies under the band. At the back short hair starts
    // at 0.25, and the cap at u = 0.69 is about 1.09 thick, just under the 1.1 used here. In front
    // the hairline is at 0.74, above the band, so little is added.
    const auto lift = [&](float angle) {
        return (hairCap ? HairThickness() * 1.1f * Ramp(0.75f, 0.69f, Hairline(angle)) : 0.0f) + 0.007f * scale_;
    };
    SurfaceGrid grid;
    const glm::vec3 centre = HeadRing(0.69f).centre;
    // The outer two rows drop by 0.008 and the inner two stay raised, which rounds the band. On a
    // bald head the edges end 0.001 below the skin, as 0.007 - 0.008, so no gap shows.
    for (const auto& [u, raised] : {std::pair{0.655f, false}, std::pair{0.665f, true}, std::pair{0.715f, true},
                                    std::pair{0.725f, false}}) {
        std::vector<glm::vec3> row;
        const int columns = Around(kHeadColumns);
        for (int column = 0; column < columns; ++column) {
            const float angle = 2.0f * kPi * static_cast<float>(column) / static_cast<float>(columns);
            row.push_back(HeadPoint(u, angle, raised ? lift(angle) : lift(angle) - 0.008f * scale_));
        }
        grid.AddRow(centre, row, colour, BoneBlend::Of(HeadBone()));
    }
    AppendSurface(body_, grid);
    if (!band.tails) return;
    // Sits a little further out than the band at the back; both tails start from it.
    const glm::vec3 knot = HeadPoint(0.69f, kPi, lift(kPi) + 0.006f * scale_);
    const glm::vec4 trim = Colour(band.trim);
    AddBlob(EllipsoidRings(knot, glm::vec3(0.025f, 0.02f, 0.015f) * scale_, RingCount(7), trim, BoneBlend::Of(HeadBone())), false, 10);
    for (const float s : {1.0f, -1.0f}) {
        Strand tail;
        tail.path = {knot + glm::vec3(s * 0.02f, 0.0f, -0.02f) * scale_, knot + glm::vec3(s * 0.05f, -0.08f, -0.12f) * scale_,
                     knot + glm::vec3(s * 0.08f, -0.2f, -0.18f) * scale_};
        tail.side = {1.0f, 0.0f, 0.0f};
        tail.out = {0.0f, 1.0f, 0.0f};
        tail.width = [sc = scale_](float t) { return 0.022f * sc * std::min(1.0f, (1.0f - t) / 0.1f); };
        tail.depth = [sc = scale_](float) { return 0.004f * sc; };
        tail.rings = 8;
        tail.colour = trim;
        tail.bones = [](float, const glm::vec3&) { return BoneBlend::Of(HeadBone()); };
        AddBlob(StrandRings(tail), false, 8);
    }
}

// A deep hood open round the face, its cowl lying on the shoulders.
void FighterFigure::AddHood() {
    const FighterBuild& build = look_.build;
    const glm::vec4 colour = Colour(look_.headwear.colour);
    const float shoulder = At(engine::HumanoidSkeleton::FindBone("LeftUpperArm")).y;
    const float armX = std::abs(At(engine::HumanoidSkeleton::FindBone("LeftUpperArm")).x);
    const glm::vec2 chest = build.chest * 0.5f;
    const float s = scale_;
    std::vector<Ring> rings;
    // Appends one ring of the part below the head. The calls must go from the shoulders upwards
    // and come before the head's rows, since the shell is built from the rings in order.
    const auto cowl = [&](float y, float width, float front, float back, float gap) {
        Ring ring;
        ring.centre = {0.0f, y, 0.0f};
        ring.width = width;
        ring.front = front;
        ring.back = back;
        ring.squareness = 2.3f;
        ring.colour = colour;
        // Binds the cowl to the torso by height, while the rows above keep the Head bone from
        // HeadRing. The head can turn and the cowl stays on the shoulders.
        ring.bones = TorsoBones(y);
        ring.gap = gap;
        rings.push_back(ring);
    };
    const Ring neck = HeadRing(0.12f);
    cowl(shoulder - 0.05f * s, chest.x + 0.035f * s, chest.y + 0.04f * s, chest.y + 0.05f * s, 0.38f);
    cowl(shoulderTop() + 0.01f * s, armX * 0.95f, chest.y * 0.8f + 0.03f * s, chest.y * 0.85f + 0.035f * s, 0.5f);
    cowl(neckBase() + 0.04f * s, neck.width * 1.9f + 0.02f * s, neck.front * 1.3f, neck.back * 1.9f + 0.03f * s, 0.65f);
    for (const float u : Rows<float>({0.12f, 0.25f, 0.4f, 0.55f, 0.7f, 0.82f, 0.9f, 0.96f, 1.0f})) {
        Ring ring = HeadRing(u);
        // The crown's ring has no width, and the added margin would open a hole there. It is
        // raised by 0.035 instead, which gives the hood its peak.
        if (u < 1.0f) {
            ring.width = ring.width * 1.3f + 0.01f * s;
            ring.front = ring.front * 1.22f + 0.01f * s;
            ring.back = ring.back * 1.3f + 0.015f * s;
        } else {
            ring.centre.y += 0.035f * s;
        }
        ring.centre.z -= 0.01f * s;
        ring.colour = colour;
        // Wide open round the face up to u = 0.72, then closing until the hood is whole from 0.92
        // upwards.
        ring.gap = 1.05f * Ramp(0.92f, 0.72f, u);
        rings.push_back(ring);
    }
    AppendShell(body_, rings, Around(26), 0.012f * s, Colour(look_.headwear.trim));
}

// An open-faced helm down over the ears and the nape, a guard over the nose and a plume.
void FighterFigure::AddHelm() {
    const glm::vec4 colour = Colour(look_.headwear.colour);
    const float s = scale_;
    const float h = look_.build.head;
    std::vector<Ring> rings;
    for (const float u : Rows<float>({0.36f, 0.42f, 0.5f, 0.58f, 0.66f, 0.74f, 0.82f, 0.9f, 0.96f, 1.0f})) {
        // Left ungrown at the crown so that the helm closes to a point; the next line raises it by
        // the same 0.02.
        Ring ring = u < 1.0f ? HeadRing(u).Grown(0.02f * s) : HeadRing(u);
        if (u >= 1.0f) ring.centre.y += 0.02f * s;
        ring.squareness = 2.2f;
        ring.colour = colour;
        // Open up to 0.64 and shut from 0.68, so the edge over the brow is almost level, unlike
        // the hood's gradual arch.
        ring.gap = 0.95f * Ramp(0.68f, 0.64f, u);
        rings.push_back(ring);
    }
    AppendShell(body_, rings, Around(kHeadColumns), 0.01f * s, glm::vec4(glm::vec3(colour) * 0.45f, 1.0f));
    // Lifted by 0.022, just past the helm's 0.02. With a radius of 0.1 of the head's height it
    // spans u from 0.5 to 0.7, and its top meets the closed part of the helm.
    const Frame guard = HeadFrame(0.6f, 0.0f, 0.022f * s);
    AddBlob(EllipsoidRings(guard.at, glm::vec3(0.016f, 0.1f, 0.012f) * h, RingCount(7), colour, BoneBlend::Of(HeadBone()), guard.side,
                           guard.up),
            false, 10);
    // A lift of 0.03 carries the plume clear of the shell.
    AddCrest(Colour(look_.headwear.trim), 0.03f * s, 0.3f);
}

}  // namespace game
