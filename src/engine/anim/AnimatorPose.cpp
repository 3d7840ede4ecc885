/*
 * Puts the animator's current state onto the scene: onto the skeleton's bones and onto the objects
 * that the clip's property tracks name. WritePose runs both halves, bones first, with the clip
 * time from ClipSeconds. DrawnPose mixes a running fade into the skeleton only; tracks take the
 * current clip's value at once. Bones are looked up by BindBones and kept, while track targets are
 * searched by path on every write.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/PropertyBindings.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Searches depth first, a child's whole subtree before its next sibling, and does not test `node`
// itself. Among duplicate names the first one met wins; null means no match.
Transform* FindDescendant(Transform& node, std::string_view name) {
    for (int i = 0; i < node.childCount(); ++i) {
        Transform* child = node.GetChild(i);
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDescendant(*child, name)) return found;
    }
    return nullptr;
}

using EulerWrites = std::vector<std::pair<Transform*, glm::vec3>>;

// "position.x", "rotation.y", "scale.z": one axis of the local pose. Rotation axes of one
// object are gathered and set together, as Euler degrees with unanimated axes at 0.
bool WriteTransformChannel(Transform& target, std::string_view channel, float value, EulerWrites& rotations) {
    const auto dot = channel.find('.');
    // Exactly one character may follow the first dot: "rotation.y" has its dot at 8 and a size of
    // 10, so it passes, while "rotation.yz" and a bare "scale" are refused.
    if (dot == std::string_view::npos || dot + 2 != channel.size()) return false;
    const char axisName = channel[dot + 1];
    if (axisName < 'x' || axisName > 'z') return false;
    const int axis = axisName - 'x';
    const std::string_view kind = channel.substr(0, dot);
    if (kind == "position") {
        // Reading the position back first lets the other two axes keep their values, including
        // those an earlier track has just set.
        glm::vec3 position = target.localPosition();
        position[axis] = value;
        target.SetLocalPosition(position);
    } else if (kind == "scale") {
        glm::vec3 scale = target.localScale();
        scale[axis] = value;
        target.SetLocalScale(scale);
    } else if (kind == "rotation") {
        auto entry = std::find_if(rotations.begin(), rotations.end(), [&](const auto& e) { return e.first == &target; });
        // The first rotation axis of an object adds its entry; later axes find that entry by the
        // object's address and fill in their own component.
        if (entry == rotations.end()) entry = rotations.insert(rotations.end(), {&target, glm::vec3(0.0f)});
        entry->second[axis] = value;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// A looping state wraps its clip; one that does not loop holds the clip's last moment.
float Animator::ClipSeconds() const {
    const AnimatorState& state = currentState();
    // time_ counts clip lengths, not seconds. At 2.25 with a clip of 0.8 s, a looping state gives
    // 0.25 * 0.8 = 0.2 s and one that does not loop gives the full 0.8 s.
    const double played = state.loop ? time_ - std::floor(time_) : std::min(time_, 1.0);
    return static_cast<float>(played) * state.clip->length;
}

SkeletonPose Animator::DrawnPose() const {
    SkeletonPose pose = currentState().clip->SamplePose(ClipSeconds());
    // The weight grows with the fade: 0.1 s into a fade of 0.4 s the pose is a quarter of the way
    // from the old one. Once the duration is reached the new pose stands alone.
    if (fadeFrom_ && fadeElapsed_ < fadeDuration_) return SkeletonPose::Blend(*fadeFrom_, pose, fadeElapsed_ / fadeDuration_);
    return pose;
}

// A headless run leaves the skeleton at rest: only drawing reads the bones, while the
// tracks move objects the game reads (attack boxes, anchors, the camera's markers).
void Animator::WritePose() {
    const AnimationClip& clip = *currentState().clip;
    if (clip.animatesSkeleton() && !Engine::Current().headless()) WriteBones(DrawnPose());
    // Tracks come after the bones, so a track that targets a bone's transform has the last word.
    WriteTracks(clip, ClipSeconds());
}

void Animator::WriteBones(const SkeletonPose& pose) {
    // A search that found no armature leaves armature_ unset, so the next write searches again.
    if (!armature_) BindBones();
    if (!armature_) return;
    for (int i = 0; i < HumanoidSkeleton::kBoneCount; ++i)
        if (GameObject* bone = bones_[i].get()) bone->transform().SetLocalRotation(pose.rotations[i]);
    // The offset is added to the stored rest position, not to the current one, so it cannot pile
    // up from frame to frame.
    if (GameObject* hips = bones_[HumanoidSkeleton::kHips].get())
        hips->transform().SetLocalPosition(hipsRestPosition_ + pose.rootOffset);
}

void Animator::BindBones() {
    const std::string path = gameObject().path();
    Transform* armature = FindDescendant(transform(), HumanoidSkeleton::kArmatureName);
    if (!armature) {
        controller_->ReportContentError("armature " + path, path + " plays skeletal clips but has no \"" +
                                                                std::string(HumanoidSkeleton::kArmatureName) +
                                                                "\" below it");
        return;
    }
    // From here on the binding counts as done even if single bones are missing: those stay null
    // and WriteBones passes over them.
    armature_ = &armature->gameObject();
    for (int i = 0; i < HumanoidSkeleton::kBoneCount; ++i) {
        const std::string_view name = HumanoidSkeleton::BoneNames()[i];
        Transform* bone = FindDescendant(*armature, name);
        bones_[i] = bone ? &bone->gameObject() : nullptr;
        if (!bone)
            controller_->ReportContentError("bone " + path + "/" + std::string(name),
                                            path + " has no bone \"" + std::string(name) + "\" under its armature");
    }
    // Must be read before WriteBones first moves the hips, or an animated position would be taken
    // for the rest position.
    if (GameObject* hips = bones_[HumanoidSkeleton::kHips].get()) hipsRestPosition_ = hips->transform().localPosition();
}

void Animator::WriteTracks(const AnimationClip& clip, float seconds) {
    EulerWrites rotations;
    for (const PropertyTrack& track : clip.tracks) {
        Transform* target = track.target.empty() ? &transform() : transform().Find(track.target);
        // Builds the text only when a fault is reported, so a working track pays nothing for it.
        const auto where = [&] {
            return "clip \"" + clip.name + "\" animates " + gameObject().path() +
                   (track.target.empty() ? "" : "/" + track.target);
        };
        if (!target) {
            controller_->ReportContentError("target " + where(), where() + ", which does not exist");
            continue;
        }
        const float value = track.Sample(seconds);
        if (const auto* bindings = target->gameObject().GetComponent<PropertyBindings>())
            if (const PropertyBindings::Setter* setter = bindings->Find(track.channel)) {
                (*setter)(value);
                continue;
            }
        if (!WriteTransformChannel(*target, track.channel, value, rotations))
            controller_->ReportContentError("channel " + where() + " " + track.channel,
                                            where() + " through channel \"" + track.channel +
                                                "\", which is neither a transform channel nor bound there");
    }
    // Set after the loop, so that separate x, y and z tracks of one object arrive as one rotation.
    // The list holds plain pointers, so the targets must outlive the loop.
    for (const auto& [target, degrees] : rotations) target->SetLocalEulerAngles(degrees);
}

}  // namespace engine
