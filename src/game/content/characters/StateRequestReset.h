#pragma once

#include "engine/core/Component.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
}

namespace game {

// Clears a request parameter of its object's animator once the state it asks for has
// begun, so one request plays that state once. Runs after the animators have moved, in
// the frame the state is entered.
class StateRequestReset : public engine::Component {
public:
    struct Rule {
        std::string state;
        std::string parameter;
    };

    explicit StateRequestReset(std::vector<Rule> rules) : rules_(std::move(rules)) {}

    void OnCreate() override;
    void OnLateFrame() override;

private:
    std::vector<Rule> rules_;
    engine::Animator* animator_ = nullptr;
};

}  // namespace game
