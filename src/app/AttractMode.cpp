#include "app/AttractMode.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/content/characters/FighterLook.h"
#include "game/match/GameManager.h"
#include "game/profile/PrefKeys.h"

namespace app {
namespace {

bool AnythingPressed() {
    if (!engine::Input::Exists()) return false;
    const engine::Input& input = engine::Input::Current();
    for (int key = 1; key < engine::kKeyCount; ++key)
        if (input.KeyPressed(static_cast<engine::Key>(key))) return true;
    for (const engine::Pointer& pointer : input.pointers())
        if (pointer.pressed) return true;
    return false;
}

void Copy(const engine::PreferenceStore& from, engine::PreferenceStore& to) {
    for (const engine::PrefEntry& entry : from.Entries()) {
        switch (entry.type) {
            case engine::PrefType::Int: to.SetInt(entry.key, entry.intValue); break;
            case engine::PrefType::Float: to.SetFloat(entry.key, entry.floatValue); break;
            case engine::PrefType::String: to.SetString(entry.key, entry.stringValue); break;
        }
    }
}

}  // namespace

AttractMode::AttractMode(engine::PreferenceStore& playerStore, const AppOptions& options, std::uint64_t seed)
    : playerStore_(playerStore), store_(engine::PreferenceStore::InMemory()), options_(options), draw_(seed ^ 0xA77Au) {
    // The player's settings (sound, quality, controls) carry over; no mode does, so both
    // fighters fight with their characters' own stats, and the scores start at 0-0.
    Copy(playerStore_, *store_);
    store_->SetString(game::keys::TypeGame, "");
    store_->SetInt(game::keys::Score1, 0);
    store_->SetInt(game::keys::Score2, 0);
    engine::PreferenceStore::SetCurrent(store_.get());
    DrawSides();
    game::SetCurrentExhibition(&setup_);
}

AttractMode::~AttractMode() {
    if (left_) return;
    game::SetCurrentExhibition(nullptr);
    engine::PreferenceStore::SetCurrent(&playerStore_);
}

void AttractMode::DrawSides() {
    const int veryHard = static_cast<int>(game::AI::Level::VeryHard);
    setup_.person = {options_.character1.value_or(draw_.Range(0, game::kFighterCount)),
                     static_cast<game::AI::Level>(options_.level1.value_or(veryHard))};
    setup_.opponent = {options_.character2.value_or(draw_.Range(0, game::kFighterCount)),
                       static_cast<game::AI::Level>(options_.level2.value_or(veryHard))};
}

void AttractMode::OnAnimate(float) {
    if (left_ || !AnythingPressed()) return;
    // The menu's scene is built at the end of this frame and reads the player's own store.
    left_ = true;
    game::SetCurrentExhibition(nullptr);
    engine::PreferenceStore::SetCurrent(&playerStore_);
    engine::Engine::Current().scenes().LoadScene("MainMenu");
}

// Once a match is decided, the next one (built after the result's fade) gets new sides.
void AttractMode::OnFrameEnd() {
    game::GameManager* match = game::GameManager::Instance;
    if (left_ || !match || drawnFor_.get() == match) return;
    const engine::PreferenceStore& store = *store_;
    if (store.GetInt(game::keys::Score1) < game::GameManager::kRoundsToWin &&
        store.GetInt(game::keys::Score2) < game::GameManager::kRoundsToWin)
        return;
    drawnFor_ = match;
    DrawSides();
}

}  // namespace app
