#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UISystem.h"
#include "game/content/ContentLibrary.h"
#include "game/content/characters/FighterLook.h"
#include "game/match/GameManager.h"
#include "game/menu/MainMenu.h"
#include "game/scenes/PortraitStudio.h"
#include "game/scenes/GameScenes.h"
#include "support/HiddenWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The menu or the match with its interface, in an engine that draws into `hidden`, run past
// the 0.2 s the portrait studio stands.
struct DrawnScene {
    DrawnScene(test_support::HiddenWindow& hidden, const char* scene) : renderer(*hidden.renderer) {
        engine.AddSystem(ui);
        engine.AddSystem(animation);
        engine.AddSystem(renderer);
        game::RegisterScenes(engine.scenes());
        engine.LoadSceneNow(scene);
    }
    ~DrawnScene() {
        engine.Shutdown();
        engine.RemoveSystem(renderer);
    }
    void Run() {
        for (int frame = 0; frame < 15; ++frame) engine.RunFrame(1.0 / 60.0);
    }

    engine::Renderer& renderer;
    engine::UISystem ui;
    engine::Animation animation;
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
};

struct InMemoryProfile {
    InMemoryProfile() { engine::PreferenceStore::SetCurrent(store.get()); }
    ~InMemoryProfile() { engine::PreferenceStore::SetCurrent(nullptr); }
    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
};

// A character's portrait as the match draws it on the stage `map` (0 to 4), in a window of
// its own: pictures are kept for the context they were drawn in, so this one is drawn anew.
engine::Image PortraitOn(int map, int character) {
    test_support::HiddenWindow hidden({320, 180});
    if (!hidden.open()) return {};
    InMemoryProfile profile;
    profile.store->SetString("TypeGame", "Training");
    profile.store->SetInt("IDEnemyTraining", character);
    profile.store->SetInt("CurrentMap", map);
    DrawnScene match(hidden, "Gameplay");
    EXPECT_NE(game::GameManager::Instance->listAvatarGO, nullptr) << "a new window draws every portrait";
    match.Run();
    EXPECT_EQ(game::GameManager::Instance->listAvatarGO, nullptr) << "the pictures are taken";
    return game::GameManager::Instance->listRenderTextureAvatar[static_cast<std::size_t>(character)]->ReadPixels();
}

// The pictures a scene's studio has still to take, none without a studio.
int PortraitsToTake(const engine::GameObject* studio) { return studio ? game::PortraitsToTake(*studio) : 0; }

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
    if (!test_support::HiddenWindow({64, 64}).open()) GTEST_SKIP() << "no display for a window";
    const engine::Image dojo = PortraitOn(0, 4);
    const engine::Image forge = PortraitOn(4, 4);
    ASSERT_EQ(dojo.width, 256);
    ASSERT_EQ(forge.width, 256);
    EXPECT_GT(Spread(dojo), 15.0) << "a picture of a character, not a flat colour";
    EXPECT_LT(MeanDifference(dojo, forge), 1.0);
}

// The portrait cameras take turns, one a frame, so no frame draws them all; the menu's first
// frame, under the full black of its fade, draws none. The studio stands until the last
// picture is taken, however long the frames take.
TEST(PortraitWindow, PortraitsAreTakenOneAFrame) {
    test_support::HiddenWindow hidden({320, 180});
    if (!hidden.open()) GTEST_SKIP() << "no display for a window: " << hidden.error;
    InMemoryProfile profile;
    profile.store->SetString("FirstPlayername", "OK");
    DrawnScene menu(hidden, "MainMenu");
    const game::MainMenu& shown = *game::MainMenu::Instance;
    std::vector<int> taken;
    std::vector<bool> studioStands;
    for (int frame = 0; frame < game::kFighterCount + 2; ++frame) {
        menu.engine.RunFrame(0.1);
        taken.push_back(static_cast<int>(std::count_if(shown.listRenderTextureAvatar.begin(),
                                                       shown.listRenderTextureAvatar.end(),
                                                       [](const auto& texture) { return texture->HasPicture(); })));
        studioStands.push_back(shown.listAvatarGO != nullptr);
    }
    EXPECT_EQ(taken, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 6}));
    EXPECT_EQ(studioStands, (std::vector<bool>{true, true, true, true, true, true, true, false}));
}

// Each portrait camera draws its own character alone: six different pictures. The menu's
// pictures are kept, so the match after it seats only the mirror opponent's alternate look
// and shows the menu's own textures; content read again makes new looks, drawn anew.
TEST(PortraitWindow, PicturesAreKeptByLookAcrossScenes) {
    test_support::HiddenWindow hidden({320, 180});
    if (!hidden.open()) GTEST_SKIP() << "no display for a window: " << hidden.error;
    InMemoryProfile profile;
    profile.store->SetString("FirstPlayername", "OK");
    profile.store->SetString("TypeGame", "Training");
    profile.store->SetInt("CurrentCharacter", 2);
    profile.store->SetInt("IDEnemyTraining", 2);

    std::vector<std::shared_ptr<engine::RenderTexture>> kept;
    std::vector<engine::Image> pictures;
    {
        DrawnScene menu(hidden, "MainMenu");
        EXPECT_EQ(PortraitsToTake(game::MainMenu::Instance->listAvatarGO), game::kFighterCount);
        menu.Run();
        EXPECT_EQ(game::MainMenu::Instance->listAvatarGO, nullptr) << "the menu's studio goes once it has drawn";
        kept = game::MainMenu::Instance->listRenderTextureAvatar;
        for (const auto& texture : kept) pictures.push_back(texture->ReadPixels());
    }
    ASSERT_EQ(pictures.size(), static_cast<std::size_t>(game::kFighterCount));
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        ASSERT_EQ(pictures[a].width, 256) << "portrait " << a << " was drawn";
        EXPECT_GT(Spread(pictures[a]), 15.0) << "portrait " << a << " shows a character, not its backdrop alone";
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(MeanDifference(pictures[a], pictures[b]), 4.0) << "portraits " << a << " and " << b << " alike";
    }

    {
        DrawnScene match(hidden, "Gameplay");
        game::GameManager& manager = *game::GameManager::Instance;
        EXPECT_EQ(manager.listRenderTextureAvatar, kept) << "the menu's pictures, not new ones";
        EXPECT_EQ(PortraitsToTake(manager.listAvatarGO), 1) << "only the alternate look is left to draw";
        match.Run();
        ASSERT_NE(manager.renderTextureAvatarAlternate, nullptr);
        const engine::Image alternate = manager.renderTextureAvatarAlternate->ReadPixels();
        ASSERT_EQ(alternate.width, 256);
        EXPECT_GT(Spread(alternate), 15.0);
        EXPECT_GT(MeanDifference(alternate, pictures[2]), 4.0) << "the alternate colours, not the own look's picture";
        EXPECT_LT(MeanDifference(kept[2]->ReadPixels(), pictures[2]), 0.5) << "the kept picture is unchanged";
    }

    ASSERT_EQ(game::ReloadAllContent(), std::nullopt);
    DrawnScene reloaded(hidden, "Gameplay");
    EXPECT_EQ(PortraitsToTake(game::GameManager::Instance->listAvatarGO), game::kFighterCount + 1);
    EXPECT_NE(game::GameManager::Instance->listRenderTextureAvatar[0], kept[0]);
}
