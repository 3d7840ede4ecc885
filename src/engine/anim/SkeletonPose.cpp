/*
 * Mixes two poses bone by bone, the rotations by slerp and the hips' offset linearly, with one
 * shared weight.
 */
#include "engine/anim/SkeletonPose.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {

SkeletonPose SkeletonPose::Blend(const SkeletonPose& from, const SkeletonPose& to, float weight) {
    // Prevents overshoot: a weight of 1.2 gives exactly `to`.
    weight = std::clamp(weight, 0.0f, 1.0f);
    SkeletonPose blended;
    for (int i = 0; i < HumanoidSkeleton::kBoneCount; ++i)
        blended.rotations[i] = glm::slerp(from.rotations[i], to.rotations[i], weight);
    blended.rootOffset = glm::mix(from.rootOffset, to.rootOffset, weight);
    return blended;
}

}  // namespace engine
