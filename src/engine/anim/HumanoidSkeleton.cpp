/*
 * Defines the figure as data and builds scene objects from it. BoneNames fixes the index of each
 * bone, Describe lists the bones in that same order with sizes derived from the proportions, and
 * Build turns the list into nested objects. The three must agree: parent indices in Describe are
 * positions in this order, and Build relies on parents coming first.
 */
#include "engine/anim/HumanoidSkeleton.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <string>

namespace engine {

// The order is a contract: kHips and the literal indices in Describe count on it, so moving a name
// means changing them too.
const std::array<std::string_view, HumanoidSkeleton::kBoneCount>& HumanoidSkeleton::BoneNames() {
    static const std::array<std::string_view, kBoneCount> names = {
        "Hips",          "Spine",        "Chest",         "Neck",         "Head",
        "LeftShoulder",  "LeftUpperArm", "LeftForearm",   "LeftHand",     "RightShoulder",
        "RightUpperArm", "RightForearm", "RightHand",     "LeftThigh",    "LeftShin",
        "LeftFoot",      "RightThigh",   "RightShin",     "RightFoot"};
    return names;
}

// Test the result against -1, not for truth: "Hips" is a valid 0, "Head" is 4.
int HumanoidSkeleton::FindBone(std::string_view name) {
    const auto& names = BoneNames();
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

std::vector<BoneSpec> HumanoidSkeleton::Describe(const HumanoidProportions& proportions) {
    // Fractions of the standing height, from a plain adult figure.
    const float h = proportions.height;
    const float limb = proportions.limbScale;
    // The ankle height ignores the limb scale. At scale 1 the hips stand at 0.035 + 0.22 + 0.245 =
    // 0.5 of the height, 0.9 m for 1.8 m, and the torso and head add the other half. Longer legs
    // raise the hips and the whole figure with them.
    const float ankle = 0.035f * h;
    const float thigh = 0.245f * h * limb;
    const float shin = 0.22f * h * limb;
    const float upperArm = 0.17f * h * limb;
    const float forearm = 0.15f * h * limb;
    const float hand = 0.08f * h * limb;
    const auto& n = BoneNames();

    std::vector<BoneSpec> bones = {
        {n[0], -1, {0, ankle + shin + thigh, 0}, {0, 0.06f * h, 0}, 0.17f * h},
        {n[1], 0, {0, 0.06f * h, 0}, {0, 0.12f * h, 0}, 0.15f * h},
        {n[2], 1, {0, 0.12f * h, 0}, {0, 0.13f * h, 0}, 0.19f * h},
        {n[3], 2, {0, 0.13f * h, 0}, {0, 0.05f * h, 0}, 0.05f * h},
        {n[4], 3, {0, 0.05f * h, 0}, {0, 0.14f * h, 0}, 0.11f * h},
    };
    // Arms hang from the top of the chest; legs from the hips. The left side is +x.
    for (const float side : {1.0f, -1.0f}) {
        // The list's size before the push is the shoulder's own index, 5 on the left and 9 on the
        // right, so the arm bones that follow can name their parents from it.
        const int shoulder = static_cast<int>(bones.size());
        const int first = side > 0 ? 5 : 9;
        bones.push_back({n[first], 2, {side * 0.02f * h, 0.10f * h, 0}, {side * 0.09f * h, 0, 0}, 0.05f * h});
        bones.push_back({n[first + 1], shoulder, {side * 0.09f * h, 0, 0}, {0, -upperArm, 0}, 0.055f * h});
        bones.push_back({n[first + 2], shoulder + 1, {0, -upperArm, 0}, {0, -forearm, 0}, 0.045f * h});
        bones.push_back({n[first + 3], shoulder + 2, {0, -forearm, 0}, {0, -hand, 0}, 0.05f * h});
    }
    for (const float side : {1.0f, -1.0f}) {
        const int thighIndex = static_cast<int>(bones.size());
        const int first = side > 0 ? 13 : 16;
        bones.push_back({n[first], 0, {side * 0.05f * h, 0, 0}, {0, -thigh, 0}, 0.08f * h});
        bones.push_back({n[first + 1], thighIndex, {0, -thigh, 0}, {0, -shin, 0}, 0.06f * h});
        // The tip drops by the ankle height, which brings it to the ground, and points forward
        // along +z.
        bones.push_back({n[first + 2], thighIndex + 1, {0, -shin, 0}, {0, -ankle, 0.12f * h}, 0.055f * h});
    }
    return bones;
}

GameObject& HumanoidSkeleton::Build(Transform& parent, const HumanoidProportions& proportions) {
    GameObject& armature = *GameObject::Create(std::string(kArmatureName), &parent);
    std::vector<GameObject*> made;
    for (const BoneSpec& bone : Describe(proportions)) {
        // made[i] is the object of bone i, so a parent has to be created before its children; the
        // hips, with parent -1, hang from the armature.
        Transform& boneParent = bone.parent < 0 ? armature.transform() : made[bone.parent]->transform();
        GameObject* object = GameObject::Create(std::string(bone.name), &boneParent);
        object->transform().SetLocalPosition(bone.localPosition);
        made.push_back(object);
    }
    return armature;
}

}  // namespace engine
