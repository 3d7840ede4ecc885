/*
 * Checks what the physics world reports to components and what raycasts find: contacts and trigger
 * overlaps, which kinds of pairs report at all, ignored pairs, and colliders that are reshaped,
 * disabled or destroyed while touching. The tests place objects so that they touch or overlap,
 * step, and examine the recorded lines. Where a whole list is compared, the order counts too: a
 * pair's begin comes before its stay, and ends follow the stays of other pairs. Where more is
 * reported than the test is about, single lines are counted instead.
 */
#include "PhysicsScene.h"

#include "engine/physics/Physics.h"

#include <algorithm>

using namespace engine;
using Reports = std::vector<std::string>;

namespace {
// Compares whole lines, so looking for "Ground begin Crate" does not also count "Ground begin
// Crate1".
int Count(const Reports& log, const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}
}  // namespace

TEST_F(PhysicsScene, ContactBeginsStaysEveryStepAndEnds) {
    Record(Ground());
    GameObject* crate = Box("Crate", {0.0f, 0.52f, 0.0f});
    Rigidbody& body = Body(crate);
    ReportRecorder& crateRecorder = Record(crate);

    // It falls 2 cm, then touches: begin and stay on the first step, stay on each after.
    Reports reports;
    int firstTouch = -1;
    // The step of the first touch is searched for, not assumed: free fall covers 0.012 after 2
    // steps and 0.024 after 3, while the gap is 0.02. The limit of 20 keeps a missing contact from
    // looping forever.
    for (int step = 0; step < 20 && firstTouch < 0; ++step) {
        reports = StepAndTake();
        if (!reports.empty()) firstTouch = step;
    }
    ASSERT_GE(firstTouch, 0) << "never touched";
    // Both sides hear the begin before either hears the stay.
    EXPECT_EQ(reports, (Reports{"Ground begin Crate", "Crate begin Ground", "Ground stay Crate", "Crate stay Ground"}));
    for (int step = 0; step < 30; ++step) ASSERT_EQ(StepAndTake(), (Reports{"Ground stay Crate", "Crate stay Ground"}));

    // What the crate hears: the ground's collider and object, no body, points on the floor
    // with the normal pointing from the ground towards the crate.
    const Contact& contact = crateRecorder.lastContact;
    // contact refers to the recorder's own field, which the next report overwrites, so these
    // checks have to come before the crate is moved.
    EXPECT_EQ(contact.gameObject, GameObject::Find("Ground"));
    EXPECT_EQ(contact.collider, GameObject::Find("Ground")->GetComponent<Collider>());
    EXPECT_EQ(contact.rigidbody, nullptr);
    ASSERT_FALSE(contact.points.empty());
    for (const ContactPoint& point : contact.points) {
        EXPECT_NEAR(point.point.y, 0.0f, 0.02f);
        EXPECT_NEAR(point.normal.y, 1.0f, 1e-3f);
    }

    // Lifted off: one end each, then silence.
    body.SetUseGravity(false);
    // With no gravity and no speed the crate hangs where it is put next, so it cannot fall back
    // and touch again during the silent steps.
    body.SetVelocity(glm::vec3(0.0f));
    crate->transform().SetPosition({0.0f, 3.0f, 0.0f});
    EXPECT_EQ(StepAndTake(), (Reports{"Ground end Crate", "Crate end Ground"}));
    EXPECT_TRUE(StepAndTake(10).empty());
}

