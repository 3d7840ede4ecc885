/*
 * Searches the engine's components in their order and returns the first volume whose object is
 * active, or null when there is none.
 */
#include "engine/render/PostProcessVolume.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

PostProcessVolume* PostProcessVolume::First() {
    for (Component* component : Engine::Current().components())
        if (component->Is<PostProcessVolume>() && component->gameObject().activeInHierarchy())
            return static_cast<PostProcessVolume*>(component);
    return nullptr;
}

}  // namespace engine
