#pragma once

#include "engine/anim/AnimationClip.h"

#include <cstdint>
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

// A parameter's name with its hash, worked out where the name is made: for the constant names
// the game sets every frame, by the compiler, so those lookups hash nothing at run time.
class AnimatorParameterName {
public:
    constexpr AnimatorParameterName(std::string_view name) : name_(name), hash_(Hash(name)) {}
    constexpr AnimatorParameterName(const char* name) : AnimatorParameterName(std::string_view(name)) {}
    constexpr AnimatorParameterName(const std::string& name) : AnimatorParameterName(std::string_view(name)) {}

    constexpr std::string_view name() const { return name_; }
    constexpr std::size_t hash() const { return hash_; }
    friend constexpr bool operator==(const AnimatorParameterName& a, std::string_view b) { return a.name_ == b; }

    // 64-bit FNV-1a: short, and the compiler can run it.
    static constexpr std::size_t Hash(std::string_view name) {
        std::uint64_t hash = 14695981039346656037ull;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
        return static_cast<std::size_t>(hash);
    }

private:
    std::string_view name_;
    std::size_t hash_;
};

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
    int FindParameter(const AnimatorParameterName& name) const;  // -1 if absent

    // Writes a content error to the debug log the first time `key` is reported for this
    // controller; repeats stay silent so a per-frame fault does not flood the log.
    void ReportContentError(const std::string& key, std::string_view message) const;

private:
    friend class AnimatorControllerReader;

    // Names are looked up many times a frame (every SetBool), so by hash.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(const AnimatorParameterName& name) const { return name.hash(); }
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
