#include "engine/automation/InputMonkey.h"

#include "engine/automation/StateDump.h"
#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/UILayout.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <unordered_set>

namespace engine {
namespace {

constexpr std::size_t kRecentCommands = 200;
// Memory is compared from this far into the run, once start-up and first loads are done.
constexpr double kSettledAfter = 60.0;

// The process's resident memory in kilobytes, 0 where it cannot be read.
long ResidentKilobytes() {
    long pages = 0;
    long resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Finite positions for every object below `object`; the first that is not, if any.
const GameObject* FirstNotFinite(const GameObject& object) {
    const glm::vec3 position = object.transform().position();
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) return &object;
    for (int i = 0; i < object.transform().childCount(); ++i)
        if (const GameObject* found = FirstNotFinite(object.transform().GetChild(i)->gameObject())) return found;
    return nullptr;
}

// Whether pointers can do something to the object: press it, click it or drag it.
bool TakesPointers(const GameObject& object, bool& drags) {
    bool takes = false;
    for (const auto& owned : object.components()) {
        const Component* component = owned.get();
        const auto* receiver = dynamic_cast<const PointerReceiver*>(component);
        if (!receiver || !component->isActiveAndEnabled()) continue;
        takes = takes || receiver->Receives(PointerEventKind::Down) || receiver->Receives(PointerEventKind::Click);
        drags = drags || receiver->Receives(PointerEventKind::BeginDrag) || receiver->Receives(PointerEventKind::Drag);
    }
    return takes || drags;
}

}  // namespace

InputMonkey::InputMonkey(std::uint64_t seed, double seconds, std::vector<std::string> scenes, std::ostream& out)
    : seed_(seed), seconds_(seconds), scenes_(std::move(scenes)), out_(out), random_(seed), driver_(Script{}, driverOutput_) {
    driver_.StayOpen();
    // Links are counted, not opened: a monkey would open hundreds of browser windows.
    Application::SetUrlLauncher([this](const std::string&) { return ++linksOpened_, true; });
}

InputMonkey::~InputMonkey() { Application::SetUrlLauncher({}); }

void InputMonkey::OnFrameEnd() {
    if (finished_) return;
    // A person who quits starts the game again; the play goes on in another scene.
    if (Engine::Current().quitRequested() && !scenes_.empty()) {
        Engine::Current().CancelQuit();
        ++restarts_;
        if (driver_.idle()) Queue("scene " + Quoted(scenes_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(scenes_.size())))]));
    }
    std::string broken = CheckEngine();
    for (const Check& check : checks_)
        if (broken.empty()) broken = check();
    if (!broken.empty()) return Violation(broken);
    if (start_ < 0.0) start_ = Time::RealTimeSinceStart();
    if (settledMemory_ == 0 && Played() >= kSettledAfter) settledMemory_ = ResidentKilobytes();
    if (Played() + kTimeTolerance >= seconds_) return Finish();

    if (driver_.idle()) PlanNextSequence();
    driverOutput_.str("");
    driver_.OnFrameEnd();
    const std::string printed = driverOutput_.str();
    if (const std::size_t failed = printed.find("FAIL "); failed != std::string::npos)
        return Violation("a command failed: " + printed.substr(failed, printed.find('\n', failed) - failed));
}

std::string InputMonkey::CheckEngine() const {
    Engine& engine = Engine::Current();
    for (const Scene* scene : engine.scenes().loadedScenes())
        for (const GameObject* root : scene->roots())
            if (const GameObject* object = FirstNotFinite(*root))
                return "the position of " + Quoted(object->path()) + " is not a finite number";
    const std::unordered_set<const Component*> live(engine.components().begin(), engine.components().end());
    for (const Component* owner : engine.tasks().owners())
        if (!live.count(owner)) return "a frame task runs on for a component that was destroyed";
    return {};
}

std::vector<InputMonkey::Control> InputMonkey::ReachableControls() const {
    std::vector<Control> found;
    const UILayout layout = UILayout::Build();
    for (const UINode& node : layout.nodes()) {
        Control control;
        if (!TakesPointers(*node.object, control.drags)) continue;
        control.path = node.object->path();
        // A path another object shares first reaches that one, not this.
        std::string reason;
        if (GameObject::Find(control.path) != node.object || !ScriptRunner::Reach(control.path, reason)) continue;
        found.push_back(std::move(control));
    }
    return found;
}

