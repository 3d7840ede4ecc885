/*
 * Turns the command line into one run of the game: it checks the arguments, loads the content,
 * builds the engine and the services around it, loads the first scene and hands over to the
 * headless or the windowed loop. The services are locals of main that EngineServices only points
 * at, so their order of declaration decides what is still alive while the engine is torn down.
 * Arguments are refused before the profile is opened, and the services are installed before the
 * first scene loads. Refused arguments exit with 2, broken content with 1.
 */
#include "app/ApplicationName.h"
#include "app/AttractMode.h"
#include "app/CommandLine.h"
#include "app/EngineServices.h"
#include "app/Runs.h"

#include "engine/ads/LocalAdvertProvider.h"
#include "engine/automation/InputMonkey.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/StateHashLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/ads/AdvertConfig.h"
#include "game/ads/HouseAdverts.h"
#include "game/content/ContentLibrary.h"
#include "game/match/MatchInvariants.h"
#include "game/match/MatchStateHash.h"
#include "game/scenes/GameScenes.h"
#include "game/sound/MusicPlayer.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>

namespace {

// Each value holds exactly one of the types, so at most one branch fires per write. Writes go in
// list order, so for a repeated key the last one is set last.
void ApplyPrefWrites(const std::vector<app::PrefWrite>& writes, engine::PreferenceStore& store) {
    for (const app::PrefWrite& write : writes) {
        if (const int* number = std::get_if<int>(&write.value)) store.SetInt(write.key, *number);
        if (const float* real = std::get_if<float>(&write.value)) store.SetFloat(write.key, *real);
        if (const std::string* text = std::get_if<std::string>(&write.value)) store.SetString(write.key, *text);
    }
    // One commit covers the whole batch, and it also runs when the list is empty.
    store.Commit();
}

// The local advert provider as the configuration and the command line have it, or none
// when adverts are absent.
void MakeAdverts(const app::AppOptions& options, std::optional<engine::LocalAdvertProvider>& adverts) {
    const game::AdvertConfig& config = game::GetAdvertConfig();
    // The command line's answer wins over the configured one. The lookup result is dereferenced
    // without a test, so a name in options.adverts has to be one that AdvertAnswerNamed knows.
    const game::AdvertAnswer answer = options.adverts ? *game::AdvertAnswerNamed(*options.adverts) : config.answer;
    if (answer == game::AdvertAnswer::None) return;
    // A copy, so the command line's changes below leave the shared configuration as it was.
    engine::LocalAdvertSettings settings = config.local;
    settings.loadsFail = answer == game::AdvertAnswer::Fail;
    if (options.advertLoadSeconds) settings.loadSeconds = *options.advertLoadSeconds;
    adverts.emplace(settings);
    adverts->houseAdverts = game::HouseAdverts;
    // The current provider is a plain pointer into the caller's optional, which therefore has to
    // stay filled and in place for as long as adverts may be asked for.
    engine::AdvertProvider::SetCurrent(&*adverts);
}

// Puts the separator before every name but the first, so two names "a" and "b" give "a, b" and no
// names give an empty string.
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

    // Only the exhibition without a window leaves here, before any engine, script or profile
    // exists. With a window it goes on below and is played through the attract service.
    if (options.exhibition && options.headless) {
        engine::Log::SetQuiet(true);
        return app::RunHeadlessExhibition(options);
    }

    std::optional<engine::ScriptRunner> script;
    if (options.scriptPath) {
        engine::Script loaded;
        std::string error;
        if (!engine::Script::Load(*options.scriptPath, loaded, error)) {
            std::cerr << "strikeline: " << error << "\n";
            return 2;
        }
        // The script writes to standard output, while the program's own complaints go to standard
        // error, so the two can be redirected apart.
        script.emplace(std::move(loaded), std::cout);
    }

