#pragma once

#include "engine/ads/LocalAdvertProvider.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/InputMonkey.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateHashLog.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UISystem.h"
#include "game/content/ContentHotReload.h"
#include "game/fighter/GamepadLayout.h"
#include "game/sound/MusicPlayer.h"

namespace app {

// Every system of the frame, and the one place that says in which order the frame calls
// them. The first four are made here, before the engine, and destroyed after it, so
// components that unload with the scenes still find them; the others are made by main and
// by the run and set here as they come and go (null while they do not exist).
struct EngineServices {
    engine::Input input;
    engine::UISystem ui;
    engine::Animation animation;
    engine::AudioSystem audio;
    engine::PreferenceStore* store = nullptr;
    engine::LocalAdvertProvider* adverts = nullptr;   // unless adverts are absent
    game::MusicPlayer* music = nullptr;
    engine::PhysicsWorld* physics = nullptr;
    engine::StateHashLog* hashLog = nullptr;          // with --hash-log
    engine::ScriptRunner* script = nullptr;           // with --script
    engine::InputMonkey* monkey = nullptr;            // with --monkey
    engine::EngineSystem* attract = nullptr;          // an exhibition on screen
    engine::Renderer* renderer = nullptr;             // windowed runs
    game::ContentHotReload* contentReload = nullptr;  // windowed runs

    EngineServices() { input.SetGamepadBindings(game::GamepadLayout(game::GamepadUse::Menus)); }

    // Hands the engine the systems that exist, in this order:
    // - input first: the frame's events become its keys and pointers, and F5 below reads them;
    // - the UI, whose events step gives those pointers to the controls;
    // - the adverts, whose loads and open adverts move on in the same step, after the
    //   pointers have reached an advert's controls;
    // - animation and audio;
    // - the store, which commits at the frame's end what the frame wrote; the script
    //   runner's own end-of-frame commands come after it and are committed a frame later;
    // - the music, which follows the scene and the settings the frame left;
    // - physics, stepped in the fixed steps;
    // - the hash log, which reads the state the frame's steps left;
    // - the script runner and the input monkey, which act at the frame's edges;
    // - an exhibition's attract mode, which leaves for the menu once all of the frame's
    //   work has seen the press that asks for it;
    // - the renderer, drawing in the render step;
    // - content hot-reload, which reads F5 at the start of a frame.
    void Install(engine::Engine& engine) {
        engine.SetSystems({&input, &ui, adverts, &animation, &audio, store, music, physics, hashLog, script, monkey,
                           attract, renderer, contentReload});
    }
};

}  // namespace app