TEST_F(PhysicsScene, WalkingFighterStaysInTouchWithTheFloor) {
    Record(Ground());
    GameObject* fighter = Box("Fighter", {-5.0f, 0.6f, 0.0f}, {0.6f, 1.2f, 0.6f});
    // A turned fighter has a rotation other than the identity, which makes the exact comparison at
    // the end worth something.
    fighter->transform().SetEulerAngles({0.0f, 35.0f, 0.0f});
    Rigidbody& body = Body(fighter);
    body.SetFreezeRotation({true, true, true});
    const glm::quat rotation = fighter->transform().rotation();
    // Settles the contact first, so that the loop may expect a stay and no begin from its first
    // step on.
    Step(20);
    for (int step = 0; step < 100; ++step) {
        // Only the horizontal speed is overwritten. Keeping y leaves gravity and the floor's push
        // to the simulation; any hop would break the contact and show up as an end and a begin.
        body.SetVelocity({3.0f, body.velocity().y, 0.0f});
        ASSERT_EQ(StepAndTake(), (Reports{"Ground stay Fighter"})) << "step " << step;
    }
    // 6 at 3 per second, less what the floor's friction takes in each step.
    EXPECT_GT(fighter->transform().position().x, 0.5f);
    // 100 steps of 0.02 s at 3 per second make 6, so from -5 the fighter can reach 1.0 at most.
    EXPECT_LE(fighter->transform().position().x, 1.0f);
    EXPECT_EQ(fighter->transform().rotation(), rotation) << "a frozen rotation stays exactly as it was";
}

TEST_F(PhysicsScene, TheOtherSideHearsTheBodyAndTheOppositeNormal) {
    ReportRecorder& groundRecorder = Record(Ground());
    GameObject* crate = Box("Crate", {0.0f, 0.5f, 0.0f});
    Rigidbody& body = Body(crate);
    Step(3);
    const Contact& contact = groundRecorder.lastContact;
    EXPECT_EQ(contact.rigidbody, &body);
    EXPECT_EQ(contact.collider, crate->GetComponent<Collider>());
    ASSERT_FALSE(contact.points.empty());
    // The normal points from the other object towards the listener, so the ground sees it pointing
    // down where the crate sees it pointing up.
    EXPECT_NEAR(contact.points.front().normal.y, -1.0f, 1e-3f);
}

// Three crates on one floor: each pair is told apart from the others, in the order the
// crates were made, whether it goes on, ends or begins while its neighbours stay.
TEST_F(PhysicsScene, EachOfSeveralPairsBeginsStaysAndEndsOnItsOwn) {
    Record(Ground());
    // The crates are 1 wide and 3 apart, so they touch the floor but not each other, and a point
    // that belongs to a neighbour is easy to tell.
    const float columns[] = {-3.0f, 0.0f, 3.0f};
    std::vector<GameObject*> crates;
    std::vector<ReportRecorder*> recorders;
    for (int i = 0; i < 3; ++i) {
        crates.push_back(Box(("Crate" + std::to_string(i + 1)).c_str(), {columns[i], 0.5f, 0.0f}));
        Body(crates.back());
        recorders.push_back(&Record(crates.back()));
    }
    Step(5);
    for (int i = 0; i < 3; ++i) {
        // Each crate hears only the points under itself.
        SCOPED_TRACE(crates[i]->name());
        ASSERT_FALSE(recorders[i]->lastContact.points.empty());
        // Half the crate's width is 0.5, and the extra 0.01 allows for rounding. A neighbour's
        // points would be at least 2.5 away.
        for (const ContactPoint& point : recorders[i]->lastContact.points)
            EXPECT_NEAR(point.point.x, columns[i], 0.51f);
    }

    Rigidbody& middle = *crates[1]->GetComponent<Rigidbody>();
    middle.SetUseGravity(false);
    middle.SetVelocity(glm::vec3(0.0f));
    crates[1]->transform().SetPosition({0.0f, 3.0f, 0.0f});
    // The end comes after both stays although Crate2 was made before Crate3: pairs that go on are
    // reported first, then those that stopped.
    EXPECT_EQ(StepAndTake(), (Reports{"Ground stay Crate1", "Crate1 stay Ground", "Ground stay Crate3",
                                      "Crate3 stay Ground", "Ground end Crate2", "Crate2 end Ground"}));

    crates[1]->transform().SetPosition({0.0f, 0.5f, 0.0f});
    // The renewed pair returns to its place between the neighbours, so the order does not depend
    // on when a contact began.
    EXPECT_EQ(StepAndTake(), (Reports{"Ground stay Crate1", "Crate1 stay Ground", "Ground begin Crate2",
                                      "Crate2 begin Ground", "Ground stay Crate2", "Crate2 stay Ground",
                                      "Ground stay Crate3", "Crate3 stay Ground"}));
}

