/*
 * Checks the skinned meshes of every character's rig: triangle facing, bone weights, bending, the
 * coarse twin, the alternate colours and the sharing of meshes. Each test runs once per character
 * index and builds its figures with Make in a fresh engine. Skin and Bone then reach the renderer
 * and the skeleton through the rig's child order, and posed shapes come from the renderer's skin
 * matrices. A pose has to be set before SkinMatrices is called, since the tests use the returned
 * matrices as a snapshot.
 */
#include "engine/anim/HumanoidSkeleton.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/content/characters/FighterLook.h"
#include "game/content/characters/FighterRig.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/common.hpp>
#include <numeric>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using engine::GameObject;
using engine::HumanoidSkeleton;
using engine::SkinnedMeshRenderer;

namespace {

class FighterBody : public ::testing::TestWithParam<int> {
protected:
    // A scene must be loaded before any rig is instantiated, and Make relies on that.
    FighterBody() {
        engine.scenes().Register("Test", [](engine::Scene&) {});
        engine.LoadSceneNow("Test");
    }

    // Each call creates another figure at the origin, using the test's parameter as the character
    // index.
    GameObject& Make(game::LookVariant variant = game::LookVariant::Primary) {
        return *game::FighterRigPrefab(GetParam(), variant).Instantiate({0.0f, 0.0f, 0.0f});
    }
    static SkinnedMeshRenderer& Skin(GameObject& fighter, bool glow = false) {
        // The rig's child order is relied on here: child 1 carries the body's renderer, with the
        // glow on a child of its own, and child 0, used by Bone, is the top of the skeleton.
        engine::Transform& body = *fighter.transform().GetChild(1);
        engine::Transform& holder = glow ? *body.Find("Glow") : body;
        return *holder.gameObject().GetComponent<SkinnedMeshRenderer>();
    }
    static engine::Transform& Bone(GameObject& fighter, const char* name) {
        // Walks the skeleton with a list of nodes still to visit instead of recursion. A name that
        // is not found throws, so a misspelt bone stops the test with its name rather than
        // returning nothing.
        std::vector<engine::Transform*> open = {fighter.transform().GetChild(0)};
        while (!open.empty()) {
            engine::Transform* node = open.back();
            open.pop_back();
            if (node->gameObject().name() == name) return *node;
            for (int i = 0; i < node->childCount(); ++i) open.push_back(node->GetChild(i));
        }
        throw std::runtime_error(std::string("no bone ") + name);
    }

    engine::Engine engine;
};

// Groups of vertices joined by triangles.
std::vector<int> Pieces(const engine::Mesh& mesh) {
    // Each vertex starts as a group of its own, naming itself as parent; a vertex that is its own
    // parent stands for its group.
    std::vector<int> parent(mesh.vertices().size());
    std::iota(parent.begin(), parent.end(), 0);
    // Climbs to the vertex that stands for the group, pointing each vertex it passes at its
    // grandparent so that later climbs are shorter.
    const auto root = [&](int v) {
        while (parent[static_cast<std::size_t>(v)] != v) v = parent[static_cast<std::size_t>(v)] = parent[static_cast<std::size_t>(parent[static_cast<std::size_t>(v)])];
        return v;
    };
    const std::vector<std::uint32_t>& indices = mesh.indices();
    // Ties the first corner of each triangle to the other two. Triangles 0-1-2 and 2-3-4 share
    // vertex 2, so all five vertices end in one group. Vertices at the same place but with
    // different indices stay apart unless triangles link them.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        for (std::size_t k = 1; k < 3; ++k) parent[static_cast<std::size_t>(root(static_cast<int>(indices[i])))] = root(static_cast<int>(indices[i + k]));
    // After this pass every entry holds its group's final number, so two vertices are connected
    // exactly when their entries are equal.
    for (std::size_t v = 0; v < parent.size(); ++v) parent[v] = root(static_cast<int>(v));
    return parent;
}

bool Follows(const engine::MeshVertex& vertex, int bone) {
    // The second bone counts only with some weight; at zero it has no pull on the vertex, whatever
    // index it holds.
    return static_cast<int>(vertex.bone) == bone || (static_cast<int>(vertex.secondBone) == bone && vertex.secondWeight > 0.0f);
}

}  // namespace

