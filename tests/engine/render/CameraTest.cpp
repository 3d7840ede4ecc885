/*
 * Checks how a Camera turns world points into screen and viewport coordinates and back, how its
 * pixel size and aspect follow its target, and which camera counts as the main one. The fixture
 * brings up an engine with a scene that adds nothing and a 1280x720 screen, from which the
 * expected pixels are worked out. Tests build cameras through one static helper, then change
 * public fields and read again, so they also show that edits take effect without rebuilding the
 * camera.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace engine;

namespace {

struct Cameras : ::testing::Test {
    Engine engine;
    Cameras() {
        engine.scenes().Register("Test", [](Scene&) {});
        engine.LoadSceneNow("Test");
        Screen::SetSize({1280, 720});
    }
    static Camera& Make(Projection projection, glm::vec3 position, glm::vec3 target) {
        GameObject* object = GameObject::Create("Camera");
        object->transform().SetLocalPosition(position);
        object->transform().LookAt(target);
        auto& camera = object->AddComponent<Camera>();
        camera.projection = projection;
        // Half the view's height in world units: 3 makes an orthographic view 6 units tall.
        camera.orthographicSize = 3.0f;
        return camera;
    }
};

}  // namespace

TEST_F(Cameras, ScreenPointsFollowTheCameraAxes) {
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        Camera& camera = Make(projection, {2.0f, 1.0f, -10.0f}, {2.0f, 1.0f, 0.0f});
        const glm::vec3 centre = camera.WorldToScreenPoint({2.0f, 1.0f, 0.0f});
        EXPECT_NEAR(centre.x, 640.0f, 0.01f);
        EXPECT_NEAR(centre.y, 360.0f, 0.01f);
        // z carries the distance along the view: from z = -10 to 0 is 10 units.
        EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
        const glm::vec3 right = camera.WorldToScreenPoint(glm::vec3(2.0f, 1.0f, 0.0f) + camera.transform().right());
        const glm::vec3 up = camera.WorldToScreenPoint(glm::vec3(2.0f, 1.0f, 0.0f) + camera.transform().up());
        EXPECT_GT(right.x, centre.x);
        EXPECT_GT(up.y, centre.y) << "screen y counts up from the bottom";
    }
}

TEST_F(Cameras, OrthographicSizeIsHalfTheViewHeight) {
    Camera& camera = Make(Projection::Orthographic, {0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f});
    for (float distance : {1.0f, 10.0f, 50.0f}) {
        // The camera stands at z = -10, so this point is `distance` ahead of it. At y = 3, the
        // orthographic size, it lands on the top edge whatever the depth.
        const glm::vec3 top = camera.WorldToScreenPoint({0.0f, 3.0f, distance - 10.0f});
        EXPECT_NEAR(top.y, 720.0f, 0.01f) << distance;
    }
    camera.orthographicSize = 1.5f;
    EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, -1.5f, 0.0f}).y, 0.0f, 0.01f);
}

TEST_F(Cameras, ViewportPointsRoundTrip) {
    for (Projection projection : {Projection::Perspective, Projection::Orthographic}) {
        Camera& camera = Make(projection, {1.0f, 2.0f, -8.0f}, {0.0f, 0.5f, 0.0f});
        for (const glm::vec3 point : {glm::vec3(0.0f, 0.0f, 0.0f), glm::vec3(1.5f, -0.5f, 2.0f), glm::vec3(-2.0f, 1.0f, 4.0f)}) {
            // The viewport point keeps depth in z; without it the way back could not tell points
            // on one ray apart.
            const glm::vec3 viewport = camera.WorldToViewportPoint(point);
            const glm::vec3 back = camera.ViewportToWorldPoint(viewport);
            EXPECT_NEAR(glm::distance(back, point), 0.0f, 1e-3f);
        }
        const Ray ray = camera.ScreenPointToRay({640.0f, 360.0f});
        EXPECT_NEAR(glm::dot(ray.direction, camera.transform().forward()), 1.0f, 1e-4f);
    }
}

TEST_F(Cameras, RenderTextureAndViewportSetTheAspect) {
    Camera& camera = Make(Projection::Perspective, {0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(camera.pixelSize(), glm::ivec2(1280, 720));
    camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    EXPECT_EQ(camera.pixelSize(), glm::ivec2(640, 720));
    camera.target = std::make_shared<RenderTexture>(256, 128);
    // Back to the full viewport, or the half width set above would give 128 instead of 256.
    camera.viewport = {};
    EXPECT_EQ(camera.pixelSize(), glm::ivec2(256, 128));
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
}

TEST_F(Cameras, MainIsTheActiveCameraTaggedMain) {
    Camera& other = Make(Projection::Perspective, {0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    // A camera without the tag is not picked, even when it is the only one.
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& main = Make(Projection::Orthographic, {0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f});
    main.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &main);
    main.gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)other;
}
