#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerReceiver.h"

namespace game {

class ControlLayout;

// One on-screen control in the layout editor, dragged by the player's finger. Every
// movement stores where the control now stands, so leaving the editor any way keeps it.
class UIDrag : public engine::Component, public engine::PointerReceiver {
public:
    // The on-screen controls by the names of their stored positions (keys::ControlPosition).
    // The first five are the editor's original controls, mapped onto the match's: Fire the
    // punch, Reload the charge (it refills the gauges), Run the dash, Aim the skill shot,
    // Jump the jump.
    enum class Type { Fire, Reload, Run, Aim, Jump, MoveBack, MoveForward, Attack2, Teleport, MainSkill };

    Type type = Type::Fire;
    // Pointer-to-control offset of the drag in progress, in screen pixels.
    float OffsetX = 0.0f;
    float OffsetY = 0.0f;
    // The editor's controls: keeps this one inside the screen and clear of the others.
    ControlLayout* layout = nullptr;

    // Held by a pointer, dragged or not: it lights up as a pressed control does.
    bool isHeld() const { return heldBy_ >= 0; }

    void BeginDrag(const engine::PointerEvent& event);
    void Drag(const engine::PointerEvent& event);

    bool Receives(engine::PointerEventKind kind) const override;
    void OnPointerEvent(const engine::PointerEvent& event) override;
    // It moves with the finger from the first pixel, not only past the threshold that
    // tells a drag from a tap.
    bool DragsAtOnce() const override { return true; }
    void OnDisable() override { heldBy_ = -1; }

private:
    int heldBy_ = -1;  // the pointer holding it
};

}  // namespace game
