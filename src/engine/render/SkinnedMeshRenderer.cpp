/*
 * Places a mesh's vertices by the current pose of its bones. SetBones records, for each bone, how
 * it stood to this object at that moment; SkinMatrices joins those records with the bones' present
 * transforms; SkinnedPosition blends two of the resulting matrices for one vertex.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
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
            // A half-filled list would shift later bones to wrong indices, so one null drops them
            // all.
            bones_.clear();
            inverseBind_.clear();
            return;
        }
        bones_.emplace_back(&bone->gameObject());
        // Example: with the object at x=2 and the bone at x=5, a vertex at local x=4 is at world
        // 6, so at 1 from the bone; once the bone moves to 7, it is drawn at 8.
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

glm::vec3 SkinnedPosition(const std::vector<glm::mat4>& skin, const MeshVertex& vertex) {
    if (skin.empty()) return vertex.position;
    // An index past the end takes the last matrix: with 3 matrices, bone 7 reads index 2.
    const auto clampBone = [&](std::uint32_t bone) { return std::min<std::size_t>(bone, skin.size() - 1); };
    const float w = std::clamp(vertex.secondWeight, 0.0f, 1.0f);
    const glm::mat4 blended = skin[clampBone(vertex.bone)] * (1.0f - w) + skin[clampBone(vertex.secondBone)] * w;
    return glm::vec3(blended * glm::vec4(vertex.position, 1.0f));
}

glm::vec3 SkinnedMeshRenderer::SkinnedPosition(const MeshVertex& vertex) const {
    return engine::SkinnedPosition(SkinMatrices(), vertex);
}

}  // namespace engine
