/*
 * Builds a small rig of a root, a shoulder, an elbow and a body, and checks where the body's skin
 * matrices carry points given in bind pose. The fixture places every transform before it hands the
 * bones to the renderer, so that pose is the one later poses are measured from. The tests then
 * bend or move the rig, destroy a bone, or pass too many bones.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using namespace engine;

namespace {
struct Skinning : ::testing::Test {
    Engine engine;
    GameObject* root = nullptr;
    GameObject* elbow = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
    Skinning() {
        engine.scenes().Register("Test", [](Scene&) {});
        engine.LoadSceneNow("Test");
        root = GameObject::Create("Fighter");
        root->transform().SetLocalPosition({3.0f, 0.0f, 0.0f});
        GameObject* shoulder = GameObject::Create("Shoulder", &root->transform());
        elbow = GameObject::Create("Elbow", &shoulder->transform());
        elbow->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        skin = &GameObject::Create("Body", &root->transform())->AddComponent<SkinnedMeshRenderer>();
        skin->SetBones({&shoulder->transform(), &elbow->transform()});
    }
    // Takes a point in the body's space at bind time and returns it in world space, so the
    // expected values include the root's offset of 3 along x.
    glm::vec3 Skinned(int bone, glm::vec3 bindPosition) const {
        return glm::vec3(skin->SkinMatrices()[static_cast<std::size_t>(bone)] * glm::vec4(bindPosition, 1.0f));
    }
};
}  // namespace

TEST_F(Skinning, VerticesMoveRigidlyWithTheirBone) {
    const glm::vec3 hand{0.0f, 2.0f, 0.0f};  // on the elbow's segment, in the body's space
    EXPECT_NEAR(glm::distance(Skinned(1, hand), glm::vec3(3.0f, 2.0f, 0.0f)), 0.0f, 1e-5f) << "bind pose";
    // The hand is one unit above the elbow at (0, 1, 0). Turning -90 degrees about z swings that
    // offset from +y to +x, giving (1, 1, 0), and the root adds 3.
    elbow->transform().SetLocalRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    EXPECT_NEAR(glm::distance(Skinned(1, hand), glm::vec3(4.0f, 1.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(Skinned(0, {0.0f, 0.5f, 0.0f}), glm::vec3(3.0f, 0.5f, 0.0f)), 0.0f, 1e-5f);
    root->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(glm::distance(Skinned(1, hand), glm::vec3(1.0f, 1.0f, 0.0f)), 0.0f, 1e-5f) << "the whole rig moves";
}

TEST_F(Skinning, AVanishedBoneHoldsItsVerticesAtTheBody) {
    engine.Destroy(elbow);
    engine.RunFrame(0.01);
    EXPECT_NEAR(glm::distance(Skinned(1, {0.0f, 2.0f, 0.0f}), glm::vec3(3.0f, 2.0f, 0.0f)), 0.0f, 1e-5f);
}

TEST_F(Skinning, RefusesMoreBonesThanItCanDraw) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    std::vector<Transform*> many(SkinnedMeshRenderer::kMaxBones + 1, &root->transform());
    skin->SetBones(many);
    // The fixture had already set two bones, so a count of 0 shows that the refused call leaves
    // none, neither the old ones nor a shortened list.
    EXPECT_EQ(skin->boneCount(), 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Fighter/Body"), std::string::npos) << errors[0];
    Log::SetSink({});
}
