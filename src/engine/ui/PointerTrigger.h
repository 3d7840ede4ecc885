#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/UIEvent.h"

#include <string>

namespace engine {

// Pointer events of an object handed to listeners: a held on-screen button, a control
// dragged in a layout editor. It takes only the kinds that have listeners, so the
// others pass on to its parents (a list below still scrolls). When the object also holds
// a control that is not interactable, it takes nothing. Triggers that share a slide group
// hand a held pointer between them as it slides (PointerReceiver::SlideGroup).
class PointerTrigger : public Component, public PointerReceiver {
public:
    UIEvent<const PointerEvent&> onPointerDown;
    UIEvent<const PointerEvent&> onPointerUp;
    UIEvent<const PointerEvent&> onBeginDrag;
    UIEvent<const PointerEvent&> onDrag;
    UIEvent<const PointerEvent&> onEndDrag;
    std::string slideGroup;

    bool Receives(PointerEventKind kind) const override;
    void OnPointerEvent(const PointerEvent& event) override;
    std::string_view SlideGroup() const override { return slideGroup; }

private:
    const UIEvent<const PointerEvent&>* EventFor(PointerEventKind kind) const;
};

}  // namespace engine
