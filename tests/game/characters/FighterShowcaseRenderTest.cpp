#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/content/characters/FighterLook.h"
#include "game/scenes/FighterShowcase.h"

#include "support/HiddenWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

namespace {

// Where a fighter's pixels fall among twelve hues, or, for greyish pixels, three
// lightnesses; each share is the part of the fighter's pixels in that bin.
struct Palette {
    static constexpr int kHues = 12;
    std::array<double, kHues + 3> bins{};
    int pixels = 0;

    void Add(glm::vec3 rgb) {
        const glm::vec3 c = rgb / 255.0f;
        const float high = std::max({c.r, c.g, c.b});
        const float low = std::min({c.r, c.g, c.b});
        const float chroma = high - low;
        int bin;
        if (chroma < 0.15f) {
            bin = kHues + std::min(2, static_cast<int>(high * 3.0f));
        } else {
            float hue = high == c.r ? std::fmod((c.g - c.b) / chroma + 6.0f, 6.0f)
                        : high == c.g ? (c.b - c.r) / chroma + 2.0f
                                      : (c.r - c.g) / chroma + 4.0f;
            bin = std::min(kHues - 1, static_cast<int>(hue / 6.0f * kHues));
        }
        bins[static_cast<std::size_t>(bin)] += 1.0;
        ++pixels;
    }
    // 0 for the same spread of colours, 2 for none in common.
    double Difference(const Palette& other) const {
        double sum = 0.0;
        for (std::size_t i = 0; i < bins.size(); ++i)
            sum += std::abs(bins[i] / std::max(pixels, 1) - other.bins[i] / std::max(other.pixels, 1));
        return sum;
    }
};

}  // namespace

// The showcase under a window: the six fighters stand in a row as a match camera sees them.
// Each must be drawn, and each must read as its own colours: the mean colour of the pixels
// a fighter covers differs clearly from every other fighter's.
TEST(FighterShowcaseRender, SixFightersDrawnInColoursThatTellThemApart) {
    test_support::HiddenWindow hidden({1280, 720});
    if (!hidden.open()) GTEST_SKIP() << "no display for a window: " << hidden.error;
    engine::Renderer& renderer = *hidden.renderer;
    engine::Animation animation;
    std::array<Palette, game::kFighterCount> palettes{};
    {
        engine::Engine engine;
        engine.AddSystem(animation);
        engine.AddSystem(renderer);
        game::RegisterFighterShowcase(engine.scenes());
        engine.LoadSceneNow("FighterShowcase");
        for (int i = 0; i < 30; ++i) engine.RunFrame(1.0 / 60.0);
        const engine::Image shown = renderer.CaptureFrame();
        std::string saveError;
        EXPECT_TRUE(shown.SavePng("fighter_showcase.png", saveError)) << saveError;

        std::vector<engine::GameObject*> fighters;
        for (int c = 0; c < game::kFighterCount; ++c)
            fighters.push_back(engine::GameObject::Find("Character" + std::to_string(c + 1)));
        for (engine::GameObject* fighter : fighters) {
            ASSERT_NE(fighter, nullptr);
            fighter->transform().GetChild(1)->gameObject().SetActive(false);
        }
        engine.RunFrame(1.0 / 60.0);
        const engine::Image empty = renderer.CaptureFrame();

        // Pixels that change when the bodies are hidden belong to the nearest fighter.
        const engine::Camera& camera = *engine::Camera::Main();
        std::vector<float> columns;
        for (engine::GameObject* fighter : fighters)
            columns.push_back(camera.WorldToScreenPoint(fighter->transform().position()).x);
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const glm::vec3 a(shown.At(x, y));
                if (glm::distance(a, glm::vec3(empty.At(x, y))) < 30.0f) continue;
                int nearest = 0;
                for (int c = 1; c < game::kFighterCount; ++c)
                    if (std::abs(columns[c] - x) < std::abs(columns[nearest] - x)) nearest = c;
                palettes[static_cast<std::size_t>(nearest)].Add(a);
            }
        engine.Shutdown();
        engine.RemoveSystem(renderer);
    }
    for (int c = 0; c < game::kFighterCount; ++c) {
        EXPECT_GT(palettes[c].pixels, 4000) << "character " << c << " is hardly drawn";
        for (int other = c + 1; other < game::kFighterCount; ++other) {
            EXPECT_GT(palettes[c].Difference(palettes[other]), 0.4)
                << "characters " << c << " and " << other << " look alike";
        }
    }
}
