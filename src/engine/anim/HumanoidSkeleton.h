#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Transform;

struct HumanoidProportions {
    float height = 1.8f;     // standing height in metres at limb scale 1
    float limbScale = 1.0f;  // lengthens or shortens arms and legs against the torso
};

// One bone of the rest pose. Bones are listed parents first, so `parent` is always an earlier
// index (-1 for the hips).
struct BoneSpec {
    std::string_view name;
    int parent = -1;
    glm::vec3 localPosition{0.0f};  // origin relative to the parent bone
    glm::vec3 tip{0.0f};            // from the origin to the far end, in the bone's own space
    float width = 0.0f;             // a thickness hint for meshes skinned to the bone
};

// The standard fighter skeleton. Its rest pose stands straight facing +z with y up, the
// figure's left side towards +x and the arms hanging at the sides; every bone's rest
// rotation is the identity, so a clip's Euler angles are the bones' local rotations.
// Bones are child objects of a node named "Armature", each named as below.
class HumanoidSkeleton {
public:
    static constexpr int kBoneCount = 19;
    static constexpr std::string_view kArmatureName = "Armature";
    static constexpr int kHips = 0;

    static const std::array<std::string_view, kBoneCount>& BoneNames();
    static int FindBone(std::string_view name);  // -1 for a name that is no bone

    static std::vector<BoneSpec> Describe(const HumanoidProportions& proportions = {});

    // Makes the armature node under `parent` and the bone objects below it; the hips stand
    // at their rest height above the parent's origin, so the feet touch y = 0.
    static GameObject& Build(Transform& parent, const HumanoidProportions& proportions = {});
};

}  // namespace engine
