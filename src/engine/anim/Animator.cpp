/*
 * Plays one state of a controller at a time and moves between states by transitions. Advance
 * splits the frame's time into stretches that end at exit times, PlayTo fires the clip events each
 * stretch passes, and the pose is written once at the end. time_ is normalised and keeps counting
 * past 1, so 2.25 in a looping state is a quarter into the third round. An event's operation may
 * change the playback under way; entryCount_ goes up with each state entry or controller removal
 * so that PlayTo notices.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    parameters_.clear();
    fadeFrom_.reset();
    armature_ = nullptr;
    if (!controller_) {
        // Counted like an entry, so a PlayTo whose operation removed the controller stops.
        ++entryCount_;
        return;
    }
    for (const AnimatorParameter& parameter : controller_->parameters()) parameters_.push_back(parameter.defaultValue);
    // With a crossfade of 0, EnterState does not read currentState(), whose index still belongs to
    // the previous controller here.
    EnterState(controller_->defaultState(), 0.0, 0.0f);
}

void Animator::SetBool(const AnimatorParameterName& parameter, bool value) {
    if (!controller_) return;
    const int index = controller_->FindParameter(parameter);
    if (index < 0) {
        controller_->ReportContentError("parameter " + std::string(parameter.name()), "no parameter " +
                                        Quoted(parameter.name()) + " (set on " + gameObject().path() + ")");
        return;
    }
    // When an operation fired by this animator sets it, transitions on conditions alone see the
    // change in the next frame.
    parameters_[index] = value;
}

bool Animator::GetBool(const AnimatorParameterName& parameter) const {
    if (!controller_) return false;
    const int index = controller_->FindParameter(parameter);
    if (index < 0) {
        controller_->ReportContentError("parameter " + std::string(parameter.name()), "no parameter " +
                                        Quoted(parameter.name()) + " (read on " + gameObject().path() + ")");
        return false;
    }
    return parameters_[index] != 0;
}

void Animator::Play(std::string_view state, float normalisedTime) {
    if (!controller_) return;
    const int index = controller_->FindState(state);
    if (index < 0) {
        controller_->ReportContentError("state " + std::string(state), "no state " + Quoted(state) + " to play (on " +
                                                                           gameObject().path() + ")");
        return;
    }
    EnterState(index, normalisedTime, 0.0f);
}

void Animator::SetSpeed(float speed) { speed_ = std::max(speed, 0.0f); }

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return controller_ ? currentState().name : none;
}

float Animator::currentStateLength() const { return controller_ ? currentState().length() : 0.0f; }

// Registering a name again replaces its operation. An operation with an owner counts as
// unregistered once the owner is gone; one with a null owner stays callable.
void Animator::RegisterOperation(std::string name, Operation operation, const Component* owner) {
    operations_[std::move(name)] = RegisteredOperation{std::move(operation), WeakRef<const Component>(owner), owner != nullptr};
}

void Animator::Advance(float delta) {
    if (!controller_) return;
    const std::shared_ptr<const AnimatorController> keepAlive = controller_;  // an operation may replace it
    double remaining = std::max(0.0, static_cast<double>(delta) * speed_);  // seconds at state speed 1
    bool firstCheck = true;
    int taken = 0;
    while (taken < kMaxTransitionsPerFrame) {
        // Transitions on conditions alone are looked at once a frame, so one that leads back
        // to its own state, or a pair that lead to each other, cannot spin within the frame.
        if (const AnimatorTransition* transition = ReadyTransition(firstCheck)) {
            EnterState(transition->to, 0.0, transition->crossfade);
            ++taken;
            firstCheck = false;
            continue;
        }
        firstCheck = false;
        if (remaining <= 0.0) break;
        // A 2 second clip at state speed 1 gives a rate of 0.5. From 0.6 with 0.5 seconds left,
        // stop would be 0.85; an exit at 0.75 cuts it there, using 0.3 seconds and leaving 0.2 for
        // the next state.
        const double rate = currentState().speed / currentState().clip->length;  // normalised time per second
        double stop = time_ + remaining * rate;
        double seconds = remaining;
        const std::optional<double> exit = NextExitTime();
        const bool stopsAtExit = exit && *exit < stop;
        if (stopsAtExit) {
            stop = *exit;
            seconds = std::min(remaining, (stop - time_) / rate);
        }
        if (!PlayTo(stop, seconds)) break;
        remaining = stopsAtExit ? remaining - seconds : 0.0;
    }
    // Asked again because an operation may have removed the controller or disabled the animator.
    if (controller_ && isActiveAndEnabled()) WritePose();
}

bool Animator::MayTake(const AnimatorTransition& transition, bool fromAnyState) const {
    // Otherwise an any-state transition whose conditions stay true could restart its own target
    // every frame.
    if (fromAnyState && transition.to == state_ && !transition.canTransitionToSelf) return false;
    return std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [&](const AnimatorCondition& c) { return (parameters_[c.parameter] != 0) == c.value; });
}

const AnimatorTransition* Animator::ReadyTransition(bool includeConditionOnly) const {
    const auto ready = [&](const AnimatorTransition& transition, bool fromAnyState) {
        if (!MayTake(transition, fromAnyState)) return false;
        return transition.exitTime ? *transition.exitTime <= time_ : includeConditionOnly;
    };
    // Any-state transitions go before the state's own, and in each list the first ready one wins.
    for (const AnimatorTransition& transition : controller_->anyStateTransitions())
        if (ready(transition, true)) return &transition;
    for (const AnimatorTransition& transition : currentState().transitions)
        if (ready(transition, false)) return &transition;
    return nullptr;
}

// The earliest exit time still ahead whose transition could fire when playback gets there.
std::optional<double> Animator::NextExitTime() const {
    std::optional<double> earliest;
    const auto consider = [&](const AnimatorTransition& transition, bool fromAnyState) {
        // Only times strictly ahead count; ReadyTransition takes those already reached.
        if (!transition.exitTime || *transition.exitTime <= time_ || !MayTake(transition, fromAnyState)) return;
        if (!earliest || *transition.exitTime < *earliest) earliest = *transition.exitTime;
    };
    for (const AnimatorTransition& transition : controller_->anyStateTransitions()) consider(transition, true);
    for (const AnimatorTransition& transition : currentState().transitions) consider(transition, false);
    return earliest;
}

void Animator::EnterState(int state, double normalisedTime, float crossfade) {
    // The pose to fade from is captured before state_ and time_ change. A headless engine, or a
    // state being left that has no pose keys, gets no fade.
    const bool blend = crossfade > 0.0f && currentState().clip->animatesSkeleton() && !Engine::Current().headless();
    fadeFrom_ = blend ? std::optional<SkeletonPose>(DrawnPose()) : std::nullopt;
    fadeElapsed_ = 0.0f;
    fadeDuration_ = crossfade;
    state_ = state;
    time_ = std::max(0.0, normalisedTime);
    // Lets an event exactly at the entry time fire, which PlayTo would otherwise count as already
    // passed.
    includeStart_ = true;
    ++entryCount_;
}

// Moves playback to `stop`, firing the events passed on the way; false when an operation
// changed the playback (a Play, another controller, a disabled animator), which ends the frame.
bool Animator::PlayTo(double stop, double seconds) {
    // Counted before the early return, so a fade goes on even in a state whose speed is 0.
    fadeElapsed_ += static_cast<float>(seconds);
    if (stop <= time_) return true;
    const AnimatorState& state = currentState();
    const double from = time_;
    const bool inclusive = includeStart_;
    const unsigned entry = entryCount_;
    includeStart_ = false;
    // An event at normalised time 1 falls on the same moment as the next round's start, so the
    // search begins one round back: on entry at 2.0, round 1's event at 1 also lies at 2.0 and
    // fires. Without looping there is only round 0, so events do not repeat while time_ runs past
    // 1.
    const long firstLoop = state.loop ? std::max(0L, static_cast<long>(std::floor(from)) - 1) : 0;
    const long lastLoop = state.loop ? static_cast<long>(std::floor(stop)) : 0;
    for (long loop = firstLoop; loop <= lastLoop; ++loop) {
        for (const AnimationEvent& event : state.clip->events) {
            const double at = static_cast<double>(loop) + event.normalisedTime;
            if (at > stop) break;
            // An event at 0.5 fires in the stretch that ends at 0.5 and not again in the one that
            // begins there.
            if (at < from || (at == from && !inclusive)) continue;
            time_ = at;
            FireEvent(event);
            // Comparing entry counts, not states, also catches a Play of the state already
            // running.
            if (entryCount_ != entry || !isActiveAndEnabled()) return false;
        }
    }
    time_ = stop;
    return true;
}

void Animator::FireEvent(const AnimationEvent& event) {
    const auto found = operations_.find(event.operation);
    if (found == operations_.end() || (found->second.owned && !found->second.owner)) {
        char at[32];
        std::snprintf(at, sizeof at, "%.3g", event.normalisedTime);
        controller_->ReportContentError("operation " + event.operation,
                                        "state " + Quoted(currentState().name) + " (clip " +
                                            Quoted(currentState().clip->name) + ") calls " + Quoted(event.operation) +
                                            " at " + at + ", which no component of " + gameObject().path() +
                                            " registers");
        return;
    }
    const Operation operation = found->second.operation;  // the operation may register others
    operation(event.args);
}

}  // namespace engine
