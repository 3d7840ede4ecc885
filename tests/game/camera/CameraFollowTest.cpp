#include "CameraFixture.h"

#include <algorithm>

using game::CameraFollow;

namespace {

constexpr float kNear = 1e-3f;

}  // namespace

TEST_F(CameraTest, OpeningSweepsThenHandsOverOnTheMatchViewWithoutFollowingOrRefocusing) {
    Place(*person, -1.0f, 0.5f);  // close enough to zoom in, and off the rig's height
    Place(*opponent, 1.0f, 0.5f);
    auto* opening = camera->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(opening, nullptr);

    const glm::vec3 rigAtStart = Rig().position();
    float leftmost = 0.0f;
    float sizeLow = 10.0f;
    Frames(1);  // the camera reads the scene's focus distance before its first frame
    int frames = 1;
    for (; opening->enabled() && frames < 1200; ++frames) {
        volume->depthOfField.focusDistance = 3.0f;  // a stray write, which the opening undoes
        Frames(1);
        if (!opening->enabled()) break;
        EXPECT_EQ(Rig().position(), rigAtStart) << "frame " << frames;
        EXPECT_EQ(camera->wallLeft->localPosition().x, -6.9f) << "frame " << frames;
        EXPECT_EQ(camera->wallRight->localPosition().x, 6.9f) << "frame " << frames;
        EXPECT_EQ(volume->depthOfField.focusDistance, game::kMatchCameraDistance) << "frame " << frames;
        leftmost = std::min(leftmost, CameraLocal().x);
        sizeLow = std::min(sizeLow, Size());
    }
    // A sweep of a few seconds that went somewhere, ending exactly on the follow's view.
    const double seconds = frames * kFrame;
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 5.0);
    EXPECT_LT(leftmost, -10.0f);
    EXPECT_LT(sizeLow, 3.0f);
    EXPECT_EQ(CameraLocal(), glm::vec3(0.0f, 0.8f, -game::kMatchCameraDistance));
    EXPECT_EQ(camera->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Size(), 4.0f);
    EXPECT_EQ(camera->firstZCamera, -game::kMatchCameraDistance);

    // From the next frame the camera follows and zooms, and leaves the focus alone.
    volume->depthOfField.focusDistance = 3.0f;
    Frames(2);
    EXPECT_LT(Size(), 4.0f);
    EXPECT_GT(camera->wallLeft->localPosition().x, -6.9f);
    EXPECT_EQ(volume->depthOfField.focusDistance, 3.0f);
    Seconds(1.0);
    EXPECT_NEAR(Rig().position().y, 2.4f, kNear);
    EXPECT_TRUE(errors.empty());
}

TEST_F(CameraTest, ZoomsInAtFourApartOrLessAndOutBeyond) {
    const struct {
        float distance;
        float size;
        float cameraY;
    } cases[] = {
        {4.0f, 3.2f, 0.0f},  // exactly 4 counts as close
        {3.0f, 3.2f, 0.0f},
        {4.001f, 4.0f, 0.8f},
    };
    SkipOpening();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.distance);
        Place(*person, -2.0f);
        Place(*opponent, -2.0f + row.distance);
        Seconds(1.5);
        EXPECT_NEAR(Size(), row.size, kNear);
        EXPECT_NEAR(CameraLocal().y, row.cameraY, kNear);
        EXPECT_EQ(CameraLocal().z, -game::kMatchCameraDistance);
    }
}

TEST_F(CameraTest, JumpSnapsTheHeightZoomsOutAndZoomsBackInTheFrameAfterTheLanding) {
    SkipOpening();
    Place(*person, -1.5f, 0.5f);
    Place(*opponent, 1.5f, 0.5f);
    Seconds(1.0);
    ASSERT_NEAR(Size(), 3.2f, kNear);
    ASSERT_NEAR(Rig().position().y, 2.4f, kNear);

    person->isJumpUp = true;
    Place(*person, -1.5f, 2.0f);
    float previousSize = Size();
    for (int frame = 0; frame < 360; ++frame) {
        Frames(1);
        EXPECT_EQ(Rig().position().y, 1.9f) << "frame " << frame;
        EXPECT_GE(Size(), previousSize) << "no zoom in while the person is in the air, frame " << frame;
        previousSize = Size();
    }
    EXPECT_NEAR(Size(), 4.0f, kNear);

    person->isJumpUp = false;
    Place(*person, -1.5f, 0.5f);
    Frames(1);
    EXPECT_GT(Size(), 3.99f) << "the landing frame only re-arms";
    Frames(1);
    EXPECT_LT(Size(), 3.9f);
    Seconds(1.0);
    EXPECT_NEAR(Size(), 3.2f, kNear);
}

