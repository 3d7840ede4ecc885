#pragma once

#include "engine/anim/HumanoidSkeleton.h"
#include "engine/render/Mesh.h"

#include <array>
#include <glm/vec3.hpp>

namespace game {

struct FighterLook;

// Where each bone of a fighter's skeleton starts at rest, in the fighter's own space.
using BoneOrigins = std::array<glm::vec3, engine::HumanoidSkeleton::kBoneCount>;

// How finely a body is sampled: every column and row, for the surface that is seen, or about
// three in five columns round each part and half the rows along it, for the outline and the
// shadow map, which show no more than the silhouette.
enum class BodyDetail { Full, Coarse };

// The two skinned surfaces of a fighter, in the fighter's own space at rest, each vertex
// bound to one or two bones (HumanoidSkeleton order): the lit body with its clothes, hair
// and face, and its glowing accents.
struct FighterBodyMesh {
    engine::Mesh body;
    engine::Mesh glow;

    static FighterBodyMesh Build(const FighterLook& look, const BoneOrigins& origins,
                                 BodyDetail detail = BodyDetail::Full);
};

}  // namespace game
