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

const AnimationClip* AnimatorController::FindClip(std::string_view name) const {
    const auto found = clips_.find(name);
    return found == clips_.end() ? nullptr : &found->second;
}

int AnimatorController::FindState(std::string_view name) const {
    const auto found = std::find_if(states_.begin(), states_.end(), [&](const auto& s) { return s.name == name; });
    return found == states_.end() ? -1 : static_cast<int>(found - states_.begin());
}

int AnimatorController::FindParameter(std::string_view name) const {
    const auto found =
        std::find_if(parameters_.begin(), parameters_.end(), [&](const auto& p) { return p.name == name; });
    return found == parameters_.end() ? -1 : static_cast<int>(found - parameters_.begin());
}

void AnimatorController::ReportContentError(const std::string& key, std::string_view message) const {
    if (!reportedContentErrors_.insert(key).second) return;
    Log::Error("Content error in " + source_ + ": " + std::string(message));
}

}  // namespace engine
