#pragma once

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/UISystem.h"

namespace app {

// The engine's systems, added to the frame in the order they must run. Made before the
// engine and destroyed after it, so components that unload with the scenes still find them.
struct EngineServices {
    engine::Input input;
    engine::UISystem ui;
    engine::Animation animation;
    engine::AudioSystem audio;

    void AddTo(engine::Engine& engine, engine::PreferenceStore& store) {
        engine.AddSystem(input);
        engine.AddSystem(ui);
        engine.AddSystem(animation);
        engine.AddSystem(audio);
        engine.AddSystem(store);  // last: commits what the frame wrote
    }
};

}  // namespace app
