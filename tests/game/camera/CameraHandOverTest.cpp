#include "CameraFixture.h"

using game::CameraFollow;

namespace {

constexpr float kNear = 1e-3f;

}  // namespace

TEST_F(CameraTest, CloseUpHoldsTheCameraOnTheMarkerAndTheHandBackReturnsToTheExactMatchView) {
    SkipOpening();
    Place(*person, -1.5f);
    Place(*opponent, 1.5f);
    Seconds(1.0);
    ASSERT_NEAR(Size(), 2.6f, kNear);

    // A marker turned well away from the match view, so an unfinished turn back would show.
    engine::Transform& marker = AddCloseUpMarker(*person, 1, {0.0f, 1.2f, -0.5f}, {20.0f, 200.0f, 0.0f});
    TakeForCloseUp(*person, 1, marker);
    EXPECT_NEAR(glm::distance(Rig().position(), marker.position()), 0.0f, 1e-5f);
    camera->camera()->orthographicSize = 2.1f;
    const glm::vec3 cameraLocal = CameraLocal();
    Place(*person, -0.5f);  // the fighters move on; a held camera does not care
    Seconds(0.5);
    EXPECT_EQ(Rig().parent(), &marker);
    EXPECT_EQ(Rig().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(Size(), 2.1f);
    EXPECT_EQ(CameraLocal(), cameraLocal);
    EXPECT_EQ(camera->wallLeft->parent(), nullptr);

    GiveBack();
    Frames(1);
    EXPECT_EQ(camera->type, CameraFollow::Type::Static);
    Seconds(0.15);  // 0.1 s of moves; the hand-back ends on the physics step after the last
    EXPECT_EQ(camera->type, CameraFollow::Type::Dynamic);
    EXPECT_LT(DegreesBetween(Rig().rotation(), MatchView()), 1e-3f);
    EXPECT_EQ(camera->wallLeft->parent(), &camera->transform());
    EXPECT_EQ(camera->wallRight->parent(), &camera->transform());

    // The zoom that the close-up took is re-armed: the follow zooms back in and re-spaces
    // the markers as the size changes.
    Seconds(1.5);
    EXPECT_NEAR(Size(), 2.6f, kNear);
    EXPECT_NEAR(camera->wallLeft->localPosition().x, -camera->minWallX, kNear);
    EXPECT_NEAR(camera->wallRight->localPosition().x, camera->minWallX, kNear);
    EXPECT_NEAR(Rig().position().z, 0.5f, kNear);
    EXPECT_NEAR(Rig().position().y, 1.9f, kNear);
}

// A fighter facing -1 is mirrored (its scale along the fight line is -1), and so are the
// markers it carries: the rig handed back from one must keep the match's side of the stage.
TEST_F(CameraTest, CloseUpOnAMirroredFighterHandsBackAnUnmirroredRig) {
    SkipOpening();
    Place(*person, -1.5f);
    Place(*opponent, 1.5f);
    opponent->transform().SetLocalScale({1.0f, 1.0f, -1.0f});
    Seconds(1.0);
    const glm::vec3 matchSide = camera->transform().position() - Rig().position();

    engine::Transform& marker = AddCloseUpMarker(*opponent, 0, {0.0f, 1.1f, 0.5f}, {8.0f, 270.0f, 0.0f});
    TakeForCloseUp(*opponent, 0, marker);
    GiveBack();
    Seconds(0.2);
    ASSERT_EQ(camera->type, CameraFollow::Type::Dynamic);
    EXPECT_EQ(Rig().lossyScale(), glm::vec3(1.0f));
    const glm::vec3 side = camera->transform().position() - Rig().position();
    EXPECT_LT(glm::distance(side, matchSide), 0.5f) << "the camera stands where the match view has it";
    EXPECT_GT(OnScreen(person->transform().position()).x, 0.0f);
    EXPECT_LT(OnScreen(opponent->transform().position()).x, 1.0f);
}

TEST_F(CameraTest, AfterASkillCinematicTheCameraReturnsOverOnePointTwoSecondsAndZoomsByTheDistance) {
    const struct {
        float distance;
        float size;
    } cases[] = {{3.0f, 2.6f}, {6.0f, 3.3f}};
    SkipOpening();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.distance);
        Place(*person, -row.distance / 2.0f);
        Place(*opponent, row.distance / 2.0f);
        Seconds(1.0);  // the zoom for this distance is done and disarmed

        // The cinematic: the fighter holds the rig, drives it and its size, then lets go.
        camera->type = CameraFollow::Type::Static;
        rig->SetActive(false);
        camera->onceTime2 = false;
        camera->isAnimationSkill = true;
        camera->DetachMarkers();
        Rig().SetPosition({0.0f, 3.0f, 2.0f});
        Rig().SetEulerAngles({0.0f, 200.0f, 0.0f});
        camera->camera()->orthographicSize = 2.0f;
        Seconds(0.5);
        EXPECT_EQ(Size(), 2.0f);
        rig->SetActive(true);
        camera->onceTime2 = true;

        Seconds(0.6);
        EXPECT_EQ(camera->type, CameraFollow::Type::Static);
        EXPECT_GT(Size(), 2.5f) << "the zoom starts with the hand-back";
        Seconds(0.55);
        EXPECT_EQ(camera->type, CameraFollow::Type::Static);
        Seconds(0.1);
        EXPECT_EQ(camera->type, CameraFollow::Type::Dynamic);
        EXPECT_FALSE(camera->isAnimationSkill);
        EXPECT_NEAR(Size(), row.size, 0.01f);
        EXPECT_LT(DegreesBetween(Rig().rotation(), MatchView()), 1e-3f);
        EXPECT_NEAR(Rig().position().z, 0.0f, kNear);
    }
}