TEST_F(PhysicsScene, TriggerOverlapIsReportedOnEveryStepWhileNothingMoves) {
    // The zone reaches 2 from the origin on each axis, so the ball at 0.5 with radius 0.5 lies
    // wholly inside it and starts out overlapping.
    GameObject* zone = Box("Zone", {0.0f, 0.0f, 0.0f}, glm::vec3(4.0f));
    zone->GetComponent<Collider>()->SetTrigger(true);
    Record(zone);
    GameObject* ball = Ball("Ball", {0.5f, 0.0f, 0.0f});
    Body(ball, false);
    Record(ball);

    EXPECT_EQ(StepAndTake(), (Reports{"Zone triggerBegin Ball", "Ball triggerBegin Zone", "Zone triggerStay Ball",
                                      "Ball triggerStay Zone"}));
    // Long enough for a body at rest to fall asleep, were sleeping allowed.
    for (int step = 0; step < 200; ++step)
        ASSERT_EQ(StepAndTake(), (Reports{"Zone triggerStay Ball", "Ball triggerStay Zone"})) << "step " << step;
    EXPECT_EQ(ball->transform().position(), glm::vec3(0.5f, 0.0f, 0.0f)) << "a trigger pushes nothing";

    // At x = 10 the ball is far outside the zone, which ends at 2. Only the ends are heard, with
    // no last stay.
    ball->transform().SetPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(StepAndTake(), (Reports{"Zone triggerEnd Ball", "Ball triggerEnd Zone"}));
}

namespace {
// Static kinds get no rigidbody; the trigger kinds differ from their namesakes only in the
// collider's trigger flag.
enum class Kind { Static, StaticTrigger, Kinematic, KinematicTrigger, Dynamic };
struct MeetCase {
    const char* name;
    Kind first;
    Kind second;
    const char* report;  // what the first hears on the first step, or "" for nothing
};
class WhoMeetsWhom : public PhysicsScene, public ::testing::WithParamInterface<MeetCase> {
protected:
    GameObject* Make(const char* name, Kind kind, float x) {
        GameObject* object = Box(name, {x, 0.0f, 0.0f});
        object->GetComponent<Collider>()->SetTrigger(kind == Kind::StaticTrigger || kind == Kind::KinematicTrigger);
        if (kind == Kind::Kinematic || kind == Kind::KinematicTrigger) Body(object).SetKinematic(true);
        // Without gravity a dynamic object stays in the overlap, so the report is due to the pair
        // alone.
        if (kind == Kind::Dynamic) Body(object, false);
        return object;
    }
};
}  // namespace

TEST_P(WhoMeetsWhom, OverlappingPairs) {
    // Only the first object gets a recorder. The unit boxes sit 0.5 apart and so overlap by half
    // from the first step.
    Record(Make("First", GetParam().first, 0.0f));
    Make("Second", GetParam().second, 0.5f);
    const Reports reports = StepAndTake();
    const std::string expected = GetParam().report;
    // The message may use front() because it is evaluated only when the check fails, and then
    // there is at least one report. The other branch counts one line, since a stay arrives in the
    // same step as the begin.
    if (expected.empty())
        EXPECT_TRUE(reports.empty()) << reports.front();
    else
        EXPECT_EQ(Count(reports, "First " + expected + " Second"), 1);
}

