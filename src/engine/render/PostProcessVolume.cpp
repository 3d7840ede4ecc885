#include "engine/render/PostProcessVolume.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

PostProcessVolume* PostProcessVolume::First() {
    for (Component* component : Engine::Current().components()) {
        auto* volume = dynamic_cast<PostProcessVolume*>(component);
        if (volume && volume->gameObject().activeInHierarchy()) return volume;
    }
    return nullptr;
}

}  // namespace engine