// Culling keeps the side a triangle's winding faces; it must be the side its normals face,
// or the body draws inside out. Every vertex follows bones the skeleton has.
TEST_P(FighterBody, FacesOutAndFollowsRealBones) {
    GameObject& fighter = Make();
    // The least index counts catch a mesh that is nearly empty: 3000 indices are 1000 triangles
    // and 1500 are 500, while the glow need only have something in it.
    const struct {
        const char* what;
        const engine::Mesh* mesh;
        std::size_t fewestIndices;
    } meshes[] = {{"body", Skin(fighter).mesh.get(), 3000},
                  {"coarse body", Skin(fighter).coarseMesh.get(), 1500},
                  {"glow", Skin(fighter, true).mesh.get(), 1}};
    for (const auto& [what, pointer, fewestIndices] : meshes) {
        ASSERT_NE(pointer, nullptr) << what;
        const engine::Mesh& mesh = *pointer;
        ASSERT_GE(mesh.indices().size(), fewestIndices) << what;
        for (const engine::MeshVertex& v : mesh.vertices()) {
            // Both indices must be in range even when the second weight is zero.
            ASSERT_LT(v.bone, static_cast<std::uint32_t>(HumanoidSkeleton::kBoneCount));
            ASSERT_LT(v.secondBone, static_cast<std::uint32_t>(HumanoidSkeleton::kBoneCount));
            ASSERT_GE(v.secondWeight, 0.0f);
            ASSERT_LE(v.secondWeight, 1.0f);
            ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        }
        int backwards = 0;
        const auto& vs = mesh.vertices();
        const auto& is = mesh.indices();
        for (std::size_t i = 0; i + 2 < is.size(); i += 3) {
            const engine::MeshVertex &a = vs[is[i]], &b = vs[is[i + 1]], &c = vs[is[i + 2]];
            // The cross product of two edges points to the side the winding faces. Corners
            // (0,0,0), (1,0,0), (0,1,0) give (0,0,1), and with normals along +z the dot product is
            // 3; swapping the last two corners gives -3. Zero counts as backwards too, which also
            // catches triangles without area.
            if (glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal + b.normal + c.normal) <= 0.0f)
                ++backwards;
        }
        EXPECT_EQ(backwards, 0) << what;
    }
}

// An arm and a leg are each one surface across their joints, and bending them stretches
// that surface smoothly instead of tearing it: no triangle grows to several times its length.
TEST_P(FighterBody, LimbsAreOneSurfaceThatBendsWithoutTearing) {
    GameObject& fighter = Make();
    SkinnedMeshRenderer& skin = Skin(fighter);
    const engine::Mesh& mesh = *skin.mesh;
    const std::vector<int> pieces = Pieces(mesh);
    for (const auto& [upper, lower] : {std::pair{"LeftUpperArm", "LeftForearm"}, std::pair{"RightThigh", "RightShin"}}) {
        // Filled completely before the second pass, which keeps the pieces that hold vertices of
        // both bones. One shared piece is enough to show that the surface crosses the joint.
        std::set<int> upperPieces;
        std::set<int> joined;
        for (std::size_t v = 0; v < mesh.vertices().size(); ++v)
            if (Follows(mesh.vertices()[v], HumanoidSkeleton::FindBone(upper))) upperPieces.insert(pieces[v]);
        for (std::size_t v = 0; v < mesh.vertices().size(); ++v)
            if (Follows(mesh.vertices()[v], HumanoidSkeleton::FindBone(lower)) && upperPieces.count(pieces[v]))
                joined.insert(pieces[v]);
        EXPECT_FALSE(joined.empty()) << upper << " and " << lower << " are separate pieces";
    }

    // Replaces the bone's local rotation with a turn about its x axis; it does not add to an
    // earlier one.
    const auto turn = [&](const char* bone, float degrees) {
        Bone(fighter, bone).SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(1.0f, 0.0f, 0.0f)));
    };
    turn("LeftUpperArm", -80.0f);
    turn("LeftForearm", -110.0f);
    turn("RightThigh", -85.0f);
    turn("RightShin", 100.0f);
    turn("Spine", 20.0f);
    turn("Head", -25.0f);
    // Taken after all six turns, so the matrices hold the whole pose.
    const std::vector<glm::mat4> matrices = skin.SkinMatrices();
    float worst = 0.0f;
    const auto& vs = mesh.vertices();
    const auto& is = mesh.indices();
    for (std::size_t i = 0; i + 2 < is.size(); i += 3)
        for (std::size_t k = 0; k < 3; ++k) {
            const engine::MeshVertex& a = vs[is[i + k]];
            // The remainder closes the triangle: the edges run 0-1, 1-2 and 2-0.
            const engine::MeshVertex& b = vs[is[i + (k + 1) % 3]];
            const float rest = glm::distance(a.position, b.position);
            // Very short edges are left out because a tiny shift gives them a huge ratio: 0.001
            // growing to 0.004 is a factor of 4 for a move of only 0.003.
            if (rest < 0.004f) continue;
            const float bent =
                glm::distance(engine::SkinnedPosition(matrices, a), engine::SkinnedPosition(matrices, b));
            worst = std::max(worst, bent / rest);
        }
    // An edge 0.1 long at rest must stay under 0.3 when bent.
    EXPECT_LT(worst, 3.0f);
    // If the turns had no effect, every ratio would be about 1 and the upper limit would pass
    // without testing anything.
    EXPECT_GT(worst, 1.05f) << "the pose did not reach the body";
}

