#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <glm/matrix.hpp>
#include <string>

namespace engine {

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    bones_.clear();
    inverseBind_.clear();
    if (static_cast<int>(bones.size()) > kMaxBones) {
        Log::Error("Skinned mesh on \"" + gameObject().path() + "\" refused " + std::to_string(bones.size()) +
                   " bones; at most " + std::to_string(kMaxBones) + " are drawn");
        return;
    }
    const glm::mat4 objectBind = transform().localToWorld();
    for (Transform* bone : bones) {
        if (!bone) {
            Log::Error("Skinned mesh on \"" + gameObject().path() + "\" was given an empty bone");
            bones_.clear();
            inverseBind_.clear();
            return;
        }
        bones_.emplace_back(&bone->gameObject());
        inverseBind_.push_back(glm::inverse(bone->localToWorld()) * objectBind);
    }
}

std::vector<glm::mat4> SkinnedMeshRenderer::SkinMatrices() const {
    std::vector<glm::mat4> matrices;
    matrices.reserve(bones_.size());
    const glm::mat4 object = transform().localToWorld();
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        GameObject* bone = bones_[i].get();
        matrices.push_back(bone ? bone->transform().localToWorld() * inverseBind_[i] : object);
    }
    return matrices;
}

}  // namespace engine
