#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// Clicks when a pointer that went down on it comes up on it, or when it is selected and
// confirmed with a key or the pad.
class Button : public Selectable {
public:
    UIEvent<> onClick;
    // The back key (Escape, the pad's back button) clicks the topmost such button that
    // a pointer could reach: a panel's close button, for example.
    bool answersBack = false;

    bool Receives(PointerEventKind kind) const override;
    void OnPointerEvent(const PointerEvent& event) override;
    void OnConfirm() override;
};

}  // namespace engine
