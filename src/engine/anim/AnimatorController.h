#pragma once

#include "engine/anim/AnimationClip.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

struct AnimatorParameter {
    std::string name;
    bool defaultValue = false;
};

struct AnimatorCondition {
    int parameter = 0;
    bool value = true;
};

struct AnimatorTransition {
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    std::optional<float> exitTime;             // normalised time of the source state it waits for
    bool canTransitionToSelf = false;          // any-state transitions only
    float crossfade = 0.0f;                    // seconds of drawn blend; the state changes at once
};

struct AnimatorState {
    std::string name;
    const AnimationClip* clip = nullptr;
    float speed = 1.0f;
    bool loop = false;
    std::vector<AnimatorTransition> transitions;  // in file order

    float length() const { return clip->length / speed; }  // seconds of one play at animator speed 1
};

// A state machine over bool parameters with its clips, shared by every animator that uses
// it. Read-only once loaded, apart from the memory of content errors already reported.
class AnimatorController {
public:
    // Throws AnimationAssetError naming the file and the entry.
    static std::shared_ptr<const AnimatorController> LoadFile(const std::filesystem::path& file);
    // `source` names the text in messages; clip libraries are looked up beside `baseDir`.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text, const std::string& source,
                                                           const std::filesystem::path& baseDir = {});

    const std::string& source() const { return source_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& anyStateTransitions() const { return anyStateTransitions_; }
    int defaultState() const { return defaultState_; }
    const AnimationClip* FindClip(std::string_view name) const;
    int FindState(std::string_view name) const;      // -1 if absent
    int FindParameter(std::string_view name) const;  // -1 if absent

    // Writes a content error to the debug log the first time `key` is reported for this
    // controller; repeats stay silent so a per-frame fault does not flood the log.
    void ReportContentError(const std::string& key, std::string_view message) const;

private:
    friend class AnimatorControllerReader;

    // Names are looked up many times a frame (every SetBool), so by hash.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    using NameIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    void AddParameter(AnimatorParameter parameter);
    void AddState(AnimatorState state);

    std::string source_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    NameIndex parameterIndex_;
    NameIndex stateIndex_;
    std::vector<AnimatorTransition> anyStateTransitions_;
    int defaultState_ = 0;
    std::map<std::string, AnimationClip, std::less<>> clips_;
    mutable std::set<std::string, std::less<>> reportedContentErrors_;
};

}  // namespace engine
