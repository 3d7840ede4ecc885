#include "AnimatorFixture.h"

#include "engine/anim/Easing.h"
#include "engine/anim/PropertyBindings.h"

#include <glm/gtc/quaternion.hpp>

using namespace engine;

TEST(Easing, MapsTheSegmentFractionAsNamed) {
    struct Case {
        Easing easing;
        float t;
        float expected;
    } cases[] = {
        {Easing::Linear, 0.25f, 0.25f},   {Easing::EaseIn, 0.5f, 0.25f},     {Easing::EaseOut, 0.5f, 0.75f},
        {Easing::EaseInOut, 0.25f, 0.125f}, {Easing::EaseInOut, 0.75f, 0.875f}, {Easing::Hold, 0.99f, 0.0f},
        {Easing::Hold, 1.0f, 1.0f},       {Easing::EaseIn, 0.0f, 0.0f},      {Easing::EaseOut, 1.0f, 1.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Ease(c.easing, c.t), c.expected) << static_cast<int>(c.easing) << " " << c.t;
    EXPECT_EQ(ParseEasing("ease-in-out"), Easing::EaseInOut);
    EXPECT_EQ(ParseEasing("bounce"), std::nullopt);
}

// "Attack" plays "Punch" (0.5 s): "Guard" easing in to "PunchOut" at 0.25 s, held there until
// "Guard" at 0.5 s; "PunchOut" is based on "Guard", so it keeps the left arm, and moves the
// hips forward. "Death" plays "Flinch", whose first pose is written inline, and has no way
// out, so it shows how a state that does not loop holds its end.
TEST_F(AnimatorTest, SkeletalClipsWriteEasedBoneRotationsAndTheRootOffset) {
    struct Case {
        const char* state;
        float normalisedTime;
        float rightArm;
        float head;
        float hipsForward;
    } cases[] = {
        {"Attack", 0.0f, -20.0f, 0.0f, 0.0f},    {"Attack", 0.25f, -40.0f, 0.0f, 0.025f},
        {"Attack", 0.5f, -100.0f, 0.0f, 0.1f},   {"Attack", 0.75f, -100.0f, 0.0f, 0.1f},
        {"Death", 0.0f, -20.0f, 15.0f, 0.0f},    {"Death", 0.5f, -20.0f, 7.5f, 0.0f},
        {"Death", 1.5f, -20.0f, 0.0f, 0.0f},
    };
    Animator& animator = MakeFigure();
    animator.SetSpeed(0.0f);
    const glm::vec3 hipsRest = HumanoidSkeleton::Describe()[HumanoidSkeleton::kHips].localPosition;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " at " + std::to_string(c.normalisedTime));
        animator.Play(c.state, c.normalisedTime);
        Frames(1);
        EXPECT_NEAR(DegreesAboutX(Bone(animator, "RightUpperArm").localRotation()), c.rightArm, 1e-3f);
        EXPECT_NEAR(DegreesAboutX(Bone(animator, "LeftUpperArm").localRotation()), -60.0f, 1e-3f);
        EXPECT_NEAR(DegreesAboutX(Bone(animator, "Head").localRotation()), c.head, 1e-3f);
        const glm::vec3 hips = Bone(animator, "Hips").localPosition();
        EXPECT_NEAR(hips.z - hipsRest.z, c.hipsForward, 1e-6f);
        EXPECT_NEAR(hips.y, hipsRest.y, 1e-6f);
    }
}

// "Walk" holds the left thigh at -40 degrees; "Walk" -> "Idle" crossfades over 0.125 s.
TEST_F(AnimatorTest, CrossfadeBlendsTheDrawnPoseWhileTheStateHasAlreadyChanged) {
    Animator& animator = MakeFigure();
    const Transform& thigh = Bone(animator, "LeftThigh");
    animator.SetBool("Walk", true);
    Frames(1);
    EXPECT_NEAR(DegreesAboutX(thigh.localRotation()), -40.0f, 1e-3f);  // no crossfade into "Walk"

    animator.SetBool("Walk", false);
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_NEAR(DegreesAboutX(thigh.localRotation()), -20.0f, 1e-3f);  // half way through the blend
    Frames(1);
    EXPECT_NEAR(DegreesAboutX(thigh.localRotation()), 0.0f, 1e-3f);
}

// Nothing but drawing reads the bones, so a headless run leaves them at rest; playback,
// its events and the property tracks go on as when drawn.
TEST_F(AnimatorTest, AHeadlessRunLeavesTheBonesAtRestAndPlaysOn) {
    engine.SetHeadless(true);
    Animator& figure = MakeFigure();
    GameObject* holder = GameObject::Create("Holder");
    GameObject* banner = GameObject::Create("Banner", &holder->transform());
    holder->AddComponent<Animator>(Load("banner_controller.json"));
    const glm::vec3 hipsRest = Bone(figure, "Hips").localPosition();
    figure.Play("Attack", 0.5f);
    Frames(2);
    EXPECT_GT(figure.normalisedTime(), 0.5f);
    for (const char* bone : {"RightUpperArm", "LeftUpperArm", "Head"})
        EXPECT_EQ(Bone(figure, bone).localRotation(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) << bone;
    EXPECT_EQ(Bone(figure, "Hips").localPosition(), hipsRest);
    EXPECT_LT(banner->transform().localPosition().y, 0.0f) << "the banner's track slides it";
}

TEST_F(AnimatorTest, PropertyTracksDriveTransformChannelsAndBoundSetters) {
    GameObject* holder = GameObject::Create("Holder");
    GameObject* banner = GameObject::Create("Banner", &holder->transform());
    float alpha = -1.0f;
    banner->AddComponent<PropertyBindings>().Bind("alpha", [&](float value) { alpha = value; });
    holder->AddComponent<Animator>(Load("banner_controller.json"));

    Frames(1, 0.25);  // half way: ease-out gives 0.75 of the slide
    EXPECT_FLOAT_EQ(banner->transform().localPosition().y, -25.0f);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_NEAR(holder->transform().localEulerAngles().z, 45.0f, 1e-3f);

    Frames(3, 0.25);  // the clip does not loop: it ends and holds
    EXPECT_FLOAT_EQ(banner->transform().localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(alpha, 1.0f);
    EXPECT_NEAR(holder->transform().localEulerAngles().z, 90.0f, 1e-3f);

    ASSERT_EQ(errors.size(), 1u);  // "glow" is bound nowhere: reported once, not every frame
    EXPECT_NE(errors[0].find("\"glow\""), std::string::npos) << errors[0];
}
