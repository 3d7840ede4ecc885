/*
 * Builds a humanoid skeleton from a set of proportions and checks the result both as a plain bone
 * table and as a live transform hierarchy. The first test turns each bone's local tip into world
 * space and checks height, facing and left/right symmetry. The second compares two bone tables
 * directly, so it needs no engine.
 */
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace engine;

namespace {

// Counts the whole subtree by recursion but leaves out the node itself, so the armature, which is
// not a bone, does not add to the bone count.
int CountDescendants(const Transform& node) {
    int count = 0;
    for (int i = 0; i < node.childCount(); ++i) count += 1 + CountDescendants(*node.GetChild(i));
    return count;
}

// Tips are stored in their bone's own space, so the table passed in must come from the same
// proportions as the built hierarchy.
glm::vec3 WorldTip(const Transform& armature, const char* path, const std::vector<BoneSpec>& bones) {
    const Transform* bone = armature.Find(path);
    EXPECT_NE(bone, nullptr) << path;
    const std::string_view name = bone->gameObject().name();
    return bone->TransformPoint(bones[HumanoidSkeleton::FindBone(name)].tip);
}

}  // namespace

TEST(HumanoidSkeleton, BuildsNamedBonesInAStandingFigureOfTheGivenHeight) {
    Engine engine;
    GameObject* figure = GameObject::Create("Figure");
    const HumanoidProportions proportions{2.0f, 1.0f};
    const auto bones = HumanoidSkeleton::Describe(proportions);
    const Transform& armature = HumanoidSkeleton::Build(figure->transform(), proportions).transform();
    EXPECT_EQ(armature.gameObject().name(), "Armature");
    EXPECT_EQ(CountDescendants(armature), HumanoidSkeleton::kBoneCount);
    // A parent comes before its children in the table, and bone 0 must have a negative parent
    // index.
    for (int i = 0; i < HumanoidSkeleton::kBoneCount; ++i) EXPECT_LT(bones[i].parent, i) << bones[i].name;

    const glm::vec3 head = WorldTip(armature, "Hips/Spine/Chest/Neck/Head", bones);
    const glm::vec3 leftToe = WorldTip(armature, "Hips/LeftThigh/LeftShin/LeftFoot", bones);
    const glm::vec3 leftHand = WorldTip(armature, "Hips/Spine/Chest/LeftShoulder/LeftUpperArm/LeftForearm/LeftHand", bones);
    const glm::vec3 rightHand =
        WorldTip(armature, "Hips/Spine/Chest/RightShoulder/RightUpperArm/RightForearm/RightHand", bones);
    EXPECT_NEAR(head.y, 2.0f, 1e-4f);
    EXPECT_NEAR(leftToe.y, 0.0f, 1e-4f);
    EXPECT_GT(leftToe.z, 0.0f);  // feet point the way the figure faces
    EXPECT_GT(leftHand.x, 0.0f);  // the figure's left is +x
    EXPECT_NEAR(rightHand.x, -leftHand.x, 1e-5f);
    EXPECT_GT(leftHand.y, 0.6f);  // hands hang at about mid-thigh, below the hips at 1.0
    EXPECT_LT(leftHand.y, 0.9f);
}

TEST(HumanoidSkeleton, LimbScaleLengthensArmsAndLegsButNotTheTorso) {
    const auto plain = HumanoidSkeleton::Describe({1.8f, 1.0f});
    const auto longLimbs = HumanoidSkeleton::Describe({1.8f, 1.25f});
    for (const char* limb : {"LeftUpperArm", "RightForearm", "LeftThigh", "RightShin"}) {
        const int bone = HumanoidSkeleton::FindBone(limb);
        // Both figures are 1.8 tall, so the limb scale alone accounts for the ratio of 1.25.
        EXPECT_NEAR(glm::length(longLimbs[bone].tip), 1.25f * glm::length(plain[bone].tip), 1e-5f) << limb;
    }
    const int chest = HumanoidSkeleton::FindBone("Chest");
    EXPECT_EQ(longLimbs[chest].tip, plain[chest].tip);
    // Longer legs raise the hips, since the feet stay on the ground.
    EXPECT_GT(longLimbs[HumanoidSkeleton::kHips].localPosition.y, plain[HumanoidSkeleton::kHips].localPosition.y);
    // An unknown name gives -1, which must not be used as an index.
    EXPECT_EQ(HumanoidSkeleton::FindBone("Tail"), -1);
}
