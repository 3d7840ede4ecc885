/*
 * Runs automation scripts against small scenes built in code and compares the printed result
 * lines, the exit code and the stored preferences. BuildTestMenu wires UI events to the current
 * PreferenceStore, so what a script clicks or drags leaves a value that a later "expect pref" can
 * read. The ScriptRun fixture joins engine, input, UI and an in-memory store, and its Run steps
 * frames until the runner finishes. The store must be made current before the menu loads, because
 * the menu reads it while being built. The last test uses a store on disk and reads its file
 * through a second connection.
 */
#include "TestMenus.h"

#include "engine/automation/ScriptRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "support/TempPath.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdio>
#include <sstream>

using namespace engine;

namespace {

// Shows an object some game time after it is asked to.
class ShowLater : public Component {
public:
    // Looked up only after the wait and checked for null there, because the object may be gone by
    // then.
    WeakRef<GameObject> target;
    void Ask() { StartTask(Show()); }

private:
    Task Show() {
        co_await WaitSeconds{0.5};
        if (GameObject* object = target.get()) object->SetActive(true);
    }
};

// Counts presses of H into "Hits".
class HitCounter : public Component {
public:
    void OnFrame() override {
        if (Input::Current().KeyPressed(Key::H)) PreferenceStore::Current().SetInt("Hits", PreferenceStore::Current().GetInt("Hits") + 1);
    }
};

// A small menu: a money label, a play button that pays 100 and shows a result panel half
// a second later, a held move button, a name field, a draggable handle, and a button
// hidden under a cover.
void BuildTestMenu(Scene&) {
    PreferenceStore& store = PreferenceStore::Current();
    GameObject& canvas = *GameObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<HitCounter>();
    GameObject& top = Node("Top", canvas, {960, 1040}, {400, 60});
    Text& moneyText = Node("MoneyText", top, {200, 30}, {400, 60}).AddComponent<Text>();
    // Filled from the store here and later only by the play button, so a script has to set Money
    // before it loads the scene.
    moneyText.SetText(std::to_string(store.GetInt("Money")));

    GameObject& result = Panel("ResultPanel", canvas, {960, 540}, {600, 400});
    Node("Title", result, {300, 300}, {400, 80}).AddComponent<Text>().SetText("WIN");
    result.SetActive(false);
    ShowLater& later = canvas.AddComponent<ShowLater>();
    later.target = &result;

    GameObject& home = Node("HomePage", canvas, {960, 540}, {1920, 1080});
    Button& play = Panel("PlayButton", home, {960, 300}, {300, 120}).AddComponent<Button>();
    // The sum is stored before the label is refreshed, and the wait starts last. After a click,
    // 2500 has become 2600 in both places while the panel is still hidden.
    play.onClick.AddListener([&store, &moneyText, &later] {
        store.SetInt("Money", store.GetInt("Money") + 100);
        moneyText.SetText(std::to_string(store.GetInt("Money")));
        later.Ask();
    });

    auto& move = Panel("MoveButton", canvas, {200, 200}, {150, 150}).AddComponent<PointerTrigger>();
    move.onPointerDown.AddListener([&store](const PointerEvent&) { store.SetInt("Moving", 1); });
    move.onPointerUp.AddListener([&store](const PointerEvent&) { store.SetInt("Moving", 0); });

    GameObject& nameBox = Panel("NameInput", canvas, {960, 800}, {500, 70});
    InputField& field = nameBox.AddComponent<InputField>();
    field.textComponent = &Node("Text", nameBox, {250, 35}, {480, 60}).AddComponent<Text>();
    field.onSubmit.AddListener([&store](const std::string& name) { store.SetString("NamePlayer", name); });

    GameObject& handle = Panel("Handle", canvas, {300, 600}, {100, 100});
    auto& rect = *handle.GetComponent<RectTransform>();
    auto& drag = handle.AddComponent<PointerTrigger>();
    drag.onBeginDrag.AddListener([](const PointerEvent&) {});
    // The handle follows the pointer, and its new place is stored in anchored units. Dragged by
    // (100, -50) from (300, 600), it ends at (400, 550).
    drag.onDrag.AddListener([&rect, &store](const PointerEvent& event) {
        rect.SetScreenPosition(event.position);
        store.SetFloat("HandleX", rect.anchoredPosition().x);
        store.SetFloat("HandleY", rect.anchoredPosition().y);
    });

    // Cover stands at the same point, is three times as wide and high and is made later, so it
    // takes the pointer and a click on Hidden is refused.
    Panel("Hidden", canvas, {1600, 200}, {100, 100}).AddComponent<Button>();
    Panel("Cover", canvas, {1600, 200}, {300, 300});
    Node("NeverShown", canvas, {0, 0}, {10, 10}).SetActive(false);
}

class ScriptRun : public ::testing::Test {
protected:
    ScriptRun() {
        Screen::SetSize({1920, 1080});
        input.SetWindowSize(1920, 1080);
        PreferenceStore::SetCurrent(store.get());
        engine.AddSystem(input);
        engine.AddSystem(ui);
        engine.AddSystem(*store);
        engine.scenes().Register("TestMenu", BuildTestMenu);
        engine.scenes().Register("Other", [](Scene&) { GameObject::Create("Nothing"); });
        engine.LoadSceneNow("Other");
    }
    ~ScriptRun() override {
        PreferenceStore::SetCurrent(nullptr);
        Screen::SetSize({1280, 720});
    }

