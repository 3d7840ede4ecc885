#pragma once

#include "engine/render/Overlay2D.h"

#include <glm/vec4.hpp>
#include <optional>

namespace engine {

// An overlay whose plain opaque rectangle covers every pixel of the window (the black of a
// fade at its darkest): nothing drawn before that rectangle can show, so a frame needs only
// the rest. A rectangle of one colour throughout is drawn as the clear of the frame.
struct OverlayCover {
    glm::vec4 clearColour{0.0f, 0.0f, 0.0f, 1.0f};  // what the frame starts as
    Overlay2D shown;                                // what is drawn over it
};

// The last rectangle that covers the window and what follows it; nothing when none does.
std::optional<OverlayCover> FindCover(const Overlay2D& overlay);

}  // namespace engine
