#pragma once

#include "engine/automation/ScriptRunner.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

// Random input, seeded and reproducible (`--monkey SECONDS --seed S`): at the end of every
// frame it checks what must always hold, then keeps a script driver busy with commands made
// up from what is there at that moment: every control a pointer could reach in the live UI
// (clicked, held, dragged, two at once), every key of the key table (tapped, held), text
// for a field being edited, idle spells, and now and then another of `scenes`. Each command
// goes through the driver, so it reaches the game exactly as a person's input would and a
// command that fails is itself a violation. When the game quits (a quit control), play goes
// on in another of `scenes`, as a person would start it again; links the game opens are
// counted instead of opened.
//
// On the first violation it prints what was wrong, the seed and the last 200 commands (as
// script lines, ready to replay) and ends the run with exit code 1. After `seconds` of real
// time from its first frame (1/120 s a frame in headless runs) it prints a summary, with
// how much resident memory grew after the first minute, and ends the run with 0.
class InputMonkey : public EngineSystem {
public:
    // One rule that must hold after every frame: "" when it holds, else what was wrong.
    using Check = std::function<std::string()>;

    InputMonkey(std::uint64_t seed, double seconds, std::vector<std::string> scenes, std::ostream& out);
    ~InputMonkey() override;
    InputMonkey(const InputMonkey&) = delete;
    InputMonkey& operator=(const InputMonkey&) = delete;

    void AddCheck(Check check) { checks_.push_back(std::move(check)); }

    void OnFrameEnd() override;

    bool finished() const { return finished_; }
    int exitCode() const { return violated_ ? 1 : 0; }

private:
    struct Control {
        std::string path;
        bool drags = false;
    };

    std::string CheckEngine() const;
    std::vector<Control> ReachableControls() const;
    void PlanNextSequence();
    void Queue(const std::string& line);
    std::string RandomText();
    double Played() const;  // real seconds since its first frame
    void Violation(const std::string& what);
    void Finish();

    std::uint64_t seed_;
    double seconds_;
    double start_ = -1.0;  // real time of the first frame it saw
    std::vector<std::string> scenes_;
    std::ostream& out_;
    Random random_;
    std::vector<Check> checks_;
    std::ostringstream driverOutput_;  // what the driver printed this frame
    ScriptRunner driver_;
    std::deque<std::string> recent_;  // the last commands, oldest first
    std::uint64_t commands_ = 0;
    std::uint64_t sequences_ = 0;
    int restarts_ = 0;     // quits asked for by the game, each followed by another scene
    int linksOpened_ = 0;  // links the game asked to open, counted instead
    long settledMemory_ = 0;  // resident kilobytes once the run has settled
    bool violated_ = false;
    bool finished_ = false;
};

}  // namespace engine
