#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "game/match/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "support/HiddenWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace {

// A character's portrait as the match draws it on the stage `map` (0 to 4).
engine::Image PortraitOn(test_support::HiddenWindow& hidden, int map, int character) {
    auto store = engine::PreferenceStore::InMemory();
    engine::PreferenceStore::SetCurrent(store.get());
    store->SetString("TypeGame", "Training");
    store->SetInt("IDEnemyTraining", character);
    store->SetInt("CurrentMap", map);
    engine::Animation animation;
    engine::Image picture;
    {
        engine::Engine engine;
        engine.AddSystem(animation);
        engine.AddSystem(*hidden.renderer);
        engine::PhysicsWorld physics(engine);
        game::RegisterScenes(engine.scenes());
        engine.LoadSceneNow("Gameplay");
        for (int frame = 0; frame < 12; ++frame) engine.RunFrame(1.0 / 60.0);
        EXPECT_EQ(game::GameManager::Instance->listAvatarGO, nullptr) << "the pictures are taken";
        picture = game::GameManager::Instance->listRenderTextureAvatar[static_cast<std::size_t>(character)]->ReadPixels();
        engine.Shutdown();
        engine.RemoveSystem(*hidden.renderer);
    }
    engine::PreferenceStore::SetCurrent(nullptr);
    return picture;
}

// Mean difference of two pictures per channel, 0 to 255.
double MeanDifference(const engine::Image& a, const engine::Image& b) {
    double sum = 0.0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            for (int channel = 0; channel < 3; ++channel) sum += std::abs(int(a.At(x, y)[channel]) - int(b.At(x, y)[channel]));
    return sum / (3.0 * a.width * a.height);
}

double Spread(const engine::Image& image) {
    double sum = 0.0, squares = 0.0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const double value = image.At(x, y).g;
            sum += value;
            squares += value * value;
        }
    const double count = double(image.width) * image.height;
    return std::sqrt(std::max(0.0, squares / count - (sum / count) * (sum / count)));
}

}  // namespace

// The portrait studio lights the characters itself: a character's portrait is the same on
// the dojo's daylight and on the lava stage's red glow.
TEST(PortraitWindow, ACharacterLooksTheSameOnEveryStage) {
    test_support::HiddenWindow hidden({320, 180});
    if (!hidden.open()) GTEST_SKIP() << "no display for a window: " << hidden.error;
    const engine::Image dojo = PortraitOn(hidden, 0, 4);
    const engine::Image forge = PortraitOn(hidden, 4, 4);
    ASSERT_EQ(dojo.width, 256);
    ASSERT_EQ(forge.width, 256);
    EXPECT_GT(Spread(dojo), 15.0) << "a picture of a character, not a flat colour";
    EXPECT_LT(MeanDifference(dojo, forge), 1.0);
}
