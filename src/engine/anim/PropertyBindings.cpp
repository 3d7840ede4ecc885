/*
 * Keeps one setter per channel name and finds it without building a string, since the map compares
 * transparently.
 */
#include "engine/anim/PropertyBindings.h"

namespace engine {

void PropertyBindings::Bind(std::string channel, Setter setter) { setters_[std::move(channel)] = std::move(setter); }

const PropertyBindings::Setter* PropertyBindings::Find(std::string_view channel) const {
    const auto found = setters_.find(channel);
    return found == setters_.end() ? nullptr : &found->second;
}

}  // namespace engine
