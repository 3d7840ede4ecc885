/*
 * Exercises the tree of transforms: lookup by index, name and path, changes of parent, active
 * state passed down from above, and world positions worked out through several levels. An Engine
 * is constructed first in each test, and the objects are then created as roots or under a given
 * transform. Expected poses are worked out by hand from the parent's scale, rotation and position,
 * applied in that order, and compared with a small tolerance.
 */
#include "engine/core/Engine.h"

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {
// Compares per component within 1e-4, because rotations through sines and cosines do not give
// exact results; a failure prints the actual vector.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}
}  // namespace

TEST(Hierarchy, FindsByIndexNameAndPath) {
    Engine engine;
    auto* canvas = GameObject::Create("Canvas");
    auto* page = GameObject::Create("HomePage", &canvas->transform());
    auto* other = GameObject::Create("Other", &canvas->transform());
    auto* button = GameObject::Create("PlayButton", &page->transform());
    page->SetActive(false);

    // Children are indexed from zero in creation order, so "Other" is 1 and index 2 is past the
    // end, which yields null and not an error.
    EXPECT_EQ(canvas->transform().GetChild(1), &other->transform());
    EXPECT_EQ(canvas->transform().GetChild(2), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/HomePage/PlayButton"), button) << "inactive objects are found by path";
    EXPECT_EQ(GameObject::Find("Canvas/HomePage/Missing"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas"), canvas);
    EXPECT_EQ(button->path(), "Canvas/HomePage/PlayButton");
    EXPECT_EQ(other->transform().siblingIndex(), 1);
}

TEST(Hierarchy, ParentingKeepsOrResetsTheWorldPose) {
    Engine engine;
    auto* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
    parent->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    parent->transform().SetLocalScale(glm::vec3(2.0f));

    auto* kept = GameObject::Create("Kept");
    kept->transform().SetPosition({1.0f, 2.0f, 3.0f});
    // Passing true keeps the world pose, so the local values must absorb the parent's: a world
    // scale of 1 under a parent scaled by 2 needs a local scale of 0.5.
    kept->transform().SetParent(&parent->transform(), true);
    ExpectNear(kept->transform().position(), {1.0f, 2.0f, 3.0f});
    ExpectNear(kept->transform().lossyScale(), glm::vec3(1.0f));

    auto* moved = GameObject::Create("Moved");
    moved->transform().SetPosition({1.0f, 0.0f, 0.0f});
    // Passing false keeps the local values instead, so the same numbers now count from the parent
    // and the object jumps in the world.
    moved->transform().SetParent(&parent->transform(), false);
    // Local (1,0,0) under a parent turned 90 degrees about y and scaled by 2 lands at (10,0,-2).
    ExpectNear(moved->transform().position(), {10.0f, 0.0f, -2.0f});
    ExpectNear(moved->transform().forward(), {1.0f, 0.0f, 0.0f});

    moved->transform().Detach(true);
    ExpectNear(moved->transform().position(), {10.0f, 0.0f, -2.0f});
    EXPECT_EQ(moved->transform().parent(), nullptr);
}

TEST(Hierarchy, ParentingUnderAnInactiveParentDeactivates) {
    Engine engine;
    auto* inactive = GameObject::Create("Inactive");
    inactive->SetActive(false);
    auto* node = GameObject::Create("Node");
    // The node's own flag stays true; only the combined state changes. That is why detaching is
    // enough to make it active again without a call to SetActive.
    node->transform().SetParent(&inactive->transform());
    EXPECT_TRUE(node->activeSelf());
    EXPECT_FALSE(node->activeInHierarchy());
    node->transform().Detach();
    EXPECT_TRUE(node->activeInHierarchy());
}

TEST(Hierarchy, RefusesToParentUnderItsOwnDescendant) {
    Engine engine;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B", &a->transform());
    // Accepting this would close a loop between A and B. The call is ignored, and both existing
    // links must come out unchanged.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST(Hierarchy, EulerHelpersRoundTripInDegrees) {
    Engine engine;
    auto* node = GameObject::Create("Node");
    node->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    ExpectNear(node->transform().forward(), {0.0f, 0.0f, -1.0f});
    // Three different angles reveal swapped axes, and a pitch of 10 stays far from 90 degrees,
    // where several angle triples describe the same rotation.
    node->transform().SetLocalEulerAngles({10.0f, 20.0f, 30.0f});
    ExpectNear(node->transform().localEulerAngles(), {10.0f, 20.0f, 30.0f});
}

// World values are kept between reads; every change above a node must reach it, however
// the change is made.
TEST(Hierarchy, WorldValuesFollowEveryChangeAboveThem) {
    Engine engine;
    auto* root = GameObject::Create("Root");
    auto* middle = GameObject::Create("Middle", &root->transform());
    auto* leaf = GameObject::Create("Leaf", &middle->transform());
    auto* elsewhere = GameObject::Create("Elsewhere");
    elsewhere->transform().SetPosition({0.0f, 100.0f, 0.0f});
    leaf->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    Transform& node = leaf->transform();
    // The steps build on one another, so their order matters. The leaf sits at local (1,0,0): with
    // the root at z = 5 and the middle turned 90 degrees, that offset becomes (0,0,-1) and gives z
    // = 4; doubling the root's scale makes it (0,0,-2) and gives z = 3.
    const struct {
        const char* change;
        std::function<void()> apply;
        glm::vec3 position;
        glm::vec3 forward;
    } steps[] = {
        {"nothing yet", [] {}, {1, 0, 0}, {0, 0, 1}},
        {"the root moves", [&] { root->transform().SetLocalPosition({0, 0, 5}); }, {1, 0, 5}, {0, 0, 1}},
        {"the middle turns", [&] { middle->transform().SetLocalEulerAngles({0, 90, 0}); }, {0, 0, 4}, {1, 0, 0}},
        {"the root scales", [&] { root->transform().SetLocalScale(glm::vec3(2.0f)); }, {0, 0, 3}, {1, 0, 0}},
        {"the middle is moved under another, keeping its pose",
         [&] { middle->transform().SetParent(&elsewhere->transform(), true); }, {0, 0, 3}, {1, 0, 0}},
        {"the new parent moves", [&] { elsewhere->transform().SetPosition({0, 90, 0}); }, {0, -10, 3}, {1, 0, 0}},
        {"the leaf leaves, keeping its pose", [&] { node.Detach(true); }, {0, -10, 3}, {1, 0, 0}},
        {"its old parent moves", [&] { elsewhere->transform().SetPosition({0, 0, 0}); }, {0, -10, 3}, {1, 0, 0}},
    };
    for (const auto& step : steps) {
        // The reads after one step leave a stored world value behind, which the next step has to
        // invalidate. The first step changes nothing and serves to fill that value.
        step.apply();
        ExpectNear(node.position(), step.position);
        ExpectNear(node.forward(), step.forward);
        // Column 3 of a glm matrix holds the translation, so the matrix is checked against the
        // same position.
        ExpectNear(glm::vec3(node.localToWorld()[3]), step.position);
    }
}