void InputMonkey::PlanNextSequence() {
    ++sequences_;
    const std::vector<Control> controls = ReachableControls();
    const auto pick = [this, &controls] { return Quoted(controls[static_cast<std::size_t>(random_.Range(0, static_cast<int>(controls.size())))].path); };
    const auto key = [this] { return std::string(KeyName(static_cast<Key>(random_.Range(1, kKeyCount)))); };
    const auto frames = [this](int most) { return std::to_string(random_.Range(1, most + 1)); };
    const int roll = random_.Range(0, 1000);
    const bool haveControls = !controls.empty();
    if (roll < 5 && scenes_.size() > 0) {
        Queue("scene " + Quoted(scenes_[static_cast<std::size_t>(random_.Range(0, static_cast<int>(scenes_.size())))]));
    } else if (roll < 300 && haveControls) {
        Queue("click " + pick());
    } else if (roll < 450 && haveControls) {
        const std::string control = pick();
        Queue("press " + control);
        Queue("wait frames " + frames(120));
        Queue("release " + control);
    } else if (roll < 550 && haveControls) {
        Queue("drag " + pick() + " " + std::to_string(random_.Range(-600, 601)) + " " + std::to_string(random_.Range(-400, 401)));
    } else if (roll < 600 && controls.size() > 1) {
        // Two fingers: one holds while another taps, as the fight's controls are used.
        const std::string held = pick();
        std::string tapped = pick();
        Queue("press " + held);
        if (tapped != held) Queue("click " + tapped);
        Queue("release " + held);
    } else if (roll < 650 && Input::Exists() && Input::Current().textInputActive()) {
        Queue("type " + Quoted(RandomText()));
    } else if (roll < 800) {
        const std::string name = key();
        Queue("key down " + name);
        Queue("wait frames " + frames(120));
        Queue("key up " + name);
    } else if (roll < 950) {
        Queue("key tap " + key());
    } else {
        Queue("wait frames " + frames(240));
    }
}

void InputMonkey::Queue(const std::string& line) {
    Script parsed = Script::Parse(line);
    if (!parsed.errors.empty()) return Violation("the monkey made a line the driver refuses: " + line + ": " + parsed.errors[0].message);
    driver_.Append(std::move(parsed.commands[0]));
    recent_.push_back(line);
    if (recent_.size() > kRecentCommands) recent_.pop_front();
    ++commands_;
}

std::string InputMonkey::RandomText() {
    static const std::vector<std::string> pieces = {"a", "Z", "7", " ", "é", "ß", "日本", "✓", "🥊", "\"", "\\", "#", "'", ";"};
    std::string text;
    for (int i = random_.Range(1, 12); i > 0; --i) text += pieces[static_cast<std::size_t>(random_.Range(0, static_cast<int>(pieces.size())))];
    return text;
}

void InputMonkey::Violation(const std::string& what) {
    violated_ = true;
    out_ << "monkey: violation at frame " << Time::FrameCount() << " (" << Played() << " s of play): " << what << "\n";
    out_ << "monkey: seed " << seed_ << "; the last " << recent_.size() << " of " << commands_ << " commands:\n";
    for (const std::string& line : recent_) out_ << line << "\n";
    Finish();
}

double InputMonkey::Played() const { return start_ < 0.0 ? 0.0 : Time::RealTimeSinceStart() - start_; }

void InputMonkey::Finish() {
    finished_ = true;
    if (!violated_) {
        out_ << "monkey: " << Played() << " s of play, " << Time::FrameCount() << " frames, " << sequences_
             << " sequences, " << commands_ << " commands, " << restarts_ << " quits, " << linksOpened_
             << " links, seed " << seed_ << ": every check held\n";
        if (settledMemory_ > 0)
            out_ << "monkey: resident memory " << ResidentKilobytes() << " KB, a change of " << std::showpos
                 << ResidentKilobytes() - settledMemory_ << std::noshowpos << " KB since the first " << kSettledAfter << " s\n";
    }
    out_.flush();
    Engine::Current().RequestQuit();
}

}  // namespace engine