// The outline and the shadow map draw the body's coarse twin: far fewer vertices, skinned
// the same way, and the same shape within a few millimetres, at rest and bent (one arm raised,
// the other leg kicked): the left limbs, the right ones and the rest each keep their box, so
// the inked line keeps to the body and the shadow falls where the body stands.
TEST_P(FighterBody, TheCoarseTwinKeepsTheBodysShapeOnFewerVertices) {
    GameObject& fighter = Make();
    SkinnedMeshRenderer& skin = Skin(fighter);
    ASSERT_TRUE(skin.coarseMesh);
    const engine::Mesh& body = *skin.mesh;
    const engine::Mesh& coarse = *skin.coarseMesh;
    // Multiplying before dividing keeps the integer arithmetic exact enough: a body of 10000
    // vertices allows the twin at most 5999.
    EXPECT_LT(coarse.vertices().size(), body.vertices().size() * 3 / 5);
    EXPECT_LT(coarse.indices().size(), body.indices().size() * 3 / 5);
    EXPECT_EQ(Skin(fighter, true).coarseMesh, nullptr) << "the glow has no outline and casts no shadow";

    // Sorted by the main bone alone, read from the prefix of its name; a bone with neither prefix,
    // such as Spine, belongs to the middle.
    const auto sideOf = [](const engine::MeshVertex& v) {
        const std::string_view bone = HumanoidSkeleton::BoneNames()[v.bone];
        return bone.starts_with("Left") ? "left" : bone.starts_with("Right") ? "right" : "middle";
    };
    // The box of the vertices on one side's bones, as those bones place them.
    const auto boxOf = [&](const engine::Mesh& mesh, const std::vector<glm::mat4>& matrices, std::string_view side) {
        // The box starts inside out, so the first vertex sets both corners. If just one mesh had
        // no vertices on a side, its box would keep these values and miss the other by far.
        engine::Bounds box{glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (const engine::MeshVertex& v : mesh.vertices())
            if (sideOf(v) == side) {
                const glm::vec3 at = engine::SkinnedPosition(matrices, v);
                box = {glm::min(box.min, at), glm::max(box.max, at)};
            }
        return box;
    };
    const auto compare = [&](const char* pose) {
        // Read anew on each call, since the pose changes between the two. The same matrices place
        // both meshes, so the twin must be bound to the skeleton the way the body is.
        const std::vector<glm::mat4> matrices = skin.SkinMatrices();
        for (const char* side : {"left", "right", "middle"}) {
            const engine::Bounds full = boxOf(body, matrices, side);
            const engine::Bounds drawn = boxOf(coarse, matrices, side);
            for (int axis = 0; axis < 3; ++axis) {
                // Each face of the box may be off by 0.006 either way: a body edge at 0.300
                // accepts a twin edge from 0.294 to 0.306.
                EXPECT_NEAR(drawn.min[axis], full.min[axis], 0.006f) << pose << ", " << side << ", axis " << axis;
                EXPECT_NEAR(drawn.max[axis], full.max[axis], 0.006f) << pose << ", " << side << ", axis " << axis;
            }
        }
    };
    // Comes before the turns below, which stay on the bones once they are set.
    compare("at rest");
    Bone(fighter, "LeftUpperArm").SetLocalRotation(glm::angleAxis(glm::radians(-80.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    Bone(fighter, "LeftForearm").SetLocalRotation(glm::angleAxis(glm::radians(-60.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    Bone(fighter, "RightThigh").SetLocalRotation(glm::angleAxis(glm::radians(-85.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    compare("bent");
}

// The mirror match's colours: the same figure, coloured otherwise.
TEST_P(FighterBody, TheAlternateLookChangesOnlyColours) {
    // Both figures remain in the scene to the end of the test, which keeps these mesh references
    // valid.
    const engine::Mesh& own = *Skin(Make()).mesh;
    const engine::Mesh& other = *Skin(Make(game::LookVariant::Alternate)).mesh;
    // The loop uses one index for both meshes, so the counts must agree first.
    ASSERT_EQ(own.vertices().size(), other.vertices().size());
    int recoloured = 0;
    for (std::size_t v = 0; v < own.vertices().size(); ++v) {
        // Positions are compared exactly, with no tolerance, because recolouring gives no reason
        // for a vertex to move.
        ASSERT_EQ(own.vertices()[v].position, other.vertices()[v].position);
        if (own.vertices()[v].colour != other.vertices()[v].colour) ++recoloured;
    }
    // More than a twentieth must differ, so 8000 vertices need at least 401 recoloured; a handful
    // would not tell the two figures apart.
    EXPECT_GT(recoloured, static_cast<int>(own.vertices().size()) / 20);
}

// Figures of one look wear the same meshes, so a scene with the fighter, the menu's figure
// and its portrait builds the body once; one going leaves the other's body whole, and the
// meshes go with the last of them.
TEST_P(FighterBody, FiguresOfOneLookShareTheirMeshesUntilTheLastGoes) {
    GameObject& first = Make();
    GameObject& second = Make();
    // These compare pointers, not contents: equal means one mesh object worn by both figures.
    EXPECT_EQ(Skin(first).mesh, Skin(second).mesh);
    EXPECT_EQ(Skin(first).coarseMesh, Skin(second).coarseMesh);
    EXPECT_EQ(Skin(first, true).mesh, Skin(second, true).mesh);
    EXPECT_NE(Skin(first).mesh, Skin(Make(game::LookVariant::Alternate)).mesh) << "the alternate colours are other meshes";
    // The remainder wraps round, so the last character is compared with the first.
    GameObject& otherCharacter =
        *game::FighterRigPrefab((GetParam() + 1) % game::kFighterCount).Instantiate({0.0f, 0.0f, 0.0f});
    EXPECT_NE(Skin(first).mesh, Skin(otherCharacter).mesh);

    // Weak pointers watch the meshes without owning them. A shared pointer held here would itself
    // keep the body alive, and the expiry checks below could not pass.
    const std::weak_ptr<engine::Mesh> body = Skin(first).mesh;
    const std::weak_ptr<engine::Mesh> coarse = Skin(first).coarseMesh;
    const std::size_t vertices = body.lock()->vertices().size();
    // A frame is run after the destroy before anything is checked. From here on, first must not be
    // used.
    engine::Destroy(&first);
    engine.RunFrame(1.0 / 60.0);
    // The lines below lock the pointer, so an expired mesh has to end the test here.
    ASSERT_FALSE(body.expired()) << "the second figure still wears it";
    EXPECT_EQ(Skin(second).mesh, body.lock());
    EXPECT_EQ(Skin(second).coarseMesh, coarse.lock());
    EXPECT_EQ(Skin(second).mesh->vertices().size(), vertices);

    // The alternate figure and the other character are still in the scene, so expiry after this
    // also shows that neither holds on to this look's meshes.
    engine::Destroy(&second);
    engine.RunFrame(1.0 / 60.0);
    EXPECT_TRUE(body.expired()) << "nothing keeps a body nobody wears";
    EXPECT_TRUE(coarse.expired());
    // With the old meshes gone, a new figure must get complete ones again, not an empty or stale
    // entry.
    GameObject& again = Make();
    EXPECT_EQ(Skin(again).mesh->vertices().size(), vertices) << "built again when needed";
    EXPECT_TRUE(Skin(again).coarseMesh);
}

// The upper end of Range is excluded, so the indices run from 0 to kFighterCount - 1.
INSTANTIATE_TEST_SUITE_P(EachCharacter, FighterBody, ::testing::Range(0, game::kFighterCount));
