#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How a keyframed value travels from one key to the next.
enum class Easing { Linear, EaseIn, EaseOut, EaseInOut, Hold };

// Maps the fraction t (0..1) of a segment to the fraction of the value change.
float Ease(Easing easing, float t);

// "linear", "ease-in", "ease-out", "ease-in-out", "hold".
std::optional<Easing> ParseEasing(std::string_view name);

}  // namespace engine
