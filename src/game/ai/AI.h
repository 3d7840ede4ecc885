#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace game {

// The computer opponent. It sits beside every fighter's Player and is enabled only on the
// computer's fighter; while enabled it drives the fighter through the same request and hold
// flags that the person's controls set.
class AI : public engine::Component {
public:
    enum class Level : std::int32_t { Disable = 0, Easy = 1, Normal = 2, Hard = 3, VeryHard = 4 };

    Level level = Level::VeryHard;  // difficulty; the fighter sets it from the mode before the first frame
};

}  // namespace game
