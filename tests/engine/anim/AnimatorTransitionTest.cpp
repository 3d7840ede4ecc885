/*
 * Checks how an animator moves between states: by conditions, by exit times, from any state and by
 * a direct Play. The tests set parameters, run frames and then read the state name and normalised
 * time, which together show when a change happened and how much of the frame was played after it.
 * Times are compared as worked out from the length of a state: a 1/16 s frame is 0.125 of the 0.5
 * s "Attack" and 0.0625 of the 1 s "Idle". Changing a length or exit time in the test controller
 * therefore changes the numbers expected here.
 */
#include "AnimatorFixture.h"

using namespace engine;

TEST_F(AnimatorTest, ConditionTransitionFiresInTheFrameItsParameterIsSet) {
    Animator& animator = MakeFigure();
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_FALSE(animator.GetBool("Walk"));

    animator.SetBool("Walk", true);
    EXPECT_EQ(animator.currentStateName(), "Idle");  // transitions are followed as the frame animates
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(animator.currentStateLength(), 0.25f);  // a 0.5 s clip at state speed 2
    // The change is made before the frame's time is spent, so the whole 1/16 s plays in "Walk":
    // 0.0625 / 0.25 = 0.25.
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.25f);

    animator.SetBool("Walk", false);
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.0625f);
}

// "Attack" (0.5 s) goes on to "Attack2" at exit time 0.5 while "Attack" is asked for, and
// back to "Idle" once it has played fully.
TEST_F(AnimatorTest, ExitTimeTransitionsWaitForTheirTimeAndTheirConditions) {
    struct Case {
        const char* name;
        // Frames count from 1, so 0 never matches. The request is set after the given frame has
        // run and is first seen by the next one.
        int requestAgainAfterFrame;  // 0: never
        int frames;
        const char* state;
        // Each frame adds 0.125, so frame 4 ends exactly at exit time 0.5 and "Attack2" starts at
        // 0. In the last case 0.75 is already past the exit time when the request comes, so frame
        // 7 changes state first and plays its full length in "Attack2".
        float time;
    } cases[] = {
        {"plays on before its end", 0, 7, "Attack", 0.875f},
        {"returns when it has played once", 0, 8, "Idle", 0.0f},
        {"a request waits for the exit time", 2, 3, "Attack", 0.375f},
        {"and fires exactly there", 2, 4, "Attack2", 0.0f},
        {"a request after the exit time fires at once", 6, 7, "Attack2", 0.125f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Animator& animator = MakeFigure(c.name);
        animator.SetBool("Attack", true);
        for (int frame = 1; frame <= c.frames; ++frame) {
            Frames(1);
            // The request has done its work once "Attack" is entered. Left on, it would still hold
            // at the exit time and lead to "Attack2" in every case.
            if (frame == 1) animator.SetBool("Attack", false);
            if (frame == c.requestAgainAfterFrame) animator.SetBool("Attack", true);
        }
        EXPECT_EQ(animator.currentStateName(), c.state);
        EXPECT_FLOAT_EQ(animator.normalisedTime(), c.time);
        animator.SetEnabled(false);  // the next case gets a figure of its own
    }
}

TEST_F(AnimatorTest, ALargeFrameLeavesAtTheExitTimeAndPlaysTheRestInTheNextState) {
    Animator& animator = MakeFigure();
    Record(animator, {"Begin", "Strike", "End"});
    animator.SetBool("Attack", true);
    Frames(1);
    animator.SetBool("Attack", false);
    Frames(1, 5.0 / 16.0);
    EXPECT_EQ(animator.currentStateName(), "Attack");
    // 0.125 from the first frame plus 0.3125 / 0.5 = 0.625. The exit time of 0.5 is passed on the
    // way, but the request is off, so the attack plays on.
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.75f);

    Frames(1, 5.0 / 16.0);  // 0.125 s finish the attack, 0.1875 s play in "Idle" (1 s)
    EXPECT_EQ(animator.currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.1875f);
    EXPECT_EQ(fired, (std::vector<std::string>{"Begin@0", "Strike@0.5", "End@1"}));
}

