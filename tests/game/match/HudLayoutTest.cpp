/*
 * Measures the match HUD's rectangles at six resolutions and fails when pieces overlap, leave the
 * screen or cover a fighter. SetUp fixes the screen size, loads a training round and plays its
 * opening; the tests then read the laid-out rectangles through RectOf, collected into named lists
 * by TopGroups and Controls. Fighters are projected through the main camera into the same screen
 * pixels, so a body and a control can be compared directly.
 */
#include "game/GameplayFixture.h"

#include "engine/render/Camera.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using Named = std::pair<std::string, engine::Rect>;

// Two rectangles overlap only when their spans cross on both axes. The comparisons are strict, so
// pieces that merely share an edge count as apart: 0 to 10 and 10 to 20 do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// Looked up under both PlayerSide and EnemySide, so the two halves of the HUD must use the same
// node names.
const char* const kSideGroups[] = {"Portrait", "CombatPower", "HpFrame", "Name", "Level", "Score"};
// Paths below Canvas/HUD. Only controls listed here are checked, so a new one has to be added.
const char* const kControls[] = {
    "LeftControls/MoveBackButton",  "LeftControls/MoveForwardButton", "LeftControls/EnergyButton",
    "RightControls/Attack1Button",  "RightControls/Attack2Button",    "RightControls/JumpButton",
    "RightControls/SubSkillButton", "RightControls/FlyFastButton",    "RightControls/TeleportButton",
    "RightControls/MainSkillButton"};

}  // namespace

// The HUD at every screen shape from 4:3 to 21:9, as the round shows it once the opening has
// played: the top groups, the pause control and the ten on-screen controls each have their
// own place on screen, and the fighters at their start stand clear of every control.
class HudLayoutTest : public GameplayFixture, public ::testing::WithParamInterface<glm::ivec2> {
protected:
    // The size is set before the scene loads, and input gets the same size so that both agree on
    // the window.
    void SetUp() override {
        const glm::ivec2 screen = GetParam();
        engine::Screen::SetSize(screen);
        input.SetWindowSize(screen.x, screen.y);
        Training();
        LoadGameplay();
        PlayOpening();
        Frame(60);  // the camera settles on the fighters
    }
    // The screen size outlives the test, so the usual one is put back for whatever runs next.
    void TearDown() override { engine::Screen::SetSize({1920, 1080}); }

    // The rectangle is the one from the latest layout, so frames must have run since the screen
    // changed. The node must exist and carry a RectTransform.
    engine::Rect RectOf(const std::string& path) {
        return Find("Canvas/HUD/" + path).GetComponent<engine::RectTransform>()->screenRect();
    }
    // Gives 14 entries: six groups for each side, the pause control and the round display. The
    // side stays in the name so that a failure tells which half is wrong.
    std::vector<Named> TopGroups() {
        std::vector<Named> groups;
        for (const char* side : {"PlayerSide/", "EnemySide/"})
            for (const char* group : kSideGroups) groups.emplace_back(std::string(side) + group, RectOf(std::string(side) + group));
        groups.emplace_back("PauseButton", RectOf("PauseButton"));
        groups.emplace_back("Round", RectOf("Round"));
        return groups;
    }
    std::vector<Named> Controls() {
        std::vector<Named> controls;
        for (const char* control : kControls) controls.emplace_back(control, RectOf(control));
        return controls;
    }
    static void ExpectApartAndOnScreen(const std::vector<Named>& pieces, glm::vec2 screen) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const engine::Rect& rect = pieces[i].second;
            EXPECT_GE(rect.min.x, 0.0f) << pieces[i].first;
            EXPECT_GE(rect.min.y, 0.0f) << pieces[i].first;
            EXPECT_LE(rect.max.x, screen.x) << pieces[i].first;
            EXPECT_LE(rect.max.y, screen.y) << pieces[i].first;
            // Starting at i + 1 visits each pair once and never compares a piece with itself: 91
            // pairs for the 14 top groups, 45 for the ten controls.
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
                EXPECT_FALSE(Overlap(rect, pieces[j].second)) << pieces[i].first << " and " << pieces[j].first;
        }
    }
};