// In these rows a solid pair reports only when one side is dynamic, while a trigger pair needs
// just one side with a body, be it kinematic or dynamic. Two objects without a body report
// nothing, even when one is a trigger.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WhoMeetsWhom,
    ::testing::Values(MeetCase{"StaticAndStatic", Kind::Static, Kind::Static, ""},
                      MeetCase{"StaticTriggerAndStatic", Kind::StaticTrigger, Kind::Static, ""},
                      // A kinematic body feels no floor: the game checks its own ground while kinematic.
                      MeetCase{"KinematicAndStatic", Kind::Kinematic, Kind::Static, ""},
                      MeetCase{"KinematicAndKinematic", Kind::Kinematic, Kind::Kinematic, ""},
                      MeetCase{"KinematicAndStaticTrigger", Kind::Kinematic, Kind::StaticTrigger, "triggerBegin"},
                      MeetCase{"KinematicTriggerAndKinematic", Kind::KinematicTrigger, Kind::Kinematic, "triggerBegin"},
                      MeetCase{"DynamicAndStatic", Kind::Dynamic, Kind::Static, "begin"},
                      MeetCase{"DynamicAndKinematic", Kind::Dynamic, Kind::Kinematic, "begin"},
                      MeetCase{"DynamicAndStaticTrigger", Kind::Dynamic, Kind::StaticTrigger, "triggerBegin"}),
    [](const auto& testCase) { return testCase.param.name; });

TEST_F(PhysicsScene, ChildColliderReportsToItsOwnObjectAndToItsBodysObject) {
    Record(Ground());
    GameObject* fighter = GameObject::Create("Fighter");
    fighter->transform().SetPosition({0.0f, 0.5f, 0.0f});
    // The fighter has a body but no collider of its own, so whatever it hears comes through its
    // children.
    Rigidbody& body = Body(fighter);
    body.SetFreezeRotation({true, true, true});
    Record(fighter);
    GameObject* bodyBox = Box("BodyBox", {0.0f, 0.0f, 0.0f});
    bodyBox->transform().SetParent(&fighter->transform(), false);
    Record(bodyBox);
    // A second recorder on the same object with the same label: if it listened while disabled, the
    // fighter's lines would be counted twice.
    ReportRecorder& deaf = Record(fighter);
    deaf.SetEnabled(false);

    // A trigger child moves along with the body and reports to both as well.
    GameObject* attackBox = Box("AttackBox", {0.0f, 0.0f, 0.0f}, glm::vec3(0.5f));
    attackBox->transform().SetParent(&fighter->transform(), false);
    attackBox->transform().SetLocalPosition({2.0f, 0.0f, 0.0f});
    attackBox->GetComponent<Collider>()->SetTrigger(true);
    Record(attackBox);
    // At y = 0.5 and 0.5 high, the target spans 0.25 to 0.75 and stays clear of the floor.
    GameObject* target = Box("Target", {12.0f, 0.5f, 0.0f}, glm::vec3(0.5f));
    Record(target);

    Reports reports = StepAndTake(3);
    EXPECT_EQ(Count(reports, "BodyBox begin Ground"), 1);
    EXPECT_EQ(Count(reports, "Fighter begin Ground"), 1) << "one report, not one per listener";
    EXPECT_EQ(Count(reports, "Ground begin BodyBox"), 1);
    EXPECT_EQ(Count(reports, "Ground begin Fighter"), 0) << "the other side is named by its collider's object";

    // Carry the fighter to the target; the attack box goes with it.
    fighter->transform().SetPosition({10.0f, 0.5f, 0.0f});
    // The attack box hangs 2 to the side, so moving the fighter to x = 10 puts it at 12, right on
    // the target.
    reports = StepAndTake();
    EXPECT_EQ(Count(reports, "AttackBox triggerBegin Target"), 1);
    EXPECT_EQ(Count(reports, "Fighter triggerBegin Target"), 1);
    // The target names the collider's object, not the fighter that carries it.
    EXPECT_EQ(Count(reports, "Target triggerBegin AttackBox"), 1);
    EXPECT_EQ(Count(reports, "BodyBox triggerBegin Target"), 0) << "a sibling collider's touch is not its own";
    EXPECT_EQ(deaf.lastContact.gameObject, nullptr) << "a disabled component hears nothing";
}

