#pragma once

#include "engine/anim/HumanoidSkeleton.h"

#include <array>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Local rotations of every bone and the offset of the hips from their rest position.
struct SkeletonPose {
    std::array<glm::quat, HumanoidSkeleton::kBoneCount> rotations;
    glm::vec3 rootOffset{0.0f};

    SkeletonPose() { rotations.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

    // weight 0 gives `from`, 1 gives `to`; rotations take the shorter way round.
    static SkeletonPose Blend(const SkeletonPose& from, const SkeletonPose& to, float weight);
};

}  // namespace engine
