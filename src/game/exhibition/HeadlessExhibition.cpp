#include "game/exhibition/HeadlessExhibition.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "game/scenes/GameScenes.h"

namespace game {
namespace {

// The shape of the default window: the camera frames the fight, and the fighters' limits
// follow its view, for this shape.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

}  // namespace

HeadlessExhibition::HeadlessExhibition(const ExhibitionSetup& setup, std::uint64_t seed)
    : setup_(setup), store_(engine::PreferenceStore::InMemory()), referee_(setup_) {
    engine::PreferenceStore::SetCurrent(store_.get());
    SetCurrentExhibition(&setup_);
    engine::Screen::SetSize({kWidth, kHeight});
    input_.SetWindowSize(kWidth, kHeight);
    engine_.SetHeadless(true);
    engine_.AddSystem(input_);
    engine_.AddSystem(ui_);
    engine_.AddSystem(animation_);
    engine_.AddSystem(*store_);
    engine_.AddSystem(referee_);
    engine::Random::Shared().Seed(seed);
    RegisterScenes(engine_.scenes());
    engine_.LoadSceneNow("Gameplay");
}

HeadlessExhibition::~HeadlessExhibition() {
    engine_.Shutdown();
    SetCurrentExhibition(nullptr);
    engine::PreferenceStore::SetCurrent(nullptr);
}

ExhibitionMatchRecord HeadlessExhibition::PlayMatch() {
    // Three rounds at the longest the referee waits, with their openings and fades: a match
    // that runs past that has lost its referee, and must not run for ever.
    constexpr double kLongestMatch = 3.0 * (ExhibitionReferee::kMaxRoundSeconds + 30.0);
    const double start = engine::Time::GameTime();
    while (!referee_.finished()) {
        Frame();
        if (engine::Time::GameTime() - start > kLongestMatch) referee_.GiveUp();
    }
    return referee_.TakeRecord();
}

ExhibitionMatchRecord PlayExhibitionMatch(const ExhibitionSetup& setup, std::uint64_t seed) {
    HeadlessExhibition exhibition(setup, seed);
    return exhibition.PlayMatch();
}

}  // namespace game
