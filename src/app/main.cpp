#include "app/ApplicationName.h"
#include "app/CommandLine.h"
#include "app/EngineServices.h"
#include "app/Runs.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/content/ContentLibrary.h"
#include "game/scenes/GameScenes.h"

#include <chrono>
#include <optional>
#include <iostream>

namespace {

void ApplyPrefWrites(const std::vector<app::PrefWrite>& writes, engine::PreferenceStore& store) {
    for (const app::PrefWrite& write : writes) {
        if (write.type == 'i') store.SetInt(write.key, std::stoi(write.value));
        else if (write.type == 'f') store.SetFloat(write.key, std::stof(write.value));
        else store.SetString(write.key, write.value);
    }
    store.Commit();
}

std::string SceneList(const engine::SceneManager& scenes) {
    std::string list;
    for (const std::string& name : scenes.registeredNames()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    const app::ParseResult parsed = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "strikeline: " << parsed.error << "\n\n" << app::UsageText();
        return 2;
    }
    const app::AppOptions& options = parsed.options;
    if (options.showHelp) {
        std::cout << app::UsageText();
        return 0;
    }
    if (options.showVersion) {
        std::cout << "strikeline " << STRIKELINE_VERSION << "\n";
        return 0;
    }

    try {
        game::LoadAllContent();
    } catch (const engine::DataError& fault) {
        std::cerr << "strikeline: the game's content is broken: " << fault.what() << "\n";
        return 1;
    }

    std::optional<engine::ScriptRunner> script;
    if (options.scriptPath) {
        engine::Script loaded;
        std::string error;
        if (!engine::Script::Load(*options.scriptPath, loaded, error)) {
            std::cerr << "strikeline: " << error << "\n";
            return 2;
        }
        script.emplace(std::move(loaded), std::cout);
    }

    // The store outlives the engine, so writes made while the scenes unload are kept.
    std::unique_ptr<engine::PreferenceStore> store =
        engine::PreferenceStore::Open(options.profilePath.value_or(engine::PreferenceStore::DefaultPath(app::kApplicationName)));
    engine::PreferenceStore::SetCurrent(store.get());
    ApplyPrefWrites(options.prefs, *store);

    app::EngineServices services;
    services.store = store.get();
    engine::Engine engine;
    game::RegisterScenes(engine.scenes());
    if (!engine.scenes().IsRegistered(options.scene)) {
        std::cerr << "strikeline: unknown scene \"" << options.scene << "\"; scenes: " << SceneList(engine.scenes())
                  << "\n";
        return 2;
    }

    engine::PhysicsWorld physics(engine);
    services.physics = &physics;
    if (script) services.script = &*script;
    services.Install(engine);

    const auto seed = options.seed.value_or(
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::Shared().Seed(seed);
    if (options.headless) engine::Log::SetQuiet(true);

    engine.LoadSceneNow(options.scene);
    return options.headless ? app::RunHeadless(engine, options, services) : app::RunWindowed(engine, options, services);
}
