#pragma once

#include <glm/vec2.hpp>
#include <string_view>

namespace engine {

enum class PointerEventKind { Enter, Exit, Down, Up, Click, BeginDrag, Drag, EndDrag, Scroll };

// One pointer event as a control hears it. Positions are screen pixels, y up.
struct PointerEvent {
    PointerEventKind kind = PointerEventKind::Down;
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};  // moved since the last frame; wheel steps for Scroll (+y away from the user)
    glm::vec2 pressPosition{0.0f};
};

// A component that takes pointer events. The event system gives each event to the
// nearest object, from the one under the pointer up through its parents, that has a
// receiver for that kind, and to every such receiver on that object.
class PointerReceiver {
public:
    virtual ~PointerReceiver() = default;
    virtual bool Receives(PointerEventKind kind) const = 0;
    virtual void OnPointerEvent(const PointerEvent& event) = 0;
    // Drags that begin as soon as the pointer goes down, without the short movement that
    // tells a drag from a tap.
    virtual bool DragsAtOnce() const { return false; }
    // Controls of one slide group pass a held pointer between them: sliding off one lets it
    // go, sliding onto another of the group presses that one (the two walk arrows). Empty:
    // the pointer stays with what it went down on.
    virtual std::string_view SlideGroup() const { return {}; }
};

}  // namespace engine
