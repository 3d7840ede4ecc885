#pragma once

#include "engine/core/Component.h"

namespace engine {
class InputField;
}

namespace game {

// The player-name panel. A name is 3 to 12 characters (counted in UTF-16 units, so a name
// in any script fits the same rule); the first cancel names the player "PLAYER#" and a
// random number, a later one keeps the name.
class CreatorPlayername : public engine::Component {
public:
    static constexpr std::size_t kShortestName = 3;
    static constexpr std::size_t kLongestName = 12;

    engine::InputField* inputField = nullptr;

    void OnFirstFrame() override;
    // Opened again, the field starts from the current name.
    void OnEnable() override;
    void OnSubmit();
    void OnCancel();
};

}  // namespace game
