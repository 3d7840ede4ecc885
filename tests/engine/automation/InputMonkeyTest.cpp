/*
 * Lets the input monkey loose on two small scenes and checks what it reached, that a seed repeats
 * its play, and how it reports a broken rule. BuildControls() fills a scene with controls whose
 * listeners write to the global `touched`, and Run() sets up an engine, runs it frame by frame
 * until it asks to quit, and returns the monkey's exit code. After that the tests read `touched`,
 * which each run clears first, and the monkey's printed report in `out`.
 */
#include "TestMenus.h"

#include "engine/automation/InputMonkey.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <sstream>

using namespace engine;

namespace {

// What the monkey did to the test scenes.
struct Touched {
    // Keys are "scene/control" for the controls that must be reached in each scene, and the bare
    // name for Link, Hidden and Inside.
    std::map<std::string, int> controls;  // clicks, presses, drags, by control
    std::set<Key> keys;
    std::set<std::string> scenes;
    std::string typed;
};
// Global because the listeners outlive the call that builds a scene and need one place to write
// to, whichever scene is loaded.
Touched touched;

// Each scene's canvas carries one, so keys are noted in both scenes. The loop starts at 1 and
// leaves out key 0, hence the kKeyCount - 1 keys expected below.
class KeyWatcher : public Component {
public:
    void OnFrame() override {
        for (int key = 1; key < kKeyCount; ++key)
            if (Input::Current().KeyPressed(static_cast<Key>(key))) touched.keys.insert(static_cast<Key>(key));
    }
};

// A menu of each kind of control, one of them under a cover and one on an inactive panel.
void BuildControls(const std::string& scene) {
    touched.scenes.insert(scene);
    GameObject& canvas = *GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<KeyWatcher>();
    for (const char* name : {"Play", "Shop"}) {
        // The test on the first letter puts Play at x = 300 and Shop at 700. The listener keeps
        // `name` as a pointer, which works because it points at a string literal, while `scene` is
        // copied.
        Panel(name, canvas, {300.0f + 400.0f * (name[0] == 'S'), 300.0f}, {200, 100}).AddComponent<Button>().onClick.AddListener([name, scene] {
            ++touched.controls[scene + "/" + name];
        });
    }
    auto& hold = Panel("Hold", canvas, {1500, 300}, {200, 200}).AddComponent<PointerTrigger>();
    hold.onPointerDown.AddListener([scene](const PointerEvent&) { ++touched.controls[scene + "/Hold"]; });
    auto& handle = Panel("Handle", canvas, {1000, 700}, {120, 120}).AddComponent<PointerTrigger>();
    handle.onDrag.AddListener([scene](const PointerEvent&) { ++touched.controls[scene + "/Handle"]; });
    GameObject& field = Panel("Name", canvas, {960, 950}, {500, 80});
    auto& input = field.AddComponent<InputField>();
    input.onValueChanged.AddListener([](const std::string& text) { touched.typed = text; });
    // Pressing this in the middle of a run must not end it: the monkey is expected to count the
    // quit and play on.
    Panel("Quit", canvas, {1800, 100}, {100, 80}).AddComponent<Button>().onClick.AddListener([] { Application::Quit(); });
    Panel("Link", canvas, {1800, 500}, {100, 80}).AddComponent<Button>().onClick.AddListener([] {
        // Counted here as well, so that a test can compare this number with the links in the
        // monkey's report.
        ++touched.controls["Link"];
        Application::OpenURL("https://example.com/store");
    });
    Panel("Hidden", canvas, {200, 900}, {100, 100}).AddComponent<Button>().onClick.AddListener([] { ++touched.controls["Hidden"]; });
    // Same centre as Hidden but three times as wide and high, and added after it, so no part of
    // the button is left to click.
    Panel("Cover", canvas, {200, 900}, {300, 300});
    GameObject& closed = Panel("ClosedPanel", canvas, {1600, 900}, {300, 300});
    Panel("Inside", closed, {150, 150}, {100, 100}).AddComponent<Button>().onClick.AddListener([] { ++touched.controls["Inside"]; });
    // Switched off last, once the button inside has been built.
    closed.SetActive(false);
}

// Each run on an engine and input of its own, as each run of the game is.
class Monkey : public ::testing::Test {
protected:
    // The screen size is shared by the whole program, so it is set to match the window in Run()
    // and put back afterwards for the other tests.
    Monkey() { Screen::SetSize({1920, 1080}); }
    ~Monkey() override { Screen::SetSize({1280, 720}); }