TEST_F(CameraTest, KnockOutCloseUpStaysPutEvenWhenAZoomWasUnderWay) {
    SkipOpening();
    Seconds(1.0);           // six apart: zoomed out
    Place(*person, -0.5f);  // they close in; the zoom in starts
    Frames(2);
    ASSERT_LT(Size(), 3.3f);
    ASSERT_GT(Size(), 2.9f);

    camera->isDeath = true;
    engine::Transform& marker = AddCloseUpMarker(*opponent, 4, {0.0f, 1.0f, 4.0f}, {10.0f, 250.0f, 0.0f});
    TakeForCloseUp(*opponent, 4, marker);
    camera->camera()->orthographicSize = 2.1f;
    const glm::vec3 cameraLocal = CameraLocal();
    Place(*person, -5.0f);
    Seconds(2.0);
    EXPECT_EQ(camera->type, CameraFollow::Type::Static);
    EXPECT_EQ(Size(), 2.1f);
    EXPECT_EQ(CameraLocal(), cameraLocal);
    EXPECT_EQ(Rig().parent(), &marker);
    EXPECT_EQ(Rig().localPosition(), glm::vec3(0.0f));
    EXPECT_NEAR(glm::distance(Rig().position(), marker.position()), 0.0f, 1e-5f);
}