// "Death" may not restart itself; "Hit" may, so a held "Hit" restarts it every frame.
TEST_F(AnimatorTest, AnyStateTransitionsToTheSameStateOnlyWhenAllowed) {
    struct Case {
        const char* parameter;
        // A frame is a quarter of either state. "Death" is entered once and reaches 0.5 after two
        // frames, while "Hit" starts again in the second frame and gets no further than 0.25.
        float timeAfterTwoFrames;
        std::vector<std::string> fired;
    } cases[] = {
        {"Death", 0.5f, {"Flinch@0"}},
        {"Hit", 0.25f, {"Flinch@0", "Flinch@0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter);
        // The fixture's list is shared by all cases, so calls from the figure before would
        // otherwise be counted here.
        fired.clear();
        Animator& animator = MakeFigure(c.parameter);
        Record(animator, {"Flinch"});
        animator.SetBool(c.parameter, true);
        Frames(2);
        EXPECT_EQ(animator.currentStateName(), c.parameter);
        EXPECT_FLOAT_EQ(animator.normalisedTime(), c.timeAfterTwoFrames);
        EXPECT_EQ(fired, c.fired);
        animator.SetEnabled(false);
    }
}

TEST_F(AnimatorTest, AnyStateTransitionsComeBeforeTheStatesOwnInFileOrder) {
    Animator& animator = MakeFigure();
    animator.SetBool("Walk", true);
    animator.SetBool("Hit", true);
    animator.SetBool("Death", true);
    // Setting a parameter moves nothing by itself, so all three conditions hold together when this
    // frame picks a transition.
    Frames(1);
    EXPECT_EQ(animator.currentStateName(), "Death");  // listed before "Hit"; both before Idle -> Walk
}

TEST_F(AnimatorTest, PlayEntersAStateAtANormalisedTimeAndUnknownStatesAreReportedOnce) {
    Animator& animator = MakeFigure();
    std::vector<float> strikes;
    Record(animator, {"Begin", "End"});
    // Kept apart from the recorded names, so that an empty `fired` below proves "Begin" was
    // skipped while "Strike" still ran.
    animator.RegisterOperation("Strike", [&](const AnimationEventArgs& args) { strikes.push_back(args.floatArgument); });

    animator.Play("Attack", 0.5f);
    // Play takes effect at once, unlike a parameter, which waits for the next frame.
    EXPECT_EQ(animator.currentStateName(), "Attack");
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.625f);
    EXPECT_EQ(strikes, std::vector<float>{2.5f});  // the event at the entry time fires; the one at 0 does not
    EXPECT_TRUE(fired.empty());

    animator.Play("Attack");  // the current state restarts
    Frames(1);
    EXPECT_EQ(fired, std::vector<std::string>{"Begin@0"});

    animator.Play("Nowhere");
    animator.Play("Nowhere");
    // An unknown name leaves the current state playing, and asking twice gives one report.
    EXPECT_EQ(animator.currentStateName(), "Attack");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"Nowhere\""), std::string::npos) << errors[0];
}

TEST_F(AnimatorTest, SpeedZeroAndADisabledAnimatorFreezePlaybackAndEvents) {
    Animator& animator = MakeFigure();
    Record(animator, {"Begin", "Strike", "End"});
    animator.Play("Attack", 0.25f);
    animator.SetSpeed(0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.25f);

    animator.Play("Attack", 0.5f);  // entering while frozen fires nothing until playback moves
    Frames(2);
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.5f);
    EXPECT_TRUE(fired.empty());

    animator.SetSpeed(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.625f);
    // The event at the entry time was held back and not lost: it fires in the first frame that
    // moves playback.
    EXPECT_EQ(fired, std::vector<std::string>{"Strike@0.5"});

    animator.SetEnabled(false);
    Frames(2);
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.625f);
    animator.SetEnabled(true);
    Frames(1);
    // Only the one enabled frame counts, 0.625 + 0.125; the two frames spent disabled are not made
    // up.
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.75f);
}
