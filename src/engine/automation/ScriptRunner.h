#pragma once

#include "engine/automation/Script.h"
#include "engine/core/EngineSystem.h"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

namespace engine {

// Runs a script inside the frame loop, between frames: after each frame's end the
// commands run in order until one has to wait for frames to pass. Input goes in through
// the input system's injection, so the game sees it as it sees a person's; every command
// that injects input ends once the game has seen all of it.
//
// Each command prints one result line ("ok 3 click ...", "FAIL 5 expect ...: found ...",
// "skip 9 screenshot ...: no renderer"); dumps print their lines first. A failed expect
// lets the script go on, so one run shows every mismatch; any other failure stops it. A
// script with malformed lines runs nothing. At the end a summary line is printed and the
// engine is asked to quit; exitCode() is 1 after any failure, else 0.
class ScriptRunner : public EngineSystem {
public:
    // Saves a picture of the last frame; false with `error` set when it could not.
    using ScreenshotHandler = std::function<bool(const std::string& path, std::string& error)>;

    ScriptRunner(Script script, std::ostream& out);

    // Installed by windowed runs; without one, screenshots are skipped.
    void SetScreenshotHandler(ScreenshotHandler handler) { screenshot_ = std::move(handler); }

    // For commands made up as the run goes (the input monkey): one more command to run, and
    // a runner that waits for more instead of finishing when it runs out.
    void Append(ScriptCommand command);
    void StayOpen() { stayOpen_ = true; }
    bool idle() const { return next_ == script_.commands.size(); }

    // The window position of a UI object's centre, if a person's pointer there would reach
    // the object; else nothing, with `reason` saying why not.
    static std::optional<glm::vec2> Reach(const std::string& path, std::string& reason);

    bool finished() const { return finished_; }
    int exitCode() const { return failed_ > 0 ? 1 : 0; }

    void OnFrameEnd() override;

private:
    enum class Outcome { Waiting, Ok, Failed, Skipped };
    struct Progress {
        int phase = 0;
        std::uint64_t startFrame = 0;
        double startTime = 0.0;
        int pointerId = 0;
        glm::vec2 from{0.0f};  // window coordinates
        glm::vec2 to{0.0f};
    };
    struct HeldPointer {
        int id = 0;
        glm::vec2 position{0.0f};
    };

    Outcome Run(const ScriptCommand& command);
    Outcome RunScene(const ScriptCommand& command);
    Outcome RunPointer(const ScriptCommand& command);
    Outcome RunKey(const ScriptCommand& command);
    Outcome RunExpect(const ScriptCommand& command);
    Outcome RunScreenshot(const ScriptCommand& command);
    Outcome Fail(std::string reason);
    void Report(const ScriptCommand& command, Outcome outcome);
    void Finish();

    Script script_;
    std::ostream& out_;
    ScreenshotHandler screenshot_;
    std::size_t next_ = 0;
    Progress progress_;
    std::string reason_;
    std::map<std::string, HeldPointer> held_;  // pressed and not yet released, by path
    int nextPointerId_ = 1000;  // clear of the ids real fingers get
    int passed_ = 0;
    int failed_ = 0;
    int skipped_ = 0;
    bool finished_ = false;
    bool stayOpen_ = false;
    int appended_ = 0;  // commands given by Append, which numbers them
};

}  // namespace engine