TEST_F(CameraTest, CloseUpThatBeginsDuringASkillHandBackIsNotTakenBackByIt) {
    SkipOpening();
    Seconds(1.0);
    camera->type = CameraFollow::Type::Static;
    camera->isAnimationSkill = true;
    camera->DetachMarkers();
    camera->onceTime2 = true;  // the cinematic ends; the 1.2 s hand-back starts
    Seconds(0.3);
    ASSERT_EQ(camera->type, CameraFollow::Type::Static);

    // The skill's projectile lands: the victim's close-up takes the camera mid-way.
    engine::Transform& marker = AddCloseUpMarker(*opponent, 0, {0.0f, 1.5f, 3.0f}, {5.0f, 260.0f, 0.0f});
    TakeForCloseUp(*opponent, 0, marker);
    Seconds(1.5);
    EXPECT_EQ(camera->type, CameraFollow::Type::Static);
    EXPECT_EQ(Rig().parent(), &marker);
    EXPECT_EQ(Rig().localPosition(), glm::vec3(0.0f));
    EXPECT_EQ(Rig().localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(camera->wallLeft->parent(), nullptr);

    GiveBack();
    Seconds(0.2);
    EXPECT_EQ(camera->type, CameraFollow::Type::Dynamic);
    EXPECT_LT(DegreesBetween(Rig().rotation(), MatchView()), 1e-3f);
}

// From the start of the move to a close-up the follow's own moves neither run on nor
// start anew: a framing switch under way, the attacker leaving the ground or the fighters
// parting during the move leave the held camera exactly on its marker.
TEST_F(CameraTest, NothingOfTheFollowPullsTheCameraOffACloseUp) {
    struct Case {
        const char* name;
        bool isBeforeTheMove;
        float attackerHeight;  // above the ground; it is then airborne
        float opponentZ;
    };
    for (const Case& c : {Case{"framing switch under way", true, 1.2f, 1.5f},
                          Case{"attacker leaves the ground", false, 1.2f, 1.5f},
                          Case{"fighters part", false, 0.0f, 6.0f}}) {
        SCOPED_TRACE(c.name);
        SkipOpening();
        Place(*person, -1.5f);
        Place(*opponent, 1.5f);
        Seconds(1.0);
        const auto change = [&] {
            Place(*person, -1.5f, c.attackerHeight);
            person->animator->SetBool("IsGround", c.attackerHeight == 0.0f);
            Place(*opponent, c.opponentZ);
        };
        if (c.isBeforeTheMove) {
            change();
            Frames(1);
        }
        const int index = c.isBeforeTheMove ? 0 : c.opponentZ > 3.0f ? 2 : 1;
        engine::Transform& marker = AddCloseUpMarker(*person, index, {0.0f, 1.6f, -1.0f}, {5.0f, 260.0f, 0.0f});
        camera->StartCloseUp(*person, index);
        if (!c.isBeforeTheMove) change();
        for (int frame = 0; frame < 60 && !camera->isDoneStatic; ++frame) Frames(1);
        ASSERT_TRUE(camera->isDoneStatic);
        camera->HoldCloseUp(*person, index);
        const float size = Size();
        const glm::vec3 cameraLocal = CameraLocal();
        Seconds(0.6);
        EXPECT_EQ(Rig().parent(), &marker);
        EXPECT_EQ(Rig().localPosition(), glm::vec3(0.0f));
        EXPECT_EQ(Size(), size);
        EXPECT_EQ(CameraLocal(), cameraLocal);

        GiveBack();
        person->animator->SetBool("IsGround", true);
        Seconds(0.5);
        ASSERT_EQ(camera->type, CameraFollow::Type::Dynamic);
    }
}

TEST_F(CameraTest, MissingCloseUpMarkerIsNamedAndTheCloseUpStillFinishesInPlace) {
    SkipOpening();
    Seconds(1.0);
    const glm::vec3 before = Rig().position();
    camera->StartTask(camera->HandleDynamicToStatic(*person, 2));
    Seconds(0.2);
    EXPECT_TRUE(camera->isDoneStatic);
    EXPECT_EQ(Rig().position(), before);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"PositionHeavy3_1\""), std::string::npos) << errors[0];
}

TEST_F(CameraTest, CameraWithoutFightersSaysSoAndStaysWhereItIs) {
    match->player = nullptr;
    const glm::vec3 before = Rig().position();
    Seconds(5.0);
    EXPECT_EQ(Rig().position(), before);
    EXPECT_FALSE(camera->enabled());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("both fighters"), std::string::npos) << errors[0];
}
