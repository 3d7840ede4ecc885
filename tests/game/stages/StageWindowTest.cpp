/*
 * Draws each stage behind the match camera in a hidden window and judges the captured pictures by
 * their luminance. The suite shares one window and renderer, while every test builds an engine of
 * its own, adds the renderer to it as a system and loads the stage on top of the match scene.
 * Render runs frames and captures the last, and Measure reduces the picture to a mean and a
 * spread. TearDown has to release the renderer from the engine, because the next test adds it to
 * another.
 */
#include "MatchCamera.h"

#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "support/HiddenWindow.h"
#include "game/content/stages/StageMaterial.h"
#include "game/scenes/StageScenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

constexpr glm::ivec2 kSize{320, 180};

struct Brightness {
    double mean = 0.0;
    double spread = 0.0;  // standard deviation
};

// Luminance, 0 to 255, of the rows from `fromRow` (a share of the height) down.
Brightness Measure(const engine::Image& image, double fromRow = 0.0) {
    // Two sums are enough for the spread: the variance is the mean of the squares less the square
    // of the mean. Values 10 and 30 give 500 - 400 = 100, a spread of 10.
    double sum = 0.0;
    double squares = 0.0;
    int count = 0;
    // A share of 0.86 of 180 rows starts at row 154 and leaves the lowest 26. The share must stay
    // below 1, or no pixel is counted and the mean divides by zero.
    for (int y = static_cast<int>(fromRow * image.height); y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const glm::u8vec4 c = image.At(x, y);
            // The weights add up to 1, so white measures 255.
            const double value = 0.25 * c.r + 0.625 * c.g + 0.125 * c.b;
            sum += value;
            squares += value * value;
            ++count;
        }
    const double mean = sum / count;
    // In an even picture rounding can push the difference slightly below 0, where the root would
    // be no number.
    return {mean, std::sqrt(std::max(0.0, squares / count - mean * mean))};
}

// A hidden window and renderer for the suite; without a display every test is skipped.
class StageWindow : public ::testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { shared() = std::make_unique<test_support::HiddenWindow>(kSize); }
    static void TearDownTestSuite() { shared().reset(); }

    void SetUp() override {
        // Skipping returns before an engine exists, which is why TearDown checks for one.
        if (!shared()->open()) GTEST_SKIP() << "no display for a window: " << shared()->error;
        engine::QualitySettings::SetAntiAliasing(0);
        engine_ = std::make_unique<engine::Engine>();
        engine_->AddSystem(*renderer());
        game::RegisterStageScenes(engine_->scenes());
        engine_->scenes().Register("Match", [](engine::Scene&) { AddMatchCamera(); });
        engine_->LoadSceneNow("Match");
        engine_->scenes().LoadSceneAdditiveAsync("Stage" + std::to_string(GetParam()));
    }
    void TearDown() override {
        game::StageMaterial()->brightness = 1.0f;
        if (!engine_) return;
        // The engine shuts down while the renderer is still attached, then lets go of it, and only
        // then is destroyed; the renderer lives on with the suite's window.
        engine_->Shutdown();
        engine_->RemoveSystem(*renderer());
        engine_.reset();
    }

    // The first frame after SetUp also carries out the stage's pending load, so ask for at least
    // one.
    engine::Image Render(int frames) {
        for (int i = 0; i < frames; ++i) engine_->RunFrame(1.0 / 60.0);
        return renderer()->CaptureFrame();
    }

private:
    static std::unique_ptr<test_support::HiddenWindow>& shared() { return test_support::SuiteWindow<StageWindow>(); }
    static std::unique_ptr<engine::Renderer>& renderer() { return shared()->renderer; }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_P(StageWindow, DrawsAPictureThatDarkensForSpecialMoves) {
    const engine::Image lit = Render(4);
    ASSERT_EQ(lit.width, kSize.x);
    const Brightness whole = Measure(lit);
    EXPECT_GT(whole.spread, 10.0) << "the stage drew a flat picture";
    EXPECT_GT(whole.mean, 20.0);

    game::StageMaterial()->brightness = 0.0f;
    const engine::Image dimmed = Render(1);
    // A picture with a mean of 60 has to fall below 51. The limit is mild since it covers the
    // whole view, not only stage surfaces.
    EXPECT_LT(Measure(dimmed).mean, whole.mean * 0.85);
    // The floor strip under the fighters is all stage surface: it goes nearly black.
    EXPECT_LT(Measure(dimmed, 0.86).mean, Measure(lit, 0.86).mean * 0.3);

    game::StageMaterial()->brightness = 1.0f;
    // Allows a tenth either way, since airborne particles have moved on between the two pictures.
    EXPECT_NEAR(Measure(Render(1)).mean, whole.mean, whole.mean * 0.1) << "the stage did not light up again";
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageWindow, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& testCase) { return "Stage" + std::to_string(testCase.param); });

}  // namespace