TEST_F(PhysicsScene, IgnoredPairsNeitherTouchNorReport) {
    Ground();
    GameObject* lower = Box("Lower", {0.0f, 0.5f, 0.0f});
    Body(lower);
    Record(lower);
    GameObject* upper = Box("Upper", {0.0f, 2.0f, 0.0f});
    Body(upper);
    Record(upper);
    // Set before the first step, so the pair never gets to touch.
    Physics::IgnoreCollision(*lower->GetComponent<Collider>(), *upper->GetComponent<Collider>());

    Step(100);
    EXPECT_EQ(Count(log, "Lower begin Upper") + Count(log, "Upper begin Lower"), 0);
    // Had they collided, the upper crate would rest on the lower one at 1.5. Instead both end up
    // in the same place at 0.5, after a drop of 1.5 that takes about 0.55 s of the 2 s.
    EXPECT_NEAR(upper->transform().position().y, 0.5f, 0.02f) << "fell through to the floor";
    EXPECT_EQ(Count(log, "Upper begin Ground"), 1);
}

TEST_F(PhysicsScene, IgnoringATouchingPairEndsItWithoutAReportAndUndoingLetsThemMeetAgain) {
    GameObject* zone = Box("Zone", {0.0f, 0.0f, 0.0f}, glm::vec3(4.0f));
    Collider& zoneCollider = *zone->GetComponent<Collider>();
    zoneCollider.SetTrigger(true);
    Record(zone);
    GameObject* ball = Ball("Ball", {0.0f, 0.0f, 0.0f});
    Body(ball, false);
    Collider& ballCollider = *ball->GetComponent<Collider>();
    // Lets the overlap begin, so that ignoring has a running pair to cut off.
    Step(2);

    Physics::IgnoreCollision(zoneCollider, ballCollider);
    EXPECT_TRUE(zoneCollider.IsIgnoring(ballCollider));
    // One call works in both directions.
    EXPECT_TRUE(ballCollider.IsIgnoring(zoneCollider));
    EXPECT_TRUE(StepAndTake(5).empty());

    Physics::IgnoreCollision(zoneCollider, ballCollider, false);
    // The pair counts as new once it is allowed again, so a begin comes before the stay although
    // the ball never moved.
    EXPECT_EQ(StepAndTake(), (Reports{"Zone triggerBegin Ball", "Zone triggerStay Ball"}));
}

TEST_F(PhysicsScene, IgnoringOneChildOfABodyLeavesItsOtherChildrenTouching) {
    // The ignored leg is the one on the floor; the other hangs 2 higher and 3 aside. The
    // bench sinks through until the other leg lands.
    Collider& ground = *Record(Ground()).gameObject().GetComponent<Collider>();
    GameObject* bench = GameObject::Create("Bench");
    bench->transform().SetPosition({0.0f, 0.5f, 0.0f});
    // With its rotation free, the bench would tip over once it stood on the single leg 3 to the
    // side.
    Body(bench).SetFreezeRotation({true, true, true});
    GameObject* low = Box("Low", {0.0f, 0.0f, 0.0f});
    low->transform().SetParent(&bench->transform(), false);
    GameObject* high = Box("High", {0.0f, 0.0f, 0.0f});
    high->transform().SetParent(&bench->transform(), false);
    high->transform().SetLocalPosition({3.0f, 2.0f, 0.0f});
    Physics::IgnoreCollision(ground, *low->GetComponent<Collider>());

    Step(100);
    EXPECT_EQ(Count(log, "Ground begin Low"), 0);
    EXPECT_EQ(Count(log, "Ground begin High"), 1);
    // The high leg starts with its bottom at 2.0 and lands with its centre at 0.5. It hangs 2
    // above the bench, which gives 0.5 - 2 = -1.5.
    EXPECT_NEAR(bench->transform().position().y, -1.5f, 0.02f) << "resting on the high leg";
}

