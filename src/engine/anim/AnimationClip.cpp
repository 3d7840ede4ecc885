#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace engine {

namespace {

// The key a moment falls after and how far (eased) it is towards the next key. Before the
// first key and after the last, the nearest key holds.
template <class Key>
std::pair<std::size_t, float> FindSegment(const std::vector<Key>& keys, float seconds) {
    const auto next = std::upper_bound(keys.begin(), keys.end(), seconds,
                                       [](float time, const Key& key) { return time < key.time; });
    if (next == keys.begin()) return {0, 0.0f};
    const std::size_t index = static_cast<std::size_t>(next - keys.begin()) - 1;
    if (next == keys.end()) return {index, 0.0f};
    const Key& key = keys[index];
    const float span = next->time - key.time;
    return {index, Ease(key.easing, (seconds - key.time) / span)};
}

}  // namespace

float PropertyTrack::Sample(float seconds) const {
    const auto [index, weight] = FindSegment(keys, seconds);
    const float value = keys[index].value;
    return weight == 0.0f ? value : value + (keys[index + 1].value - value) * weight;
}

SkeletonPose AnimationClip::SamplePose(float seconds) const {
    const auto [index, weight] = FindSegment(poseKeys, seconds);
    const PoseKey& key = poseKeys[index];
    const PoseKey& next = weight == 0.0f ? key : poseKeys[index + 1];
    SkeletonPose pose;
    for (int bone = 0; bone < HumanoidSkeleton::kBoneCount; ++bone)
        pose.rotations[bone] = glm::quat(glm::radians(glm::mix(key.eulerDegrees[bone], next.eulerDegrees[bone], weight)));
    pose.rootOffset = glm::mix(key.rootOffset, next.rootOffset, weight);
    return pose;
}

}  // namespace engine