    // Runs the script to its end through the frame loop; returns the exit code.
    int Run(const std::string& text) {
        ScriptRunner runner(Script::Parse(text), out);
        engine.AddSystem(runner);
        // The limit is 5000 frames of 1/120 s, about 41.7 s of game time. A script that never ends
        // then fails the check below instead of hanging the test.
        for (int frame = 0; frame < 5000 && !runner.finished(); ++frame) engine.RunFrame(1.0 / 120.0);
        // The runner is local, so it has to leave the engine before it is destroyed here.
        engine.RemoveSystem(runner);
        EXPECT_TRUE(runner.finished());
        return runner.exitCode();
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        std::istringstream text(out.str());
        for (std::string line; std::getline(text, line);) lines.push_back(line);
        return lines;
    }
    bool Printed(const std::string& line) const {
        const auto lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    // Declared before the engine and so destroyed after it, since the scene's listeners keep
    // references to this store.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
    Engine engine;
    Input input;
    UISystem ui;
    std::ostringstream out;
};

}  // namespace

TEST_F(ScriptRun, DrivesTheTestMenuEndToEnd) {
    const std::string script = R"(# a pass through the test menu
pref int Money 2500
scene TestMenu
expect text "Canvas/Top/MoneyText" "2500"
click "Canvas/HomePage/PlayButton"
expect pref int Money 2600
expect text "Canvas/Top/MoneyText" "2600"
expect active "Canvas/ResultPanel" false
wait until active "Canvas/ResultPanel" 2
expect text "Canvas/ResultPanel/Title" "WIN"
press "Canvas/MoveButton"
expect pref int Moving 1
click "Canvas/HomePage/PlayButton"
release "Canvas/MoveButton"
expect pref int Moving 0
key tap H
expect pref int Hits 1
click "Canvas/NameInput"
type "Kairo ☆"
key tap Enter
expect pref str NamePlayer "Kairo ☆"
expect text "Canvas/NameInput" "Kairo ☆"
drag "Canvas/Handle" 100 -50
expect pref float HandleX 400
expect pref float HandleY 550
pref float SoundSlider 0.5
wait frames 3
wait seconds 0.1
dump prefs
dump tree
screenshot shot.png
)";
    EXPECT_EQ(Run(script), 0) << out.str();
    const auto lines = Lines();
    // Every command has its result line, in order, numbered by its line in the script.
    std::vector<std::string> results;
    // The dump commands print pref and tree lines among the results. Keeping just the lines that
    // start with a result word leaves one per command.
    for (const std::string& line : lines)
        if (line.rfind("ok ", 0) == 0 || line.rfind("FAIL ", 0) == 0 || line.rfind("skip ", 0) == 0) results.push_back(line);
    ASSERT_EQ(results.size(), 30u) << out.str();
    EXPECT_EQ(results[0], "ok 2 pref int Money 2500");
    EXPECT_EQ(results[3], "ok 5 click \"Canvas/HomePage/PlayButton\"");
    // A skipped command counts as neither ok nor failed, so the exit code is still 0.
    EXPECT_EQ(results[29], "skip 31 screenshot shot.png: no renderer");
    EXPECT_EQ(lines.back(), "end: 29 ok, 0 failed, 1 skipped");
    EXPECT_TRUE(Printed("pref \"Money\" int 2700"));
    EXPECT_TRUE(Printed("pref \"SoundSlider\" float 0.5"));
    EXPECT_TRUE(Printed("pref \"NamePlayer\" str \"Kairo ☆\""));
    EXPECT_TRUE(Printed("tree \"Canvas/ResultPanel\" active pos=(0, 0, 0) screen=(960, 540)"));
    // Screen positions add up through the parents. Top is centred on (960, 1040) and measures 400
    // by 60, so its lower left corner is (760, 1010), and the label's (200, 30) leads back to
    // (960, 1040).
    EXPECT_TRUE(Printed("tree \"Canvas/Top/MoneyText\" active pos=(0, 0, 0) screen=(960, 1040) text=\"2700\""));
    EXPECT_TRUE(Printed("tree \"Canvas/NeverShown\" inactive pos=(0, 0, 0) screen=(0, 0)"));
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(ScriptRun, AFailedExpectSaysWhatWasFoundAndTheRunGoesOnToANonZeroExit) {
    const int code = Run(R"(pref int Money 2500
scene TestMenu
expect text "Canvas/Top/MoneyText" "9999"
expect pref int Money 1
expect pref str Missing "x"
expect active "Canvas/ResultPanel" true
expect active "Canvas/ResultPanel/Title" true
expect active "Canvas/HomePage" true
)");
    // Five expectations fail, yet the code is 1: it tells that something failed, not how much.
    EXPECT_EQ(code, 1);
    EXPECT_TRUE(Printed("FAIL 3 expect text \"Canvas/Top/MoneyText\" \"9999\": found \"2500\"")) << out.str();
    EXPECT_TRUE(Printed("FAIL 4 expect pref int Money 1: found int 2500"));
    EXPECT_TRUE(Printed("FAIL 5 expect pref str Missing \"x\": found nothing"));
    EXPECT_TRUE(Printed("FAIL 6 expect active \"Canvas/ResultPanel\" true: found inactive"));
    // Title was never switched off itself, so the message points to a parent. ResultPanel in the
    // check before is off in its own right and gets no such note.
    EXPECT_TRUE(Printed("FAIL 7 expect active \"Canvas/ResultPanel/Title\" true: found inactive (a parent is inactive)"));
    EXPECT_TRUE(Printed("ok 8 expect active \"Canvas/HomePage\" true"));
    EXPECT_EQ(Lines().back(), "end: 3 ok, 5 failed, 0 skipped");
}

TEST_F(ScriptRun, AnyOtherFailureStopsTheScriptWithItsReason) {
    const struct {
        std::string command;
        std::string reason;
    } cases[] = {
        {"click \"Canvas/Nope\"", "no object at that path"},
        {"click \"Canvas/NeverShown\"", "the object is inactive"},
        {"click \"Canvas/Hidden\"", "covered by \"Canvas/Cover\""},
        {"release \"Canvas/MoveButton\"", "not pressed by this script"},
        {"type \"abc\"", "no text field is being edited"},
        {"wait until active \"Canvas/NeverShown\" 0.25", "timed out after 0.25 s: the object is still inactive"},
        {"wait until active \"Canvas/Gone\" 0.25", "timed out after 0.25 s: there is no object at that path"},
        {"scene Nowhere", "no scene of that name (scenes: Other, TestMenu)"},
        {"wait until saved", "the preferences are kept in memory only and are never saved"},
    };
    for (const auto& c : cases) {
        // The cases share one fixture, so the output is emptied and the menu built anew for each.
        out.str("");
        engine.LoadSceneNow("TestMenu");
        // The second command would pass if it ran, as Money is never set here, so the count of 0
        // ok shows that it was not reached.
        EXPECT_EQ(Run(c.command + "\nexpect pref int Money 0\n"), 1) << c.command;
        EXPECT_EQ(Lines().at(0), "FAIL 1 " + c.command + ": " + c.reason);
        EXPECT_EQ(Lines().at(1), "stopped at line 1; 1 command not run");
        EXPECT_EQ(Lines().at(2), "end: 0 ok, 1 failed, 0 skipped");
    }
}

TEST_F(ScriptRun, AMalformedScriptRunsNothing) {
    EXPECT_EQ(Run("pref int Money 5\nwait for ever\nclick\n"), 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "FAIL 2 wait for ever: expected: wait frames N | wait seconds S | wait until active \"PATH\" [TIMEOUT] | "
                           "wait until saved [TIMEOUT]",
                           "FAIL 3 click: expected: click \"PATH\"",
                           "not run: the script has 2 malformed lines",
                           "end: 0 ok, 2 failed, 0 skipped",
                       }));
    EXPECT_EQ(store->GetInt("Money"), 0);
}