namespace {
// Either case alone must reach the wall, whose near side is at 2.5: a centre of 2.5 puts the box
// from 2.0 to 3.0, and a width of 5.5 makes it reach 2.75.
struct ReshapeCase {
    const char* name;
    glm::vec3 centre;
    glm::vec3 size;
};
class RuntimeReshape : public PhysicsScene, public ::testing::WithParamInterface<ReshapeCase> {};
}  // namespace

TEST_P(RuntimeReshape, MovesTheShapeOnItsBody) {
    GameObject* wall = Box("Wall", {3.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 4.0f});
    // As a trigger the wall reports the overlap without pushing, so the fighter's position can be
    // compared exactly.
    wall->GetComponent<Collider>()->SetTrigger(true);
    GameObject* fighter = Box("Fighter", {0.0f, 0.0f, 0.0f});
    Body(fighter, false).SetFreezeRotation({true, true, true});
    Record(fighter);
    auto& box = *fighter->GetComponent<BoxCollider>();
    // The plain box ends at 0.5, 2 short of the wall.
    EXPECT_TRUE(StepAndTake(2).empty());

    box.SetCentre(GetParam().centre);
    box.SetSize(GetParam().size);
    EXPECT_EQ(StepAndTake(), (Reports{"Fighter triggerBegin Wall", "Fighter triggerStay Wall"}));
    EXPECT_EQ(fighter->transform().position(), glm::vec3(0.0f)) << "the body itself stays";

    box.SetCentre(glm::vec3(0.0f));
    box.SetSize(glm::vec3(1.0f));
    // Back at its first shape, the box leaves the wall without the fighter having moved at all.
    EXPECT_EQ(StepAndTake(), (Reports{"Fighter triggerEnd Wall"}));
}

INSTANTIATE_TEST_SUITE_P(Changes, RuntimeReshape,
                         ::testing::Values(ReshapeCase{"Centre", {2.5f, 0.0f, 0.0f}, glm::vec3(1.0f)},
                                           ReshapeCase{"Size", glm::vec3(0.0f), {5.5f, 1.0f, 1.0f}}),
                         [](const auto& testCase) { return testCase.param.name; });

TEST_F(PhysicsScene, DisabledColliderTakesNoPart) {
    Record(Ground());
    GameObject* crate = Box("Crate", {0.0f, 0.5f, 0.0f});
    Body(crate);
    Step(5);
    Collider& collider = *crate->GetComponent<Collider>();

    collider.SetEnabled(false);
    // No step has run since the collider was disabled, so queries have to honour the change at
    // once.
    EXPECT_EQ(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f})->collider->gameObject().name(), "Ground")
        << "the ray passes the crate";
    EXPECT_EQ(StepAndTake(), (Reports{"Ground end Crate"}));
    EXPECT_TRUE(StepAndTake(20).empty());
    // The body still falls without its collider: 21 steps from rest cover 0.906, which takes it
    // from 0.5 to about -0.41.
    EXPECT_LT(crate->transform().position().y, 0.0f) << "fell through the floor";
}

TEST_F(PhysicsScene, DeactivatingMidContactEndsItForTheOtherSide) {
    Record(Ground());
    GameObject* crate = Box("Crate", {0.0f, 0.5f, 0.0f});
    Body(crate);
    Record(crate);
    Step(5);

    crate->SetActive(false);
    // The crate has a recorder too, so the single line shows that just the side still active is
    // told.
    EXPECT_EQ(StepAndTake(), (Reports{"Ground end Crate"})) << "the inactive crate hears nothing";
    EXPECT_TRUE(StepAndTake(5).empty());
}

