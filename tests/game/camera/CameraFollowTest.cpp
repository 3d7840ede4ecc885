#include "CameraFixture.h"

#include <algorithm>

using game::CameraFollow;

namespace {

constexpr float kNear = 1e-3f;

}  // namespace

// The sweep introduces each fighter from the side it faces: the person stands at -3.5 facing
// +z, so the camera must look toward -z while the person is in the middle of the picture,
// and the other way round for the opponent at +3.5.
TEST_F(CameraTest, OpeningSweepsPastEachFighterFromTheFrontThenHandsOverOnTheMatchViewWithoutFollowingOrRefocusing) {
    Place(*person, -3.5f, 0.5f);  // where they spawn, and off the rig's height
    Place(*opponent, 3.5f, 0.5f);
    auto* opening = camera->gameObject().GetComponent<engine::Animator>();
    ASSERT_NE(opening, nullptr);

    const glm::vec3 rigAtStart = Rig().position();
    bool personFromTheFront = false;
    bool opponentFromTheFront = false;
    const auto centred = [this](const game::Player& fighter) {
        return std::abs(OnScreen(fighter.transform().position()).x - 0.5f) < 0.15f;
    };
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
        const float looking = camera->transform().forward().z;  // along the stage
        personFromTheFront = personFromTheFront || (centred(*person) && looking < -0.2f);
        opponentFromTheFront = opponentFromTheFront || (centred(*opponent) && looking > 0.2f);
        sizeLow = std::min(sizeLow, Size());
    }
    // A sweep of a few seconds that went somewhere, ending exactly on the follow's view.
    const double seconds = frames * kFrame;
    EXPECT_GT(seconds, 2.0);
    EXPECT_LT(seconds, 5.0);
    EXPECT_TRUE(personFromTheFront);
    EXPECT_TRUE(opponentFromTheFront);
    EXPECT_LT(sizeLow, 3.0f);
    EXPECT_NEAR(CameraLocal().x, 0.0f, kNear);
    EXPECT_NEAR(CameraLocal().y, CameraFollow::LiftFor(3.3f), kNear);
    EXPECT_EQ(CameraLocal().z, -game::kMatchCameraDistance);
    EXPECT_EQ(camera->transform().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Size(), 3.3f);
    EXPECT_EQ(camera->firstZCamera, -game::kMatchCameraDistance);

    // From the next frame the camera follows and zooms, and leaves the focus alone.
    Place(*person, -1.0f, 0.5f);  // close enough to zoom in
    Place(*opponent, 1.0f, 0.5f);
    volume->depthOfField.focusDistance = 3.0f;
    Frames(2);
    EXPECT_LT(Size(), 3.3f);
    EXPECT_GT(camera->wallLeft->localPosition().x, -6.9f);
    EXPECT_EQ(volume->depthOfField.focusDistance, 3.0f);
    Seconds(1.0);
    EXPECT_NEAR(Rig().position().y, 2.4f, kNear);
    EXPECT_TRUE(errors.empty());
}

// Every screen shape frames the fighters alike: their ground line a third of the way up
// the screen (above the on-screen controls), and both fighters whole inside the view with a
// margin; a narrow screen widens the view rather than cut them off.
TEST_F(CameraTest, ZoomsInAtFourApartOrLessAndOutBeyondFramingTheFightersAtEveryScreenShape) {
    const struct {
        glm::ivec2 screen;
        float distance;
        float size;
    } cases[] = {
        {{1280, 720}, 4.0f, 2.6f},  // exactly 4 counts as close
        {{1280, 720}, 3.0f, 2.6f},
        {{1280, 720}, 4.001f, 3.3f},
        {{1280, 720}, 9.4f, 3.3f},
        {{960, 720}, 4.0f, 2.6f},
        {{960, 720}, 9.4f, 4.35f},  // 4:3 widens the view to hold them
        {{1440, 1080}, 7.0f, 4.35f},
        {{1800, 810}, 9.4f, 3.3f},
        {{2520, 1080}, 9.4f, 3.3f},
        {{2520, 1080}, 2.0f, 2.6f},
    };
    SkipOpening();
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.screen.x << "x" << row.screen.y << " " << row.distance << " apart");
        engine::Screen::SetSize(row.screen);
        Place(*person, -row.distance / 2.0f);
        Place(*opponent, row.distance / 2.0f);
        Seconds(1.5);
        EXPECT_NEAR(Size(), row.size, 0.01f);
        EXPECT_EQ(CameraLocal().z, -game::kMatchCameraDistance);
        EXPECT_NEAR(OnScreen({0.0f, 0.0f, 0.0f}).y, 0.31f, 0.01f) << "the ground line";
        for (const game::Player* fighter : {person, opponent}) {
            const glm::vec3 feet = fighter->transform().position();
            for (const float side : {-0.5f, 0.5f}) {
                const glm::vec2 foot = OnScreen(feet + glm::vec3(0.0f, 0.0f, side));
                const glm::vec2 head = OnScreen(feet + glm::vec3(0.0f, 1.95f, side));
                EXPECT_GT(foot.x, 0.03f);
                EXPECT_LT(foot.x, 0.97f);
                EXPECT_LT(head.y, 0.8f) << "the head stays below the top bars";
            }
        }
    }
}

