#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Named numbers of an object that property clips may animate besides its transform, such as
// a rect's anchored position or an image's alpha. Whoever owns the value binds a setter; a
// bound channel takes precedence over the transform channel of the same name.
class PropertyBindings : public Component {
public:
    using Setter = std::function<void(float)>;

    void Bind(std::string channel, Setter setter);  // replaces an earlier setter of the channel
    const Setter* Find(std::string_view channel) const;

private:
    std::map<std::string, Setter, std::less<>> setters_;
};

}  // namespace engine