namespace {
// Removes its object at its first contact, as a projectile does.
struct SelfDestruct : Component {
    // Runs while the world is still handing out reports, so the object's removal must not disturb
    // the begins yet to be delivered.
    void OnContactBegin(const Contact&) override { Destroy(&gameObject()); }
};
}  // namespace

TEST_F(PhysicsScene, DestroyingMidContactEndsItSilently) {
    Record(Ground());
    // The shell's lowest point is at 0.1, a gap that free fall closes in 7 steps, well within the
    // 20 below.
    GameObject* shell = Ball("Shell", {0.0f, 0.6f, 0.0f});
    Body(shell);
    shell->AddComponent<SelfDestruct>();
    Record(shell);
    // Stands 3 aside, clear of the shell, and rests on the floor for the second half of the test.
    GameObject* crate = Box("Crate", {3.0f, 0.5f, 0.0f});
    Body(crate);
    Record(crate);

    Step(20);
    EXPECT_EQ(GameObject::Find("Shell"), nullptr);
    EXPECT_EQ(Count(log, "Ground begin Shell"), 1);
    EXPECT_EQ(Count(log, "Shell begin Ground"), 1) << "both sides heard the begin that destroyed it";
    EXPECT_EQ(Count(log, "Ground end Shell"), 0);

    // The floor itself goes while the crate rests on it.
    Destroy(GameObject::Find("Ground"));
    // Gives the floor's removal a step to take effect. Whatever is logged in it is dropped by the
    // next StepAndTake.
    Step();
    EXPECT_TRUE(StepAndTake(20).empty()) << "the crate hears nothing of a floor that is gone";
    // Twenty steps of free fall cover 0.82, more than the 0.5 the crate started above zero.
    EXPECT_LT(crate->transform().position().y, 0.0f);
}

TEST_F(PhysicsScene, RaycastFindsTheNearestSolidColliderAndSkipsTriggers) {
    Ground();
    // The zone fills y = 2 to 4, right in the path of the first ray, which has to pass through it.
    GameObject* zone = Box("Zone", {0.0f, 3.0f, 0.0f}, glm::vec3(2.0f));
    zone->GetComponent<Collider>()->SetTrigger(true);
    GameObject* bench = GameObject::Create("Bench");
    Rigidbody& body = Body(bench, false);
    GameObject* seat = Box("Seat", {0.0f, 0.0f, 0.0f}, {1.0f, 0.2f, 1.0f});
    seat->transform().SetParent(&bench->transform(), false);
    seat->transform().SetLocalPosition({4.0f, 1.0f, 0.0f});

    // The direction has length 2, yet the distance below is expected as 10 and not 5: it is
    // measured in world units, whatever the length of the direction. No step has run, so objects
    // just made must be found already.
    const auto floor = Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -2.0f, 0.0f});
    ASSERT_TRUE(floor.has_value());
    EXPECT_EQ(floor->collider->gameObject().name(), "Ground");
    EXPECT_EQ(floor->rigidbody, nullptr);
    EXPECT_NEAR(floor->point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(floor->distance, 10.0f, 1e-4f);
    EXPECT_NEAR(floor->normal.y, 1.0f, 1e-4f);

    const auto onSeat = Physics::Raycast({4.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(onSeat.has_value());
    EXPECT_EQ(onSeat->collider, seat->GetComponent<Collider>());
    EXPECT_EQ(onSeat->rigidbody, &body);
    // The seat's centre is at y = 1 and it is 0.2 thick, so its top is at 1.1.
    EXPECT_NEAR(onSeat->point.y, 1.1f, 1e-4f);

    // The floor is 10 away and the reach 9.5, so the result is empty.
    EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 9.5f).has_value()) << "beyond reach";
    seat->transform().SetLocalPosition({0.0f, 5.0f, 0.0f});
    // The seat's top is now at 5.1, above both the zone and the floor, and no step has run since
    // it was moved.
    EXPECT_EQ(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f})->collider, seat->GetComponent<Collider>())
        << "a collider moved this frame is found where it is now";
}
