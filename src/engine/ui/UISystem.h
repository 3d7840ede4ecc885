#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigation.h"

namespace engine {

class Renderer;

// The UI's place in the frame: pointer, key and pad events go to the controls in the UI
// events step, and once a renderer exists the canvases are painted into its overlay.
// Without input or renderer (headless tests) layout and controls work the same.
class UISystem : public EngineSystem {
public:
    UISystem();
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem* Current();  // null when none exists

    EventSystem& events() { return events_; }
    void OnUIEvents() override;

private:
    void AttachToRenderer();

    EventSystem events_;
    FocusNavigation navigation_;
    Renderer* renderer_ = nullptr;
    int painterId_ = 0;
};

}  // namespace engine
