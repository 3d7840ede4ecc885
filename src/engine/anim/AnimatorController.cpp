/*
 * Turns controller text into a shared, read-only AnimatorController and answers name lookups on
 * it. Both loading functions pass the work to a temporary AnimatorControllerReader, which fills
 * the controller as its friend; callers then get it as const. What FindState and FindParameter
 * hand out is a position in the state or parameter list, and -1 must not be used as one.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimationAssetError.h"
#include "engine/anim/AnimatorControllerReader.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

std::shared_ptr<const AnimatorController> AnimatorController::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw AnimationAssetError(file.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return AnimatorControllerReader(file.string(), file.parent_path()).Read(text.str());
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& source,
                                                                    const std::filesystem::path& baseDir) {
    return AnimatorControllerReader(source, baseDir).Read(text);
}

// The pointer stays valid while the controller lives, since map entries do not move.
const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    const auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : &found->second;
}

int AnimatorController::FindState(std::string_view name) const {
    const auto found = stateIndex_.find(name);
    return found == stateIndex_.end() ? -1 : found->second;
}

int AnimatorController::FindParameter(const AnimatorParameterName& name) const {
    const auto found = parameterIndex_.find(name);
    return found == parameterIndex_.end() ? -1 : found->second;
}

void AnimatorController::AddParameter(AnimatorParameter parameter) {
    // The size before the push is the position the new entry gets, so the index is recorded first;
    // the move below also gives the name away.
    parameterIndex_.emplace(parameter.name, static_cast<int>(parameters_.size()));
    parameters_.push_back(std::move(parameter));
}

void AnimatorController::AddState(AnimatorState state) {
    stateIndex_.emplace(state.name, static_cast<int>(states_.size()));
    states_.push_back(std::move(state));
}

void AnimatorController::ReportContentError(const std::string& key, std::string_view message) const {
    if (!reportedContentErrors_.insert(key).second) return;
    Log::Error("Content error in " + source_ + ": " + std::string(message));
}

}  // namespace engine
