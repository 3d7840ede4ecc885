/*
 * Drives a list of commands from the end of each frame: OnFrameEnd takes the command at next_, Run
 * hands it to a handler by its action, and the Outcome decides whether to return until the next
 * frame or to Report and go on. A handler that needs several frames is called again for the same
 * command and finds its place in progress_, which is cleared between commands. Pointers pressed by
 * one command and released by a later one live in held_ instead, because they must outlast
 * progress_. Failure text travels through reason_, set by the handler and printed and cleared by
 * Report.
 */
#include "engine/automation/ScriptRunner.h"

#include "engine/automation/StateDump.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"

#include <cmath>
#include <optional>
#include <ostream>
#include <sstream>

namespace engine {
namespace {
constexpr int kDragSteps = 5;  // frames of movement between the press and the release

// Picks the commands whose target is looked up as an object when they run, so Report can warn
// about a shared path. Release is not among them: it finds its pointer in held_ by the path text
// and needs no object.
bool NamesAnObject(ScriptAction action) {
    switch (action) {
    case ScriptAction::WaitUntilActive:
    case ScriptAction::Click:
    case ScriptAction::Press:
    case ScriptAction::Drag:
    case ScriptAction::ExpectText:
    case ScriptAction::ExpectActive: return true;
    default: return false;
    }
}

// Separates checks from steps. OnFrameEnd goes on after a failed check, but stops after any other
// failure, since later commands may depend on the step that did not happen.
bool IsExpect(ScriptAction action) {
    return action == ScriptAction::ExpectText || action == ScriptAction::ExpectActive ||
           action == ScriptAction::ExpectPrefInt || action == ScriptAction::ExpectPrefFloat ||
           action == ScriptAction::ExpectPrefString;
}

// A stream drops trailing zeros, so a timeout of 10 reads "10 s" where std::to_string would give
// "10.000000 s".
std::string Seconds(double seconds) {
    std::ostringstream text;
    text << seconds << " s";
    return text.str();
}
}  // namespace

// With malformed lines, each one counts as a failure and next_ is moved to the end of the
// commands. The first OnFrameEnd then has nothing to run, and exitCode() is already 1.
ScriptRunner::ScriptRunner(Script script, std::ostream& out) : script_(std::move(script)), out_(out) {
    if (script_.errors.empty()) return;
    for (const ScriptError& error : script_.errors)
        out_ << "FAIL " << error.line << " " << error.source << ": " << error.message << "\n";
    failed_ = static_cast<int>(script_.errors.size());
    out_ << "not run: the script has " << failed_ << " malformed line" << (failed_ == 1 ? "" : "s") << "\n";
    next_ = script_.commands.size();
}

// Several commands can finish in one call; the loop leaves early only when one is waiting. next_
// moves on only after an outcome other than Waiting, so a waiting command is the first to run at
// the next frame's end.
void ScriptRunner::OnFrameEnd() {
    if (finished_) return;
    while (next_ < script_.commands.size()) {
        const ScriptCommand& command = script_.commands[next_];
        // Phase 0 means the command has not started waiting, so its start is stamped here. A
        // handler must leave phase above 0 when it returns Waiting, or the stamp would be renewed
        // every frame and a wait would never end.
        if (progress_.phase == 0) {
            progress_.startFrame = Time::FrameCount();
            progress_.startTime = Time::RealTimeSinceStart();
        }
        const Outcome outcome = Run(command);
        if (outcome == Outcome::Waiting) return;
        Report(command, outcome);
        // The next command must start at phase 0 with a new start time; leftovers would make it
        // resume in the middle of its steps.
        progress_ = {};
        ++next_;
        // A skipped command does not stop the run. next_ has already moved past the failed
        // command, so `left` counts only those after it.
        if (outcome == Outcome::Failed && !IsExpect(command.action)) {
            const std::size_t left = script_.commands.size() - next_;
            out_ << "stopped at line " << command.line << "; " << left << " command" << (left == 1 ? "" : "s")
                 << " not run\n";
            next_ = script_.commands.size();
            // A runner that was kept open for more commands must finish too after a failed step,
            // so the test below has to see false.
            stayOpen_ = false;
        }
    }
    if (!stayOpen_) Finish();
}

// Appended commands are numbered 1, 2, 3 and so on in place of a script line, and the count goes
// on when the list is emptied.
void ScriptRunner::Append(ScriptCommand command) {
    command.line = ++appended_;
    // Commands already run are done with: a runner fed for hours keeps only what is to come.
    if (idle()) {
        script_.commands.clear();
        next_ = 0;
    }
    script_.commands.push_back(std::move(command));
}

// Sets finished_, which turns later OnFrameEnd calls into no-ops, so the summary is printed once.
// Without an engine nothing is asked to quit, and the caller still has finished() and exitCode().
void ScriptRunner::Finish() {
    finished_ = true;
    out_ << "end: " << passed_ << " ok, " << failed_ << " failed, " << skipped_ << " skipped\n";
    out_.flush();
    if (Engine::Exists()) Engine::Current().RequestQuit();
}

// Counts the outcome and completes the result line. It expects a final outcome, never Waiting, and
// a reason_ already filled for a failure or a skip.
void ScriptRunner::Report(const ScriptCommand& command, Outcome outcome) {
    if (outcome == Outcome::Ok) {
        ++passed_;
        out_ << "ok " << command.line << " " << command.source;
    } else {
        ++(outcome == Outcome::Failed ? failed_ : skipped_);
        out_ << (outcome == Outcome::Failed ? "FAIL " : "skip ") << command.line << " " << command.source << ": "
             << reason_;
    }
    // A path several objects share reaches only the first; the reader must know which.
    if (NamesAnObject(command.action))
        if (const int sharing = ObjectsAtPath(command.target); sharing > 1)
            out_ << " (" << sharing << " objects have this path; the first was used)";
    out_ << std::endl;  // a reader watching the run sees each result as it happens
    // Cleared so that no later result can print this command's reason.
    reason_.clear();
}

// Lets a handler record the reason and return the failure in one statement; Report prints it
// afterwards.
ScriptRunner::Outcome ScriptRunner::Fail(std::string reason) {
    reason_ = std::move(reason);
    return Outcome::Failed;
}

ScriptRunner::Outcome ScriptRunner::Run(const ScriptCommand& command) {
    // Close to zero on a command's first call, because OnFrameEnd has just stamped startTime.
    const double waited = Time::RealTimeSinceStart() - progress_.startTime;
    switch (command.action) {
    case ScriptAction::Scene: return RunScene(command);
    case ScriptAction::WaitFrames:
        // A wait of 3 frames begun at the end of frame 10 ends at the end of frame 13, and the
        // next command starts in that same call. A wait of 0 ends at once.
        if (static_cast<double>(Time::FrameCount() - progress_.startFrame) >= command.number) return Outcome::Ok;
        progress_.phase = 1;
        return Outcome::Waiting;
    case ScriptAction::WaitSeconds:
        // Real time, so a paused game (time scale 0) cannot hold a script for ever.
        if (waited + 1e-9 >= command.number) return Outcome::Ok;
        progress_.phase = 1;
        return Outcome::Waiting;
    case ScriptAction::WaitUntilActive: {
        const GameObject* object = GameObject::Find(command.target);
        if (object && object->activeInHierarchy()) return Outcome::Ok;
        // The condition is tested before the timeout, so an object that turns active on the last
        // frame still counts. With a timeout of 0 this is a single check without waiting.
        if (waited >= command.number)
            return Fail("timed out after " + Seconds(command.number) + ": " +
                        (object ? "the object is still inactive" : "there is no object at that path"));
        progress_.phase = 1;
        return Outcome::Waiting;
    }
    case ScriptAction::WaitUntilSaved: {
        const PreferenceStore& store = PreferenceStore::Current();
        // Fails at once, since waiting out the timeout could not help a store that does not
        // persist.
        if (!store.persistent()) return Fail("the preferences are kept in memory only and are never saved");
        if (store.pendingCount() == 0) return Outcome::Ok;
        if (waited >= command.number)
            return Fail("timed out after " + Seconds(command.number) + ": " + std::to_string(store.pendingCount()) +
                        " changed preferences are not saved yet");
        progress_.phase = 1;
        return Outcome::Waiting;
    }
    case ScriptAction::PrefInt:
        PreferenceStore::Current().SetInt(command.target, static_cast<int>(command.number));
        return Outcome::Ok;
    case ScriptAction::PrefFloat:
        PreferenceStore::Current().SetFloat(command.target, static_cast<float>(command.number));
        return Outcome::Ok;
    case ScriptAction::PrefString:
        PreferenceStore::Current().SetString(command.target, command.text);
        return Outcome::Ok;
    case ScriptAction::KeyDown:
    case ScriptAction::KeyUp:
    case ScriptAction::KeyTap:
    case ScriptAction::Type: return RunKey(command);
    case ScriptAction::Click:
    case ScriptAction::Press:
    case ScriptAction::Release:
    case ScriptAction::Drag: return RunPointer(command);
    case ScriptAction::ExpectText:
    case ScriptAction::ExpectActive:
    case ScriptAction::ExpectPrefInt:
    case ScriptAction::ExpectPrefFloat:
    case ScriptAction::ExpectPrefString: return RunExpect(command);
    case ScriptAction::DumpPrefs: DumpPrefs(out_, PreferenceStore::Current()); return Outcome::Ok;
    case ScriptAction::DumpTree: DumpTree(out_); return Outcome::Ok;
    case ScriptAction::Screenshot: return RunScreenshot(command);
    }
    return Fail("not a command");
}

// Takes two calls: the first asks for the scene and the second, a frame later, checks that it
// became active. There is no further wait, so a scene that is not active by then is a failure.
ScriptRunner::Outcome ScriptRunner::RunScene(const ScriptCommand& command) {
    SceneManager& scenes = Engine::Current().scenes();
    if (progress_.phase == 0) {
        if (!scenes.IsRegistered(command.target)) {
            std::string names;
            for (const std::string& name : scenes.registeredNames()) names += (names.empty() ? "" : ", ") + name;
            return Fail("no scene of that name (scenes: " + names + ")");
        }
        scenes.LoadScene(command.target);
        progress_.phase = 1;
        return Outcome::Waiting;
    }
    // The switch happens at the end of the next frame.
    const Scene* active = scenes.activeScene();
    if (active && active->name() == command.target) return Outcome::Ok;
    return Fail("the scene did not load; the active scene is " + (active ? Quoted(active->name()) : "none"));
}

// The switch reads the old phase and then advances it, so each call does one step. A tap pressed
// at the end of frame 10 is released at the end of frame 11 and reports at the end of frame 12;
// the other key commands report one frame after their injection.
ScriptRunner::Outcome ScriptRunner::RunKey(const ScriptCommand& command) {
    if (!Input::Exists()) return Fail("no input system");
    Input& input = Input::Current();
    // Each step injects at the end of a frame; the next frame sees it.
    switch (progress_.phase++) {
    case 0:
        if (command.action == ScriptAction::KeyUp) input.SimulateKeyUp(command.key);
        else if (command.action == ScriptAction::Type) {
            // Typing needs a field that is already being edited, so a script has to focus one
            // first, for example by a click.
            if (!input.textInputActive()) return Fail("no text field is being edited");
            input.SimulateText(command.text);
        } else input.SimulateKeyDown(command.key);
        return Outcome::Waiting;
    case 1:
        if (command.action != ScriptAction::KeyTap) return Outcome::Ok;
        input.SimulateKeyUp(command.key);
        return Outcome::Waiting;
    default: return Outcome::Ok;
    }
}

// Checks run from the cheapest cause to the most specific, so the reason names the first thing in
// the way. The result is in window coordinates, while the layout and its hit test work in screen
// coordinates.
std::optional<glm::vec2> ScriptRunner::Reach(const std::string& path, std::string& reason) {
    auto refuse = [&reason](std::string why) {
        reason = std::move(why);
        return std::optional<glm::vec2>();
    };
    GameObject* object = GameObject::Find(path);
    if (!object) return refuse("no object at that path");
    if (!object->activeInHierarchy()) return refuse("the object is inactive");
    // The shared pointer keeps this layout alive while `node` is in use.
    const std::shared_ptr<const UILayout> layout = UILayout::Current();
    const UINode* node = layout->Find(*object);
    if (!node) return refuse("not a UI object on an active canvas");
    const glm::vec2 centre = node->screenRect.center();
    // Only the centre is tested, so a partly clipped object still passes if its middle shows.
    if (node->clip && !node->clip->Contains(centre)) return refuse("its centre is scrolled out of view");
    const GameObject* hit = layout->HitTest(centre);
    if (!hit) return refuse("nothing takes pointers at its centre");
    // A label inside a button, or a button's own icon, is the same control.
    const bool reaches = hit->transform().IsChildOf(object->transform()) || object->transform().IsChildOf(hit->transform());
    if (!reaches) return refuse("covered by " + Quoted(hit->path()));
    return Canvas::WindowFromScreen(centre);
}

// Runs one gesture, one injection per frame. A click is down at phase 0, up at phase 1 and done at
// phase 2. A drag is down at phase 0, moves at phases 1 to 5, goes up at phase 6 and is done at
// phase 7. Press and Release inject once and are done at phase 1.
ScriptRunner::Outcome ScriptRunner::RunPointer(const ScriptCommand& command) {
    if (!Input::Exists()) return Fail("no input system");
    Input& input = Input::Current();
    const int phase = progress_.phase++;
    if (phase == 0) {
        if (command.action == ScriptAction::Release) {
            const auto held = held_.find(command.target);
            if (held == held_.end()) return Fail("not pressed by this script");
            // Lifts the pointer where it went down, using the stored position, so it works even if
            // the object has since moved, been hidden or been destroyed.
            input.SimulatePointerUp(held->second.id, held->second.position);
            held_.erase(held);
            return Outcome::Waiting;
        }
        // held_ has one entry per path; a second press would overwrite the first pointer's id and
        // leave nothing to release it with.
        if (command.action == ScriptAction::Press && held_.count(command.target)) return Fail("already pressed");
        const std::optional<glm::vec2> aimed = Reach(command.target, reason_);
        if (!aimed) return Outcome::Failed;
        const glm::vec2 window = *aimed;
        // A new id for each gesture keeps a click apart from a pointer still held by an earlier
        // press.
        progress_.pointerId = nextPointerId_++;
        progress_.from = progress_.to = window;
        if (command.action == ScriptAction::Drag) {
            // The offset is in canvas units with y up; window y runs down.
            const RectTransform* rect = GameObject::Find(command.target)->GetComponent<RectTransform>();
            const glm::vec2 scale = rect->frame().scale;
            const glm::vec2 screenFrom = Canvas::ScreenFromWindow(window);
            progress_.to = Canvas::WindowFromScreen(screenFrom + command.offset * scale);
        }
        input.SimulatePointerDown(progress_.pointerId, window);
        if (command.action == ScriptAction::Press) held_[command.target] = {progress_.pointerId, window};
        return Outcome::Waiting;
    }
    if (command.action == ScriptAction::Press || command.action == ScriptAction::Release) return Outcome::Ok;
    const int moves = command.action == ScriptAction::Drag ? kDragSteps : 0;
    if (phase <= moves) {
        // Phase is at least 1 here and a click has no moves, so this never divides by zero. For a
        // drag the fractions are 0.2, 0.4, 0.6, 0.8 and 1, so the last move lands exactly on the
        // release point.
        const float along = static_cast<float>(phase) / static_cast<float>(moves);
        input.SimulatePointerMove(progress_.pointerId, glm::mix(progress_.from, progress_.to, along));
        return Outcome::Waiting;
    }
    if (phase == moves + 1) {
        input.SimulatePointerUp(progress_.pointerId, progress_.to);
        return Outcome::Waiting;
    }
    return Outcome::Ok;
}

// Checks once, without waiting for the value to become right; a script that needs time must wait
// first. The object checks return inside the switch, and the preference checks share the code
// below it.
ScriptRunner::Outcome ScriptRunner::RunExpect(const ScriptCommand& command) {
    const PreferenceStore* store = nullptr;
    switch (command.action) {
    case ScriptAction::ExpectText: {
        const GameObject* object = GameObject::Find(command.target);
        if (!object) return Fail("no object at that path");
        std::string found;
        // Text is tried first, so an object with both components is compared by its Text.
        if (const Text* text = object->GetComponent<Text>()) found = text->text();
        else if (const InputField* field = object->GetComponent<InputField>()) found = field->text();
        else return Fail("the object shows no text");
        return found == command.text ? Outcome::Ok : Fail("found " + Quoted(found));
    }
    case ScriptAction::ExpectActive: {
        const GameObject* object = GameObject::Find(command.target);
        if (!object) return Fail("no object at that path");
        if (object->activeInHierarchy() == command.flag) return Outcome::Ok;
        std::string found = object->activeInHierarchy() ? "found active" : "found inactive";
        if (object->activeSelf() && !object->activeInHierarchy()) found += " (a parent is inactive)";
        return Fail(found);
    }
    default: store = &PreferenceStore::Current(); break;
    }
    bool matches = false;
    if (command.action == ScriptAction::ExpectPrefInt) matches = store->GetInt(command.target) == static_cast<int>(command.number);
    if (command.action == ScriptAction::ExpectPrefString) matches = store->GetString(command.target) == command.text;
    if (command.action == ScriptAction::ExpectPrefFloat) {
        const double found = store->GetFloat(command.target);
        // The tolerance is absolute up to 1 and relative above: 0.00001 for an expected 0.5, but
        // 0.02 for 2000. An exact test would fail for 0.1, which a float cannot hold exactly.
        matches = std::abs(found - command.number) <= 1e-5 * std::max(1.0, std::abs(command.number));
    }
    return matches ? Outcome::Ok : Fail("found " + DescribePref(*store, command.target));
}

// Without a handler the outcome is Skipped, so a run with no window does not fail for lack of a
// picture.
ScriptRunner::Outcome ScriptRunner::RunScreenshot(const ScriptCommand& command) {
    if (!screenshot_) {
        reason_ = "no renderer";
        return Outcome::Skipped;
    }
    std::string error;
    return screenshot_(command.target, error) ? Outcome::Ok : Fail(error);
}

}  // namespace engine