    // The store outlives the engine, so writes made while the scenes unload are kept. It is
    // opened only once every argument is checked: a refused run writes nothing and moves
    // nothing aside.
    std::unique_ptr<engine::PreferenceStore> store;
    std::optional<app::AttractMode> attract;  // plays on a copy of the store; outlives the engine too
    app::EngineServices services;
    // Outlives the engine, so scenes that unload still find it; it plays only where there is sound.
    game::MusicPlayer music(services.audio);
    // Outlives the engine too: the advert manager's adverts go with the last scene.
    std::optional<engine::LocalAdvertProvider> adverts;
    MakeAdverts(options, adverts);
    // Locals are destroyed in reverse order, so what is declared above this line outlives the
    // engine and what is declared below goes before it.
    engine::Engine engine;
    game::RegisterScenes(engine.scenes());
    if (!engine.scenes().IsRegistered(options.scene)) {
        std::cerr << "strikeline: unknown scene \"" << options.scene << "\"; scenes: " << SceneList(engine.scenes())
                  << "\n";
        return 2;
    }

    std::ofstream hashLogFile;
    if (options.hashLogPath) {
        // Opening empties an existing log, so this waits until the scene name has been accepted.
        // The stream is declared before the StateHashLog that writes to it and so outlives it.
        hashLogFile.open(*options.hashLogPath);
        if (!hashLogFile) {
            std::cerr << "strikeline: cannot write the hash log " << *options.hashLogPath << "\n";
            return 2;
        }
    }

    store = engine::PreferenceStore::Open(
        options.profilePath.value_or(engine::PreferenceStore::DefaultPath(app::kApplicationName)));
    engine::PreferenceStore::SetCurrent(store.get());
    ApplyPrefWrites(options.prefs, *store);

    // Built on the engine and declared after it, so it is gone before the engine is. The hash
    // log's lambda holds a reference to it, and the log, declared later still, goes first.
    engine::PhysicsWorld physics(engine);
    std::optional<engine::StateHashLog> hashLog;
    if (options.hashLogPath) {
        hashLog.emplace(hashLogFile, std::vector<engine::StateHashLog::Part>{
                                         engine::AddTimeAndRandom,
                                         [&physics](engine::StateHash& hash) { physics.AddToHash(hash); },
                                         game::AddMatchState,
                                     });
    }
    // These are borrowed pointers. The optional services are set only when they were made.
    services.store = store.get();
    services.music = &music;
    services.physics = &physics;
    if (adverts) services.adverts = &*adverts;
    if (hashLog) services.hashLog = &*hashLog;
    if (script) services.script = &*script;

    // Without a given seed the clock supplies one. The same value seeds the shared random numbers,
    // the attract mode and the input monkey, so one option fixes all three.
    const auto seed = options.seed.value_or(
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::Random::Shared().Seed(seed);
    // Comes after ApplyPrefWrites, so the store it is handed already holds the command line's
    // preferences.
    if (options.exhibition) services.attract = &attract.emplace(*store, options, seed);
    std::optional<engine::InputMonkey> monkey;
    game::MatchInvariants matchInvariants;
    if (options.monkeySeconds) {
        monkey.emplace(seed, *options.monkeySeconds, game::StandaloneScenes(engine.scenes()), std::cout);
        monkey->AddCheck([&matchInvariants] { return matchInvariants.Check(); });
        services.monkey = &*monkey;
    }
    // Has to follow the assignments above and precede LoadSceneNow, so that the first scene starts
    // with the services in place.
    services.Install(engine);
    if (options.headless) engine::Log::SetQuiet(true);
    engine.SetHeadless(options.headless);

    engine.LoadSceneNow(options.scene);
    // Both runs shut the engine down before they return, while everything main owns is still
    // alive.
    const int code = options.headless ? app::RunHeadless(engine, options, services) : app::RunWindowed(engine, options, services);
    // The monkey's verdict counts only when the run itself ended with 0; a failed run keeps its
    // own code.
    return monkey && code == 0 ? monkey->exitCode() : code;
}