TEST_F(ScriptRun, APathSharedByTwoObjectsSaysTheFirstWasUsed) {
    // The second Edge is inactive and has no button, so the passing check and click both show that
    // the first was taken. Unique has a path of its own and gets no note.
    engine.scenes().Register("Twins", [](Scene&) {
        GameObject& canvas = *GameObject::Create("Canvas");
        canvas.AddComponent<Canvas>();
        Panel("Edge", canvas, {960, 100}, {200, 50}).AddComponent<Button>();
        Panel("Edge", canvas, {960, 900}, {200, 50}).SetActive(false);
        Panel("Unique", canvas, {200, 500}, {200, 50});
    });
    EXPECT_EQ(Run("scene Twins\nexpect active \"Canvas/Edge\" true\nclick \"Canvas/Edge\"\nexpect active \"Canvas/Unique\" true\n"), 0);
    EXPECT_TRUE(Printed("ok 2 expect active \"Canvas/Edge\" true (2 objects have this path; the first was used)")) << out.str();
    EXPECT_TRUE(Printed("ok 3 click \"Canvas/Edge\" (2 objects have this path; the first was used)"));
    EXPECT_TRUE(Printed("ok 4 expect active \"Canvas/Unique\" true"));
}

// "ok ... wait until saved" is what confirms a write: it is printed only once the file holds
// every write made before it.
TEST(ScriptWaitUntilSaved, ReportsOnlyOnceTheFileHoldsTheEarlierWrites) {
    const std::string path = test_support::TempPath("strikeline_wait_until_saved.sqlite").string();
    // Rows left by an earlier run would spoil the count. SQLite can keep a write-ahead log and its
    // index beside the database in -wal and -shm, so these go too.
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
    auto store = PreferenceStore::Open(path);
    PreferenceStore::SetCurrent(store.get());
    {
        Engine engine;
        engine.AddSystem(*store);
        std::ostringstream out;
        ScriptRunner runner(Script::Parse("pref int Money 2500\npref str NamePlayer Ann\nwait until saved\n"), out);
        engine.AddSystem(runner);
        sqlite3* reader = nullptr;
        // A separate connection sees only what has been committed, not what the store still holds
        // in memory. Opened read-only it creates no file, so the database must already exist here.
        ASSERT_EQ(sqlite3_open_v2(path.c_str(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        const auto rowsInFile = [reader] {
            sqlite3_stmt* count = nullptr;
            sqlite3_prepare_v2(reader, "SELECT count(*) FROM prefs", -1, &count, nullptr);
            sqlite3_step(count);
            const int rows = sqlite3_column_int(count, 0);
            sqlite3_finalize(count);
            return rows;
        };
        for (int frame = 0; frame < 10 && !runner.finished(); ++frame) {
            engine.RunFrame(1.0 / 120.0);
            // Frames before the confirmation are passed over, as the writes may or may not be in
            // the file yet. Once it is printed, the file has to hold two rows, Money and
            // NamePlayer.
            if (out.str().find("ok 3 wait until saved") == std::string::npos) continue;
            EXPECT_EQ(rowsInFile(), 2) << "confirmed before the file held the writes";
        }
        sqlite3_close(reader);
        EXPECT_EQ(runner.exitCode(), 0) << out.str();
        // Without this check the test could pass with no row ever counted, since the loop also
        // ends when no confirmation comes.
        EXPECT_NE(out.str().find("ok 3 wait until saved"), std::string::npos);
        engine.RemoveSystem(runner);
        engine.RemoveSystem(*store);
    }
    // The global pointer is cleared before the store is destroyed, and the store is destroyed
    // before its files are deleted.
    PreferenceStore::SetCurrent(nullptr);
    store.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
}