TEST_P(HudLayoutTest, TopGroupsStayApartWithEachSidesPipsOnItsOwnSide) {
    const glm::vec2 screen = glm::vec2(GetParam());
    ExpectApartAndOnScreen(TopGroups(), screen);

    const engine::Rect pause = RectOf("PauseButton");
    EXPECT_LT(RectOf("PlayerSide/Score").max.x, pause.min.x);
    EXPECT_GT(RectOf("EnemySide/Score").min.x, pause.max.x);
    EXPECT_LT(RectOf("PlayerSide/HpFrame").max.x, pause.min.x) << "nothing under the pause control";
    EXPECT_GT(RectOf("EnemySide/HpFrame").min.x, pause.max.x);
    // Each side's first pip is the one nearer its own screen edge.
    EXPECT_LT(RectOf("PlayerSide/Score/Pip1").center().x, RectOf("PlayerSide/Score/Pip2").center().x);
    // The opponent's side is mirrored, so its first pip has the larger x.
    EXPECT_GT(RectOf("EnemySide/Score/Pip1").center().x, RectOf("EnemySide/Score/Pip2").center().x);
    // The person's portrait and bar on the left, the opponent's on the right.
    EXPECT_LT(RectOf("PlayerSide/Portrait").max.x, RectOf("PlayerSide/HpFrame").min.x);
    EXPECT_GT(RectOf("EnemySide/Portrait").min.x, RectOf("EnemySide/HpFrame").max.x);
}

TEST_P(HudLayoutTest, ControlsStayApartBelowTheTopBarAndClearOfTheFighters) {
    const glm::vec2 screen = glm::vec2(GetParam());
    const std::vector<Named> controls = Controls();
    ExpectApartAndOnScreen(controls, screen);
    for (const auto& [name, rect] : controls)
        for (const auto& [group, top] : TopGroups()) EXPECT_FALSE(Overlap(rect, top)) << name << " and " << group;

    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (const game::Player* fighter : {match().player, match().enemy}) {
        // The fighter's body as the camera sees it: feet to head, a shoulder's width.
        engine::Rect body{glm::vec2(1e9f), glm::vec2(-1e9f)};
        // The body starts inside out at plus and minus 1e9, so the first corner replaces both
        // ends. The two opposite corners span 0.8 along the fighting line and 1.9 in height;
        // taking the minimum and maximum makes their order on screen irrelevant.
        for (const glm::vec3 corner : {glm::vec3(0.0f, 0.0f, -0.4f), glm::vec3(0.0f, 1.9f, 0.4f)}) {
            const glm::vec2 point{camera->WorldToScreenPoint(fighter->transform().position() + corner)};
            body.min = glm::min(body.min, point);
            body.max = glm::max(body.max, point);
        }
        // Guards the check below, which a tiny or badly projected body would pass without effort.
        // On a 720-pixel-high screen the body must be taller than 144 pixels.
        EXPECT_GT(body.size().y, screen.y * 0.2f) << "fighters are framed large";
        for (const auto& [name, rect] : controls) EXPECT_FALSE(Overlap(body, rect)) << fighter->gameObject().name() << " under " << name;
    }
}

// 4:3 and 20:9 each appear at two resolutions, so scaling is tested as well as shape. Test names
// allow only letters, digits and underscores, hence forms such as 960x720.
INSTANTIATE_TEST_SUITE_P(EveryScreenShape, HudLayoutTest,
                         ::testing::Values(glm::ivec2{960, 720}, glm::ivec2{1440, 1080}, glm::ivec2{1280, 720},
                                           glm::ivec2{1800, 810}, glm::ivec2{2400, 1080}, glm::ivec2{2520, 1080}),
                         [](const auto& shape) { return std::to_string(shape.param.x) + "x" + std::to_string(shape.param.y); });
