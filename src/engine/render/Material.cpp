/*
 * Looks up a number by name, falling back to the caller's value.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(const std::string& name, float whenMissing) const {
    const auto found = floats_.find(name);
    return found == floats_.end() ? whenMissing : found->second;
}

}  // namespace engine
