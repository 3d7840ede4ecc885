#pragma once

#include "engine/anim/Easing.h"
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/anim/SkeletonPose.h"

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace engine {

// The argument an event passes to its operation; fields it does not set stay at their defaults.
struct AnimationEventArgs {
    float floatArgument = 0.0f;
    int intArgument = 0;
    std::string stringArgument;
};

struct AnimationEvent {
    float normalisedTime = 0.0f;  // 0 = start of the clip, 1 = its end
    std::string operation;
    AnimationEventArgs args;
};

// A whole-body pose at a moment of the clip; easing applies to the way to the next key.
struct PoseKey {
    float time = 0.0f;  // seconds
    std::array<glm::vec3, HumanoidSkeleton::kBoneCount> eulerDegrees{};
    glm::vec3 rootOffset{0.0f};
    Easing easing = Easing::Linear;
};

struct PropertyKey {
    float time = 0.0f;  // seconds
    float value = 0.0f;
    Easing easing = Easing::Linear;
};

// One animated number of an object below the animator's own: `target` is a path of child
// names ("" for the animator's object), `channel` a built-in transform channel
// ("position.y", "rotation.z", "scale.x", ...) or a name bound through PropertyBindings.
struct PropertyTrack {
    std::string target;
    std::string channel;
    std::vector<PropertyKey> keys;

    float Sample(float seconds) const;
};

// Keys and events of one clip. A clip without pose keys leaves the skeleton alone.
struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds
    std::vector<PoseKey> poseKeys;
    std::vector<PropertyTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order, ties in file order

    bool animatesSkeleton() const { return !poseKeys.empty(); }
    SkeletonPose SamplePose(float seconds) const;
};

}  // namespace engine
