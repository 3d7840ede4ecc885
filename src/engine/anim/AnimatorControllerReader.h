/*
 * Holds the working state for building one controller: pose and clip entries wait as JSON, each
 * beside the name of the file it came from, while finished poses are kept apart from those still
 * being resolved. The controller under construction can be changed here, but Read hands it out as
 * const.
 */
#pragma once

#include "engine/anim/AnimatorController.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// Turns a controller file (and the clip libraries it names) into an AnimatorController,
// checking every entry; the first fault throws AnimationAssetError naming file and entry.
class AnimatorControllerReader {
public:
    AnimatorControllerReader(std::string source, std::filesystem::path baseDir);

    std::shared_ptr<const AnimatorController> Read(std::string_view text);

private:
    // The file travels with the value because entries can come from several files and a fault has
    // to name the right one.
    struct Located {
        nlohmann::json value;
        std::string file;
    };
    struct ResolvedPose {
        // The braces zero every bone, and zero degrees is the rest rotation, so a bone that nobody
        // sets stays at rest.
        std::array<glm::vec3, HumanoidSkeleton::kBoneCount> eulerDegrees{};
        glm::vec3 rootOffset{0.0f};
    };

    nlohmann::json ParseText(std::string_view text, const std::string& file) const;
    void Collect(const nlohmann::json& document, const std::string& file);
    void CollectLibraries(const nlohmann::json& document);
    const ResolvedPose& ResolvePose(const std::string& name);
    ResolvedPose ReadPose(const nlohmann::json& value, const std::string& file, const std::string& entry);
    AnimationClip ReadClip(const std::string& name, const Located& clip);
    void ReadParameters(const nlohmann::json& document);
    void ReadStates(const nlohmann::json& document);
    void ReadTransitions(const nlohmann::json& document);

    std::string source_;
    std::filesystem::path baseDir_;
    std::shared_ptr<AnimatorController> controller_;
    std::map<std::string, Located> poseSources_;
    std::map<std::string, Located> clipSources_;
    // A std::map leaves its entries in place when others are added, so a reference to one pose
    // survives the insertion of more.
    std::map<std::string, ResolvedPose> resolvedPoses_;
    std::set<std::string> posesBeingResolved_;
};

}  // namespace engine
