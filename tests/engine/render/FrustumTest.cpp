#include "engine/render/Frustum.h"

#include <gtest/gtest.h>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

using namespace engine;

namespace {

struct Case {
    const char* what;
    Bounds box;
    bool seen;
};

// Boxes a hair inside and a hair outside each of the six planes, so a plane turned round,
// swapped with its opposite or moved fails one of a pair.
void ExpectSeen(const Frustum& frustum, const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(frustum.Overlaps(c.box), c.seen) << c.what;
}

Bounds Around(glm::vec3 centre, glm::vec3 half) { return {centre - half, centre + half}; }

}  // namespace

// From the origin along +z (our axes are left-handed), 60 degrees high at 2:1, from 0.5
// to 100. Ten in front, the view reaches 5.77 up and down and 11.55 to either side (the
// boxes' far faces, 10.05 in front, 5.80 and 11.60).
TEST(Frustum, PerspectiveViewHoldsWhatIsBetweenItsPlanes) {
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const Frustum frustum(glm::perspectiveLH_NO(glm::radians(60.0f), 2.0f, 0.5f, 100.0f) * view);
    const glm::vec3 small(0.05f);
    ExpectSeen(frustum, {{"ahead", Around({0.0f, 0.0f, 10.0f}, small), true},
                         {"behind the eye", Around({0.0f, 0.0f, -10.0f}, small), false},
                         {"inside the right edge", Around({11.45f, 0.0f, 10.0f}, small), true},
                         {"beyond the right edge", Around({11.75f, 0.0f, 10.0f}, small), false},
                         {"inside the left edge", Around({-11.45f, 0.0f, 10.0f}, small), true},
                         {"beyond the left edge", Around({-11.75f, 0.0f, 10.0f}, small), false},
                         {"inside the top", Around({0.0f, 5.67f, 10.0f}, small), true},
                         {"above the top", Around({0.0f, 5.87f, 10.0f}, small), false},
                         {"inside the bottom", Around({0.0f, -5.67f, 10.0f}, small), true},
                         {"below the bottom", Around({0.0f, -5.87f, 10.0f}, small), false},
                         {"nearer than the near plane", Around({0.0f, 0.0f, 0.4f}, small), false},
                         {"just past the near plane", Around({0.0f, 0.0f, 0.6f}, small), true},
                         {"just short of the far plane", Around({0.0f, 0.0f, 99.9f}, small), true},
                         {"beyond the far plane", Around({0.0f, 0.0f, 100.1f}, small), false},
                         // Big boxes reach in although every corner lies outside.
                         {"round the eye", Around(glm::vec3(0.0f), glm::vec3(50.0f)), true},
                         {"a wall across the view", Around({0.0f, 0.0f, 20.0f}, {500.0f, 500.0f, 0.1f}), true},
                         {"a wall beside the view", Around({60.0f, 0.0f, 20.0f}, {0.1f, 500.0f, 20.0f}), false}});
}

// An orthographic view from x = 10 looking along -x (its right is +z), 8 to either side and
// 4 up and down, from 1 to 30 in front: as the match camera looks at the fight line.
TEST(Frustum, OrthographicViewIsABoxAlongTheEye) {
    const glm::mat4 view =
        glm::lookAtLH(glm::vec3(10.0f, 0.0f, 0.0f), glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const Frustum frustum(glm::orthoLH_NO(-8.0f, 8.0f, -4.0f, 4.0f, 1.0f, 30.0f) * view);
    const glm::vec3 small(0.05f);
    ExpectSeen(frustum, {{"at the centre", Around(glm::vec3(0.0f), small), true},
                         {"far off to one side, as near", Around({0.0f, 0.0f, 7.9f}, small), true},
                         {"beyond that side", Around({0.0f, 0.0f, 8.1f}, small), false},
                         {"beyond the other side", Around({0.0f, 0.0f, -8.1f}, small), false},
                         {"inside the top", Around({-15.0f, 3.9f, 0.0f}, small), true},
                         {"above the top", Around({-15.0f, 4.1f, 0.0f}, small), false},
                         {"nearer than the near plane", Around({9.5f, 0.0f, 0.0f}, small), false},
                         {"beyond the far plane", Around({-20.1f, 0.0f, 0.0f}, small), false},
                         {"just short of it", Around({-19.9f, 0.0f, 0.0f}, small), true}});
}