TEST_F(CameraTest, AJumpLiftsTheViewWithTheJumperZoomsOutAndZoomsBackInTheFrameAfterTheLanding) {
    SkipOpening();
    Place(*person, -1.5f, 0.5f);
    Place(*opponent, 1.5f, 0.5f);
    Seconds(1.0);
    ASSERT_NEAR(Size(), 2.6f, kNear);
    ASSERT_NEAR(Rig().position().y, 2.4f, kNear);

    person->isJumpUp = true;
    Place(*person, -1.5f, 3.2f);  // the top of the highest jump
    Frames(1);
    EXPECT_GT(Rig().position().y, 2.4f);
    EXPECT_LT(Rig().position().y, 2.8f) << "the view eases up, it does not jump";
    float previousSize = Size();
    for (int frame = 0; frame < 360; ++frame) {
        Frames(1);
        EXPECT_GE(Size(), previousSize) << "no zoom in while the person is in the air, frame " << frame;
        previousSize = Size();
    }
    EXPECT_NEAR(Size(), 3.3f, kNear);
    EXPECT_NEAR(Rig().position().y, 1.85f + 1.9f, kNear);  // the fighters' mean height, framed
    EXPECT_LT(OnScreen({0.0f, 3.2f + 1.95f, -1.5f}).y, 0.82f) << "the jumper's head is in view";
    EXPECT_GT(OnScreen({0.0f, 0.5f, 1.5f}).y, 0.02f) << "and so are the other fighter's feet";

    person->isJumpUp = false;
    Place(*person, -1.5f, 0.5f);
    Frames(1);
    EXPECT_GT(Size(), 3.29f) << "the landing frame only re-arms";
    Frames(1);
    EXPECT_LT(Size(), 3.25f);
    Seconds(1.0);
    EXPECT_NEAR(Size(), 2.6f, kNear);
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

// The rig stops where the edge of its view reaches z = 18.7, just past the walls at 18, so a
// fighter held at the wall (16.2) stays well inside the view at every screen shape.
TEST_F(CameraTest, RigStopsWhereItsViewReachesTheStageEndsAndAZoomInThereSlidesTowardTheFighters) {
    SkipOpening();
    for (const glm::ivec2 screen : {glm::ivec2{1280, 720}, glm::ivec2{960, 720}, glm::ivec2{2520, 1080}}) {
        engine::Screen::SetSize(screen);
        for (const float end : {1.0f, -1.0f}) {
            SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y << " end " << end);
            Place(*person, 10.0f * end);
            Place(*opponent, 16.2f * end);
            Seconds(2.0);
            EXPECT_TRUE(camera->isLimitCamera);
            const float edge = end > 0.0f ? 1.0f : 0.0f;
            EXPECT_NEAR(OnScreen({0.0f, 0.0f, 18.7f * end}).x, edge, 0.002f) << "the view's edge";
            const float wallFighter = OnScreen({0.0f, 0.0f, 16.2f * end}).x;
            EXPECT_GT(wallFighter, 0.08f);
            EXPECT_LT(wallFighter, 0.92f);

            Place(*person, 14.5f * end);
            Place(*opponent, 16.2f * end);
            float farthest = 0.0f;
            for (int frame = 0; frame < 180; ++frame) {
                Frames(1);
                farthest = std::max(farthest, std::abs(Rig().position().z));
            }
            EXPECT_NEAR(Size(), 2.6f, kNear);
            EXPECT_NEAR(farthest, 18.7f - 2.6f * camera->camera()->aspect(), kNear);
            EXPECT_NEAR(CameraLocal().x, 0.8f * end, kNear);
            EXPECT_NEAR(CameraLocal().y, CameraFollow::LiftFor(2.6f), kNear);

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
}

// The screen-edge markers stand 0.2 inside the view's edges, whatever the size and the
// screen's shape, and only move when one of them changes.
// The screen-edge markers stand 0.2 inside the view's edges, whatever the size and the
// screen's shape, and only move when one of them changes.
TEST_F(CameraTest, MarkersStandJustInsideTheViewsEdgesAndOnlyMoveWhenTheSizeOrShapeChanges) {
    Place(*person, -3.0f);  // apart on a wide screen: the zoom out has nothing to do, so the
    Place(*opponent, 3.0f);  // test can set the size
    SkipOpening();
    const auto expectMarkersAtEdges = [this] {
        const float halfWidth = Size() * camera->camera()->aspect();
        EXPECT_NEAR(camera->wallLeft->localPosition().x, -(halfWidth - 0.2f), 1e-4f);
        EXPECT_NEAR(camera->wallRight->localPosition().x, halfWidth - 0.2f, 1e-4f);
        EXPECT_EQ(camera->wallRight->localPosition().y, 0.0f);
        EXPECT_EQ(camera->wallRight->localPosition().z, game::kMatchCameraDistance);
        // World z of the markers is the camera's z plus or minus the spacing: the stage axis.
        EXPECT_NEAR(camera->wallRight->position().z - camera->transform().position().z, halfWidth - 0.2f, 1e-4f);
    };
    for (const float size : {3.3f, 2.6f, 3.0f, 5.0f}) {
        SCOPED_TRACE(size);
        camera->camera()->orthographicSize = size;
        Frames(1);
        expectMarkersAtEdges();
    }
    camera->wallLeft->SetLocalPosition({-1.0f, 0.0f, game::kMatchCameraDistance});
    Frames(3);
    EXPECT_EQ(camera->wallLeft->localPosition().x, -1.0f);

    // A new shape re-runs the zoom for its own sizes, and the markers follow.
    for (const glm::ivec2 screen : {glm::ivec2{960, 720}, glm::ivec2{2520, 1080}}) {
        SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
        engine::Screen::SetSize(screen);
        Seconds(1.5);
        EXPECT_NEAR(Size(), camera->ZoomedSize(false), 1e-3f);
        expectMarkersAtEdges();
    }
    // The close-up reads the zoomed-out spacing of the screen as it is now.
    EXPECT_NEAR(camera->maxWallX, 3.3f * 2520.0f / 1080.0f - 0.2f, 1e-4f);
}
