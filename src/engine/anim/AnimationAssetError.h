#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A controller or clip file that cannot be used. The message names the file and the entry
// ("fighter.json: transitions[3] (Idle -> Attack9): unknown state \"Attack9\""), so it can be
// printed as it is.
class AnimationAssetError : public std::runtime_error {
public:
    explicit AnimationAssetError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
