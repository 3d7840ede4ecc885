#pragma once

#include "engine/render/Overlay2D.h"

#include <optional>

namespace engine {

// When a plain opaque rectangle covers every pixel of the window (the black of a fade at
// its darkest), nothing drawn before it can show: the frame needs only the overlay from the
// last such rectangle on, which this returns. Nothing when no rectangle covers the window.
std::optional<Overlay2D> UncoveredPart(const Overlay2D& overlay);

}  // namespace engine
