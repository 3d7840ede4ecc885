#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

// A component that writes "<label>.<hook>" into a shared log for every hook it receives.
class HookRecorder : public engine::Component {
public:
    HookRecorder(std::vector<std::string>& log, std::string label, std::function<void()> createHook = {})
        : onCreate(std::move(createHook)), log_(log), label_(std::move(label)) {}

    std::function<void()> onCreate;  // runs inside the creation hook
    std::function<void()> onFrame;   // runs inside the per-frame hook

    void OnCreate() override {
        Write("create");
        if (onCreate) onCreate();
    }
    void OnEnable() override { Write("enable"); }
    void OnDisable() override { Write("disable"); }
    void OnFirstFrame() override { Write("first"); }
    void OnFrame() override {
        Write("frame");
        if (onFrame) onFrame();
    }
    void OnLateFrame() override { Write("late"); }
    void OnFixedStep() override { Write("fixed"); }
    void OnDestroy() override { Write("destroy"); }

private:
    void Write(const char* hook) { log_.push_back(label_ + "." + hook); }
    std::vector<std::string>& log_;
    std::string label_;
};
