#pragma once

namespace engine {

// A service that the frame loop calls at fixed places in the frame (docs/architecture.md
// lists the order). Systems are called in the order they were added to the engine.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void OnFrameBegin() {}                 // platform events and input
    virtual void OnFixedStep(float /*step*/) {}    // after components' fixed step: physics and reports
    virtual void OnUIEvents() {}                   // pointer events to controls
    virtual void OnAnimate(float /*delta*/) {}     // animators advance
    virtual void OnRender() {}                     // windowed runs only
    virtual void OnFrameEnd() {}                   // after destruction and scene switches
    virtual void OnSceneChange() {}                // right after a scene replaced the others
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
};

}  // namespace engine
