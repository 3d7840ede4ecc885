#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonPose.h"
#include "engine/core/Component.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// Plays an AnimatorController on its object: holds the bool parameters and the current
// state, follows transitions, fires clip events into operations that the object's
// components register, and writes the clip's bone pose and property tracks every frame.
//
// Time: the normalised time of the current state is 1 after one full play and keeps growing
// (2 after two loops; a state that does not loop goes past 1 too while holding its last
// pose), so "has the state finished" reads normalisedTime() >= 1 for any state.
//
// A frame (Advance): first every transition is checked once, any-state transitions first,
// then the current state's own, each list in file order; the first whose conditions hold
// (and whose exit time, if it has one, has been reached) fires. Then playback moves on by
// delta x speed; when it reaches the exit time of a transition whose conditions hold, it
// stops there, that transition fires, and the rest of the delta plays in the new state.
// A transition changes the state at once; its crossfade only blends what is drawn. A
// headless run (Engine::headless) writes no bones at all, only the property tracks.
//
// Events: an event at normalised time t (t + k on the k-th loop of a looping state) fires
// when playback moves from before t to t or past it, once per pass and in time order, also
// when one frame passes several. Entering a state (Play or a transition) puts playback just
// before its start time, so an event exactly there fires on the first frame that moves
// playback on. At speed 0 playback does not move and nothing fires.
class Animator : public Component {
public:
    using Operation = std::function<void(const AnimationEventArgs&)>;
    // Guards content whose exit times chain back and forth without playing any time.
    static constexpr int kMaxTransitionsPerFrame = 8;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Resets the parameters to their defaults and enters the default state at time 0.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // An unknown parameter is reported once as a content error; GetBool then reads false.
    void SetBool(const AnimatorParameterName& parameter, bool value);
    bool GetBool(const AnimatorParameterName& parameter) const;

    // Enters the state at once (no crossfade), even when it is the current one. An unknown
    // state is reported once as a content error and changes nothing.
    void Play(std::string_view state, float normalisedTime = 0.0f);

    float speed() const { return speed_; }
    void SetSpeed(float speed);  // 0 freezes playback; negative values count as 0

    // Empty, 0 and 0 without a controller.
    const std::string& currentStateName() const;
    float normalisedTime() const { return static_cast<float>(time_); }
    float currentStateLength() const;  // seconds of one play at speed 1

    // The operation an event of that name calls; a later registration replaces it. With an
    // owner, the operation is dropped once the owner is destroyed.
    void RegisterOperation(std::string name, Operation operation, const Component* owner = nullptr);

    // One frame of playback; the Animation system calls this.
    void Advance(float delta);

private:
    struct RegisteredOperation {
        Operation operation;
        WeakRef<const Component> owner;
        bool owned = false;
    };

    const AnimatorState& currentState() const { return controller_->states()[state_]; }
    void EnterState(int state, double normalisedTime, float crossfade);
    bool MayTake(const AnimatorTransition& transition, bool fromAnyState) const;
    const AnimatorTransition* ReadyTransition(bool includeConditionOnly) const;
    std::optional<double> NextExitTime() const;
    bool PlayTo(double stop, double seconds);
    void FireEvent(const AnimationEvent& event);

    // Pose output (AnimatorPose.cpp).
    float ClipSeconds() const;
    SkeletonPose DrawnPose() const;
    void WritePose();
    void WriteBones(const SkeletonPose& pose);
    void BindBones();
    void WriteTracks(const AnimationClip& clip, float seconds);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<std::uint8_t> parameters_;  // bytes, not bits: the transitions read them many times a frame
    int state_ = 0;
    double time_ = 0.0;
    bool includeStart_ = true;  // an event exactly at time_ has not fired yet
    unsigned entryCount_ = 0;   // bumped on every entry, so an event loop notices a Play from an operation
    float speed_ = 1.0f;
    std::optional<SkeletonPose> fadeFrom_;
    float fadeElapsed_ = 0.0f;
    float fadeDuration_ = 0.0f;
    std::map<std::string, RegisteredOperation, std::less<>> operations_;
    WeakRef<GameObject> armature_;
    std::array<WeakRef<GameObject>, HumanoidSkeleton::kBoneCount> bones_;
    glm::vec3 hipsRestPosition_{0.0f};
};

}  // namespace engine