    // Runs the monkey to its end; returns its exit code.
    int Run(std::uint64_t seed, double seconds, InputMonkey::Check check = {}) {
        // Clears the last run's traces, so a test that compares two runs has to copy what it needs
        // first.
        touched = {};
        out.str("");
        Input input;
        input.SetWindowSize(1920, 1080);
        UISystem ui;
        Engine engine;
        engine.AddSystem(input);
        engine.AddSystem(ui);
        // The builder runs later, whenever the scene is loaded, so it takes its own copy of the
        // name.
        for (const std::string name : {"Menu", "Other"}) engine.scenes().Register(name, [name](Scene&) { BuildControls(name); });
        engine.LoadSceneNow("Menu");
        InputMonkey monkey(seed, seconds, {"Menu", "Other"}, out);
        if (check) monkey.AddCheck(check);
        engine.AddSystem(monkey);
        // The limit only keeps a monkey that never quits from hanging the tests. A million frames
        // at 120 a second are over 8300 s of play, while the longest run here, 1200 s, takes about
        // 144,000.
        for (int frame = 0; frame < 1'000'000 && !engine.quitRequested(); ++frame) engine.RunFrame(1.0 / 120.0);
        EXPECT_TRUE(monkey.finished());
        // Saved because the engine is gone once Run() returns.
        quit = engine.quitRequested();
        return monkey.exitCode();
    }

    std::ostringstream out;
    bool quit = false;
};

}  // namespace

TEST_F(Monkey, ReachesEveryControlEveryKeyAndEverySceneAndNothingOutOfReach) {
    EXPECT_EQ(Run(3, 1200), 0) << out.str();
    for (const char* scene : {"Menu", "Other"})
        for (const char* control : {"Play", "Shop", "Hold", "Handle"})
            EXPECT_GT(touched.controls[std::string(scene) + "/" + control], 0) << scene << "/" << control;
    // count() looks without adding an entry, as [] would.
    EXPECT_EQ(touched.controls.count("Hidden"), 0u) << "a covered control cannot be reached";
    EXPECT_EQ(touched.controls.count("Inside"), 0u) << "nor one on an inactive panel";
    EXPECT_EQ(touched.keys.size(), static_cast<std::size_t>(kKeyCount - 1)) << "every key of the key table";
    EXPECT_FALSE(touched.typed.empty()) << "text typed into the field it clicked";
    // Quitting starts the play over in a scene, and links are counted, not opened.
    EXPECT_NE(out.str().find("1200 s of play"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(std::to_string(touched.controls["Link"]) + " links"), std::string::npos) << out.str();
    // The space before the 0 matters: without it, a report of 10 quits would match too.
    EXPECT_EQ(out.str().find(" 0 quits"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("every check held"), std::string::npos);
}

TEST_F(Monkey, TheSameSeedPlaysTheSameAndAnotherSeedOtherwise) {
    // Keeps just the first line of the report, as memory figures can differ between two runs that
    // play the same.
    const auto summary = [this] { return out.str().substr(0, out.str().find('\n')); };  // memory aside
    Run(5, 120);
    const std::map<std::string, int> first = touched.controls;
    const std::string firstSummary = summary();
    Run(5, 120);
    EXPECT_EQ(touched.controls, first);
    EXPECT_EQ(summary(), firstSummary);
    Run(6, 120);
    EXPECT_NE(touched.controls, first);
}

TEST_F(Monkey, AViolationStopsTheRunWithTheSeedAndTheLastCommands) {
    int frames = 0;
    // The check is asked once a frame, and an empty string means that the rule holds. The first
    // frame is at time 0, so the 900th comes after 899 / 120 = 7.49167 s of play.
    EXPECT_EQ(Run(9, 600, [&frames] { return ++frames == 900 ? std::string("the test's rule broke") : std::string(); }), 1);
    const std::string printed = out.str();
    EXPECT_NE(printed.find("monkey: violation at frame 900 (7.49167 s of play): the test's rule broke"), std::string::npos) << printed;
    EXPECT_NE(printed.find("monkey: seed 9; the last "), std::string::npos);
    // The commands are script lines a person can replay.
    std::istringstream lines(printed.substr(printed.find("commands:\n") + 10));
    // Reading starts right after "commands:\n", which is 10 characters long, so each line from
    // there on must be a command the script parser accepts.
    int commands = 0;
    for (std::string line; std::getline(lines, line); ++commands)
        EXPECT_TRUE(Script::Parse(line).errors.empty() && !Script::Parse(line).commands.empty()) << line;
    EXPECT_GT(commands, 5);
    // The report holds the latest commands up to a limit of 200, not the whole run.
    EXPECT_LE(commands, 200);
    // A violation ends the run by asking the engine to quit, long before the 600 s are over.
    EXPECT_TRUE(quit);
}

TEST_F(Monkey, AnObjectThatLeavesTheFiniteNumbersIsNamed) {
    int frames = 0;
    // The check itself spoils the position in its 30th call and still returns an empty string, so
    // the violation can only come from the monkey's own look at the objects. That finds it one
    // frame later, at frame 31, after 30 / 120 = 0.25 s of play.
    EXPECT_EQ(Run(9, 60, [&frames] {
                  if (++frames == 30) GameObject::Find("Canvas/Play")->transform().SetPosition({std::numeric_limits<float>::infinity(), 0, 0});
                  return std::string();
              }),
              1);
    EXPECT_NE(out.str().find("violation at frame 31 (0.25 s of play): the position of \"Canvas/Play\" is not a finite number"),
              std::string::npos)
        << out.str();
}