TEST_F(CameraTest, AtNinePointFourFiveApartTheRigStopsFollowingAlongTheStageButKeepsItsHeight) {
    SkipOpening();
    const struct {
        float distance;
        bool follows;
    } cases[] = {{9.44f, true}, {9.45f, false}, {12.0f, false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.distance);
        Rig().SetPosition({0.0f, 1.9f, 0.0f});
        Place(*person, 0.0f, 0.5f);
        Place(*opponent, row.distance, 0.5f);
        Seconds(2.0);
        if (row.follows)
            EXPECT_NEAR(Rig().position().z, row.distance / 2.0f, kNear);
        else
            EXPECT_EQ(Rig().position().z, 0.0f);
        EXPECT_NEAR(Rig().position().y, 2.4f, kNear);
    }
}

TEST_F(CameraTest, RigStopsAtTheStageEndsAndAZoomInThereSlidesTowardTheFighters) {
    SkipOpening();
    for (const float end : {1.0f, -1.0f}) {
        SCOPED_TRACE(end);
        Place(*person, 8.0f * end);
        Place(*opponent, 16.0f * end);
        float farthest = 0.0f;
        for (int frame = 0; frame < 240; ++frame) {
            Frames(1);
            farthest = std::max(farthest, std::abs(Rig().position().z));
        }
        EXPECT_EQ(Rig().position().z, 11.4f * end);
        EXPECT_TRUE(camera->isLimitCamera);

        Place(*person, 13.0f * end);
        Place(*opponent, 15.0f * end);
        for (int frame = 0; frame < 180; ++frame) {
            Frames(1);
            farthest = std::max(farthest, std::abs(Rig().position().z));
        }
        EXPECT_EQ(farthest, 11.4f);
        EXPECT_NEAR(Size(), 3.2f, kNear);
        EXPECT_NEAR(CameraLocal().x, 0.8f * end, kNear);
        EXPECT_NEAR(CameraLocal().y, 0.0f, kNear);

        // Back in the middle, the next zoom in centres the camera again.
        Place(*person, -3.0f);
        Place(*opponent, 3.0f);
        Seconds(1.0);
        Place(*person, -1.0f);
        Place(*opponent, 1.0f);
        Seconds(3.0);
        EXPECT_FALSE(camera->isLimitCamera);
        EXPECT_NEAR(CameraLocal().x, 0.0f, kNear);
    }
}

TEST_F(CameraTest, MarkersSpreadFromSixPointOneToSixPointNineWithTheSizeAndOnlyMoveWhenItChanges) {
    Place(*person, -3.0f);  // apart: the zoom out has nothing to do, so the test sets the size
    Place(*opponent, 3.0f);
    SkipOpening();
    Frames(2);
    const struct {
        float size;
        float x;
    } cases[] = {{3.2f, 6.1f}, {4.0f, 6.9f}, {3.6f, 6.5f}, {2.1f, 6.1f}, {5.0f, 6.9f}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.size);
        camera->camera()->orthographicSize = row.size;
        Frames(1);
        EXPECT_NEAR(camera->wallLeft->localPosition().x, -row.x, 1e-5f);
        EXPECT_NEAR(camera->wallRight->localPosition().x, row.x, 1e-5f);
        EXPECT_EQ(camera->wallRight->localPosition().y, 0.0f);
        EXPECT_EQ(camera->wallRight->localPosition().z, game::kMatchCameraDistance);
    }
    // World z of the markers is the camera's z plus or minus the spacing: the stage axis.
    EXPECT_NEAR(camera->wallRight->position().z - camera->transform().position().z, 6.9f, 1e-4f);

    camera->wallLeft->SetLocalPosition({-1.0f, 0.0f, game::kMatchCameraDistance});
    Frames(3);
    EXPECT_EQ(camera->wallLeft->localPosition().x, -1.0f);

    // A scene that fixes the zoom (both sizes equal) keeps the markers at the outer spacing.
    camera->minSizeOrthographic = 3.5f;
    camera->maxSizeOrthographic = 3.5f;
    camera->camera()->orthographicSize = 3.5f;
    Frames(1);
    EXPECT_EQ(camera->wallLeft->localPosition().x, -6.9f);
    EXPECT_EQ(camera->wallRight->localPosition().x, 6.9f);
}
