/*
 * Draws the real menu into a hidden window and judges the picture by colour statistics, not by
 * comparing it with stored images. Each test renders one or more shots, each with a fresh engine
 * and scene, then measures rectangles of the captured picture: the spread tells a drawn area from
 * a flat one, and the mean colour tells two drawings apart. The window and its renderer are shared
 * by the whole suite, so every shot must detach the renderer from its engine again. Where no
 * window can be opened the tests are skipped.
 */
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Image.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "game/menu/MainMenu.h"
#include "game/scenes/GameScenes.h"
#include "support/HiddenWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace {

constexpr glm::ivec2 kSize{640, 360};

// Mean colour and contrast of an area. A single flat colour has a spread of 0, whatever the colour
// is.
struct Region {
    glm::vec3 mean{0.0f};
    float spread = 0.0f;  // standard deviation of the luminance, 0 to 255
};

// A rectangle of the picture given in screen pixels, y up.
Region Measure(const engine::Image& image, engine::Rect rect) {
    glm::dvec3 sum{0.0};
    double luminance = 0.0;
    double squares = 0.0;
    int count = 0;
    // The lower edges are included and the upper ones are not. The rectangle must lie inside the
    // picture and cover at least one pixel, because the sums are divided by the count.
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
            // Image rows run from the top down while y runs up, so in a picture 360 high y 0 reads
            // row 359.
            const glm::u8vec4 c = image.At(x, image.height - 1 - y);
            // The weights add up to 1, which keeps the luminance within 0 to 255.
            const double value = 0.25 * c.r + 0.625 * c.g + 0.125 * c.b;
            sum += glm::dvec3(c.r, c.g, c.b);
            luminance += value;
            squares += value * value;
            ++count;
        }
    // The variance is the mean of the squares less the square of the mean: for values 0 and 100
    // that is 5000 - 2500, a spread of 50. Rounding can push a flat area slightly below zero,
    // where the square root would give NaN, hence the floor of 0.
    const double mean = luminance / count;
    return {glm::vec3(sum / static_cast<double>(count)),
            static_cast<float>(std::sqrt(std::max(0.0, squares / count - mean * mean)))};
}

class MenuWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { shared() = std::make_unique<test_support::HiddenWindow>(kSize); }
    static void TearDownTestSuite() { shared().reset(); }

    void SetUp() override {
        if (!shared()->open()) GTEST_SKIP() << "no display for a window: " << shared()->error;
        engine::PreferenceStore::SetCurrent(store_.get());
        engine::QualitySettings::SetAntiAliasing(0);
    }
    // The current store is a plain pointer to store_, so it is cleared before the fixture and its
    // store are destroyed.
    void TearDown() override { engine::PreferenceStore::SetCurrent(nullptr); }

    // The menu once its portraits are drawn, without its fade, for one current character,
    // after `arrange` (a popup opened, say), with where `measured` lies on the picture.
    struct Shot {
        engine::Image picture;
        engine::Rect region;
    };
    Shot Render(int character, const std::function<void()>& arrange = {},
                const std::string& measured = "Canvas/GroupInformation/Portrait/Body/Avatar") {
        // Marks the player as named, so the name panel does not open over the scene.
        store_->SetString("FirstPlayername", "OK");
        store_->SetInt("CurrentCharacter", character);
        // Only the first character is owned from the start, so the chosen one is marked as owned
        // too.
        store_->SetString("CharacterIsOwned" + std::to_string(character), "OK");
        engine::Engine engine;
        engine::UISystem ui;
        engine::Animation animation;
        engine.AddSystem(input_);
        engine.AddSystem(ui);
        engine.AddSystem(animation);
        engine.AddSystem(*shared()->renderer);
        game::RegisterScenes(engine.scenes());
        engine.LoadSceneNow("MainMenu");
        // Fifteen frames are a quarter of a second of menu time, in which the portraits get drawn.
        for (int i = 0; i < 15; ++i) engine.RunFrame(1.0 / 60.0);
        engine::GameObject::Find("Canvas/Transition")->SetActive(false);
        if (arrange) arrange();
        // Draws once more, so that the hidden fade and the arranged popup are in the captured
        // frame.
        engine.RunFrame(1.0 / 60.0);
        // The rectangle is read here because its object can only be found while the scene is
        // loaded.
        Shot shot{shared()->renderer->CaptureFrame(),
                  engine::GameObject::Find(measured)->GetComponent<engine::RectTransform>()->screenRect()};
        engine.Shutdown();
        // The renderer outlives this local engine and serves the next shot, so it must not stay
        // registered with it.
        engine.RemoveSystem(*shared()->renderer);
        return shot;
    }

private:
    static std::unique_ptr<test_support::HiddenWindow>& shared() { return test_support::SuiteWindow<MenuWindow>(); }

    std::unique_ptr<engine::PreferenceStore> store_ = engine::PreferenceStore::InMemory();
    engine::Input input_;
};

// The summary's portrait is a drawn picture of the current character, and the model in the
// middle of the screen is the current character too: both change with it.
TEST_F(MenuWindow, ThePortraitAndTheModelShowTheCurrentCharacter) {
    const Shot first = Render(0);
    const Shot other = Render(3);
    // On the 640 by 360 picture this is x 288 to 352 and y 108 to 252, a narrow upright strip
    // through the model.
    const engine::Rect middle{{kSize.x * 0.45f, kSize.y * 0.3f}, {kSize.x * 0.55f, kSize.y * 0.7f}};

    const Region portrait = Measure(first.picture, first.region);
    EXPECT_GT(portrait.spread, 20.0f) << "the portrait is flat: it was not drawn";
    const Region otherPortrait = Measure(other.picture, other.region);
    // The distance is between mean colours in 0 to 255 units. Two drawn but identical portraits
    // would pass the spread check and fail here.
    EXPECT_GT(glm::length(portrait.mean - otherPortrait.mean), 12.0f);

    const Region model = Measure(first.picture, middle);
    const Region otherModel = Measure(other.picture, middle);
    EXPECT_GT(model.spread, 20.0f);
    EXPECT_GT(glm::length(model.mean - otherModel.mean), 8.0f);
}

// The buy popup shows its item's painted picture: for the HP slot, a red heart on the
// steel-blue frame of the first rank.
TEST_F(MenuWindow, TheBuyPopupShowsTheItemsPicture) {
    const Shot shot = Render(0, [] { game::MainMenu::Instance->ButtonSlotInventory(0); },
                             "Canvas/PopupBuy/Panel/Item/Badge/Icon");
    const Region icon = Measure(shot.picture, shot.region);
    EXPECT_GT(icon.spread, 20.0f) << "the icon is flat: it was not drawn";
    const glm::vec2 middle = shot.region.center();
    // Reaches 15% of the size to each side of the centre, so a 100 pixel icon is measured from 35
    // to 65. This keeps the blue frame out of the mean.
    const glm::vec2 reach = (shot.region.max - shot.region.min) * 0.15f;
    const Region heart = Measure(shot.picture, {middle - reach, middle + reach});
    // Red must lead blue by a clear margin; bare steel-blue frame in the centre would have blue
    // ahead.
    EXPECT_GT(heart.mean.r, heart.mean.b + 60.0f) << "the heart is not there";
}

}  // namespace
