/*
 * Checks when animation events call the operations registered for them, with which arguments, and
 * what happens when no operation can be called. Each test starts a state with Play, runs frames of
 * a chosen length and compares the calls, in order, with a list. "Spin" serves most tests because
 * a standard frame of 1/16 s covers exactly half of its loop, so events fall right on frame ends.
 */
#include "AnimatorFixture.h"

using namespace engine;

// "Spin" lasts 0.125 s and loops, with "A" at 0 and "B" at 0.5: a 5/16 s frame passes
// two and a half loops.
TEST_F(AnimatorTest, EventsFireOncePerPassInTimeOrderHoweverTheFramesFall) {
    // The number is the normalised time an operation reads while it runs. In one long frame that
    // ends at 2.5 the first entry is still "A@0", so the animator shows each event its own time
    // and not the end of the frame.
    const std::vector<std::string> expected = {"A@0", "B@0.5", "A@1", "B@1.5", "A@2", "B@2.5"};
    Animator& big = MakeFigure("Big");
    Animator& small = MakeFigure("Small");
    Record(big, {"A", "B"});
    Record(small, {"A", "B"});
    big.Play("Spin");
    small.Play("Spin");

    small.SetEnabled(false);
    Frames(1, 5.0 / 16.0);
    EXPECT_EQ(fired, expected);

    fired.clear();
    // Both figures write to the same list, so only one may run at a time. The small one kept its
    // place at 0 while disabled, and now covers the same 5/16 s in five frames.
    big.SetEnabled(false);
    small.SetEnabled(true);
    Frames(5);
    EXPECT_EQ(fired, expected);

    fired.clear();
    Frames(1);  // from 2.5 to 3: "B" at 2.5 has fired already
    EXPECT_EQ(fired, std::vector<std::string>{"A@3"});
}

TEST_F(AnimatorTest, EventsPassTheirArgumentsToTheRegisteredOperation) {
    Animator& animator = MakeFigure();
    std::vector<std::string> received;
    animator.RegisterOperation("Strike", [&](const AnimationEventArgs& a) { received.push_back(std::to_string(a.floatArgument)); });
    animator.RegisterOperation("End", [&](const AnimationEventArgs& a) { received.push_back(a.stringArgument); });
    animator.RegisterOperation("A", [&](const AnimationEventArgs& a) { received.push_back(std::to_string(a.intArgument)); });
    // These events are passed as well, and without an operation they would be reported and break
    // the check for no errors at the end.
    for (const char* silent : {"Begin", "B"}) animator.RegisterOperation(silent, [](const AnimationEventArgs&) {});
    animator.Play("Attack");
    Frames(8);
    animator.Play("Spin");
    Frames(1);
    EXPECT_EQ(received, (std::vector<std::string>{"2.500000", "done", "1"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnimatorTest, AnEventWithoutARegisteredOperationIsReportedOncePerController) {
    // Both figures must share this one controller: six passes of "B" over two animators then have
    // to give a single report.
    const auto controller = Load("test_controller.json");
    Animator& first = MakeFigure("First", controller);
    Animator& second = MakeFigure("Second", controller);
    Record(first, {"A"});
    Record(second, {"A"});
    first.Play("Spin");
    second.Play("Spin");
    Frames(6);  // to normalised time 3: "B" passes three times on each figure
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("test_controller.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"B\""), std::string::npos) << errors[0];
    EXPECT_EQ(fired.size(), 8u);  // "A" at 0, 1, 2 and 3 on each figure goes on firing
}

TEST_F(AnimatorTest, AnOperationWhoseOwnerIsDestroyedIsNoLongerCalled) {
    struct Owner : Component {};
    Animator& animator = MakeFigure();
    Owner& owner = animator.gameObject().AddComponent<Owner>();
    int calls = 0;
    animator.RegisterOperation("A", [&](const AnimationEventArgs&) { ++calls; }, &owner);
    // Keeps "B" from being reported, so the one error expected below can only be about "A".
    animator.RegisterOperation("B", [](const AnimationEventArgs&) {});
    animator.Play("Spin");
    Frames(1);
    EXPECT_EQ(calls, 1);

    Destroy(&owner);
    Frames(1);  // destruction happens at the end of this frame, after "A" at 1 has fired
    // Playback goes from 1 to 2 and passes "A" again, now without its owner: the count stays at 2
    // and the event is reported as having no operation.
    Frames(2);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"A\""), std::string::npos) << errors[0];
}

TEST_F(AnimatorTest, AnOperationThatPlaysAnotherStateEndsTheOldStatesEvents) {
    Animator& animator = MakeFigure();
    Record(animator, {"B", "Begin"});
    animator.RegisterOperation("A", [&](const AnimationEventArgs&) {
        fired.push_back("A@" + std::to_string(static_cast<int>(animator.normalisedTime())));
        // Play is called here from inside the animator's own event handling. The frame would have
        // reached 2.5, but the switch at 1 drops "B" at 1.5 and "A" at 2.
        if (animator.normalisedTime() >= 1.0f) animator.Play("Attack");
    });
    animator.Play("Spin");
    Frames(1, 5.0 / 16.0);
    EXPECT_EQ(fired, (std::vector<std::string>{"A@0", "B@0.5", "A@1"}));
    EXPECT_EQ(animator.currentStateName(), "Attack");
    // The 0.1875 s left of the frame are not spent in "Attack", and its event at 0 waits for the
    // next frame.
    EXPECT_FLOAT_EQ(animator.normalisedTime(), 0.0f);

    Frames(1);
    EXPECT_EQ(fired.back(), "Begin@0");
}
