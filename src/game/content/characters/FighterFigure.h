#pragma once

#include "game/content/characters/BodySurface.h"
#include "game/content/characters/FighterBodyMesh.h"
#include "game/content/characters/FighterLook.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Builds one fighter's skinned body from its look, on the skeleton at rest. The shapes of
// the bare figure (torso, limbs, head) are profiles along the skeleton; garments, hair and
// headwear are further surfaces laid over them and skinned the same way, so everything
// bends together. Split by concern: FighterFigure.cpp (the bare figure and its paint),
// FighterHead.cpp (head, face, hair, headwear), FighterClothes.cpp (garments and pieces).
class FighterFigure {
public:
    FighterFigure(const FighterLook& look, const BoneOrigins& origins, BodyDetail detail);
    FighterBodyMesh Build() &&;

    // One arm or leg: its three bones, where they start, and which side it is on.
    struct Limb {
        std::array<int, 3> bones{};
        std::array<glm::vec3, 3> joints{};  // the limb's root, its middle joint, its end
        float radius = 0.0f;
        float side = 1.0f;  // +1 the figure's left (+x), -1 its right
        bool arm = true;
        float upper() const;  // length of the first bone
        float lower() const;  // and of the second
        float length() const { return upper() + lower(); }
    };

private:
    // ---- The bare figure (FighterFigure.cpp) ----
    void AddTorso();
    void AddLimb(const Limb& limb);
    void AddHand(const Limb& arm);
    void AddFoot(const Limb& leg);

    // ---- Head (FighterHead.cpp) ----
    void AddHead();
    void AddFace();
    void AddHair();
    void AddHeadwear();
    void AddHairCap(const glm::vec4& colour, float thickness);
    void AddSpikes(const glm::vec4& colour, float thickness);
    void AddCrest(const glm::vec4& colour, float lift, float height);
    void AddHairFall(const glm::vec4& colour, float thickness);
    void AddPonytail(const glm::vec4& colour, float thickness);
    void AddFringe(const glm::vec4& colour, float thickness);
    void AddHeadband();
    void AddHood();
    void AddHelm();

    // ---- Garments (FighterClothes.cpp) ----
    void AddJacket(const Jacket& jacket);
    void AddSkirt(const Skirt& skirt);
    void AddBelt(const Belt& belt);
    void AddPlate(const Plate& plate);
    void AddPauldrons(const Pauldrons& pauldrons);
    void AddBand(const Band& band, float side);
    void AddPiece(const BodyPart& part, bool mirrored);
    // Skirts and coat tails below the hips lean after the thighs, more further down.
    void FollowLegs(SurfaceGrid& grid) const;

    // ---- Detail: the columns round a part and the rows along it ----
    int Around(int columns) const;
    // Stations between a profile's keys, for Stations().
    int Between(int stations) const;
    // Rings of an ellipsoid or a strand, its ends included.
    int RingCount(int rings) const;
    // A list of rows as it stands, or at coarse detail its ends and every other one between.
    template <typename Row>
    std::vector<Row> Rows(std::vector<Row> rows) const;

    // ---- Shapes the parts share ----
    glm::vec3 At(int bone) const { return origins_[static_cast<std::size_t>(bone)]; }
    glm::vec4 Colour(const std::string& name) const;
    SkinnedGeometry& Target(bool glows) { return glows ? glow_ : body_; }

    Limb Arm(float side) const { return MakeLimb(side, true); }
    Limb Leg(float side) const { return MakeLimb(side, false); }

    // The bare torso's cross-section at height y, painted and sized by its clothes.
    Ring TorsoRing(float y) const;
    BoneBlend TorsoBones(float y) const;
    // A limb's cross-section `station` metres along it from its root, painted and sized.
    Ring LimbRing(const Limb& limb, float station) const;
    BoneBlend LimbBones(const Limb& limb, float station) const;
    glm::vec3 LimbCentre(const Limb& limb, float station) const;
    // Where the clothes change along a limb, for seams.
    std::vector<float> LimbSeams(const Limb& limb) const;
    // A garment's ring at height y: round the torso above the hips, round both legs below.
    Ring GarmentRing(float y, float grow, float flare) const;

    // The head's cross-section at u (0 the chin, 1 the crown), and its surface.
    Ring HeadRing(float u) const;
    glm::vec3 HeadPoint(float u, float angle, float lift = 0.0f) const;
    glm::vec3 HeadNormal(float u, float angle) const;
    // A frame on the head's surface: out of it, up along it and across it.
    struct Frame {
        glm::vec3 at{0.0f};
        glm::vec3 out{0.0f, 0.0f, 1.0f};
        glm::vec3 up{0.0f, 1.0f, 0.0f};
        glm::vec3 side{1.0f, 0.0f, 0.0f};
    };
    Frame HeadFrame(float u, float angle, float lift = 0.0f) const;
    // Where the hair starts at this angle round the head (u), for the style.
    float Hairline(float angle) const;
    float HairThickness() const;

    // Heights of the figure's landmarks.
    float waistLine() const;
    float shoulderTop() const;
    float neckBase() const;

    Limb MakeLimb(float side, bool arm) const;
    void AddBlob(const std::vector<Ring>& rings, bool glows, int columns = 12);
    Profile TorsoProfile() const;
    Profile LimbProfile(const Limb& limb) const;
    Profile HeadProfile() const;
    float LimbGarmentScale(const Limb& limb, float station) const;
    glm::vec4 LimbPaint(const Limb& limb, float station) const;

    const FighterLook& look_;
    BoneOrigins origins_;
    BodyDetail detail_;
    float scale_ = 1.0f;
    Profile torso_;
    Profile head_;
    SkinnedGeometry body_;
    SkinnedGeometry glow_;
};

template <typename Row>
std::vector<Row> FighterFigure::Rows(std::vector<Row> rows) const {
    if (detail_ == BodyDetail::Full || rows.size() < 3) return rows;
    std::vector<Row> kept;
    for (std::size_t i = 0; i + 1 < rows.size(); i += 2) kept.push_back(rows[i]);
    kept.push_back(rows.back());
    return kept;
}

}  // namespace game
